// The resource groups of the project below the "Ressource" root entry, each
// with its resources below it (by type where the group holds several).
#pragma once

#include "Applikationen/Kestrum/KnotenHandler/Archiv/CArchivGroupTree.h"
#include "Applikationen/Kestrum/KnotenHandler/Archiv/CResourceTypeTree.h"

class CResourceGroupTree : public CArchivGroupTreeOf<CResourceTypeTree> {
public:
    CResourceGroupTree();

protected:
    long lGroupTable() const override { return DBD_ResourceGroup; }
    CDB* pclGroupSet() const override;
    QString cStrGroupHelpTopic() const override;
    void vReadGroups(QList<long>& clIds, QStringList& clNames) override;
};
