// The action groups of the project below the "Aktion" root entry, each with
// its actions below it.
#pragma once

#include "Applikationen/Kestrum/KnotenHandler/Archiv/CActionTree.h"
#include "Applikationen/Kestrum/KnotenHandler/Archiv/CArchivGroupTree.h"

class CActionGroupTree : public CArchivGroupTreeOf<CActionTree> {
public:
    CActionGroupTree();

protected:
    long lGroupTable() const override { return DBD_CodingGroup; }
    CDB* pclGroupSet() const override;
    QString cStrGroupHelpTopic() const override;
    void vReadGroups(QList<long>& clIds, QStringList& clNames) override;
};
