// The common ground of the group record classes (template, document, action
// and resource groups): a table of ID, Name and Description, its consistency
// check, its conflict rule on import and the creation and change of a group
// through the group-name dialog. Each group class keeps its table, menus and
// what only it does.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

class CDBNamedGroup : public CDB {
public:
    // The bracketed table name in capitals.
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // A legal name (unique where the class asks for it), a description
    // without binary characters.
    bool CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate) override;
    // A group of the same name is the same group.
    QString cStrGetConflictCriteria() override;
    // A new group named in the group-name dialog; its id, 0 when cancelled.
    long lNew(QObject* pclParent) override;
    // Stores a new group; its id.
    virtual long lNew(const QString& clStrName, const QString& clStrDescription) = 0;
    // The current group's name and description in the group-name dialog; on
    // OK it and its dependents are marked for regeneration.
    void vChange();

    long m_lID = 0;
    QString m_clStrName;
    QString m_clStrDescription;

protected:
    CDBNamedGroup(CDaoDatabase* pclDatabase, En_DbDataType eTableId, const QString& clStrTableName);

    // Whether the consistency check also refuses a name another group has.
    virtual bool fNameMustBeUnique() const = 0;
    // Whether a name from the dialog for a new group is checked against the
    // group-name rules before it is stored.
    virtual bool fCheckNewName() const = 0;
};
