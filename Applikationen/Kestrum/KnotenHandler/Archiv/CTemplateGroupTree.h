// The template groups of the project below the "Vorlage" root entry, each with
// its templates below it.
#pragma once

#include "Applikationen/Kestrum/KnotenHandler/Archiv/CTemplateTree.h"
#include "Applikationen/Kestrum/KnotenHandler/Archiv/CArchivGroupTree.h"

class CTemplateGroupTree : public CArchivGroupTreeOf<CTemplateTree> {
public:
    CTemplateGroupTree();

protected:
    long lGroupTable() const override { return DBD_TemplateGroup; }
    CDB* pclGroupSet() const override;
    QString cStrGroupHelpTopic() const override;
    void vReadGroups(QList<long>& clIds, QStringList& clNames) override;
};
