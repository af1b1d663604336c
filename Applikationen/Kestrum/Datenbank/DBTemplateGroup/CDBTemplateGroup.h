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

    long m_lID = 0;
    QString m_clStrName;
    QString m_clStrDescription;
};
