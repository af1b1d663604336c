// The record class of action groups (table CODINGGROUP): the folders actions
// are filed in. Deleting a group deletes its actions; an imported group of a
// name in use merges into the group of that name.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

class CDBCoding;

class CDBCodingGroup : public CDB {
public:
    explicit CDBCodingGroup(CDaoDatabase* pclDatabase);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    bool CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate) override;
    QString cStrGetConflictCriteria() override;
    void vDecideAbout(CDB* pclExisting) override;
    // A new group named in the group dialog; its id, 0 when cancelled.
    long lNew(QObject* pclParent) override;
    // A new group; its id. Failures are raised.
    long lNew(const QString& clStrName, const QString& clStrDescription);
    using CDB::lNew;
    std::unique_ptr<CMenu> GetContextMenu(bool fProbe) override;
    void DoContextMenuFunction(int iCommand, QObject* pclParent) override;
    void vGetRecordInfo(CVarDatumArray* pclInfo) override;

    // Name and description of the current group, or of the group with the
    // id, through the group dialog; an unknown id is reported.
    void vChange();
    void vChange(long lGroupId);
    // Whether the groups hold actions that nothing uses; without fSimulate
    // they are deleted after the user confirmed.
    bool fDeleteUnused(bool fSimulate);
    // Whether an action of the groups is bound to an action label.
    bool fIsUsed();
    bool fIsUsed(long lGroupId);
    bool fIsUsed(const QString& clStrSql);

    long m_lID = 0;
    QString m_clStrName;
    QString m_clStrDescription;

private:
    std::unique_ptr<CDBCoding> pclActions(const QString& clStrSql);
};
