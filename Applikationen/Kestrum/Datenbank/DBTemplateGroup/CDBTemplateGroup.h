// The record class of template groups (table TEMPLATEGROUP): a named folder
// of templates. Deleting a group with its dependents deletes its templates,
// changing it invalidates them; an imported group of a name in use merges
// into the group of that name.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

class CDBTemplateGroup : public CDB {
public:
    explicit CDBTemplateGroup(CDaoDatabase* pclDatabase);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    bool CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate) override;
    QString cStrGetConflictCriteria() override;
    // An imported group of a name in use gives way to the existing group.
    void vDecideAbout(CDB* pclExisting) override;

    // A new group named in the group dialog; its id, 0 when the user cancelled.
    long lNew(QObject* pclParent) override;
    // The group's name and description changed in the group dialog; the
    // group's templates and their documents are generated anew.
    void vChange(long lGroupId);

    long m_lID = 0;
    QString m_clStrName;
    QString m_clStrDescription;
};
