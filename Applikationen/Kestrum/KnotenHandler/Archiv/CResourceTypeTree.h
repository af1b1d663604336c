// What stands below one resource group's entry: with resources of one type
// only, the resources themselves; with several types, one entry per type
// with its resources below it; with none, nothing. A resource of a second
// type turns the first form into the second, the last type entry but one
// going turns it back; every such change rebuilds the entries below the
// group entry (the group entry itself stays).
#pragma once

#include "Applikationen/Kestrum/KnotenHandler/Archiv/CResourceTree.h"
#include "Applikationen/Kestrum/KnotenHandler/TreeHandler/CTableTreeHandler.h"
#include "BasicTools/MyCArray.h"

class CResourceTypeTree : public CTableTreeHandler {
public:
    CResourceTypeTree();

    // The text of a type's entry ("Alle Ressourcen" for 0), empty outside 0 to 6.
    static QString cStrTypeText(long lType);

protected:
    void vNotifyChildren() override { vRefreshChildren(m_clChildren); }
    bool fMayHaveEntries() override;
    void vFill() override;
    void vRefresh() override;

private:
    // A resource of the type joined the group or changed its type.
    void vAddResource(long lType);
    // A resource left the group or a type.
    void vCheckTypes();
    // One type entry each, with its resources below it.
    void vInsertTypeEntries(const QList<long>& clTypes);
    // The resources of one type directly below the group entry.
    void vShowOneType(long lType);
    // Every entry and level below the group entry goes.
    void vClearBelowGroup();
    // The type of the first resource a level shows; -1 when it shows none.
    long lTypeOfFirstResource(const CResourceTree& clLevel);
    CResourceTree* pclLevelOfType(long lType) const;
    void vUpdateRecordLists();
    void vResourceChanged(long lId);

    std::vector<std::unique_ptr<CResourceTree>> m_clChildren;
    MyCArray<long, long> m_clLoAryDifferentTypes;
};
