// The record class of action groups (table CODINGGROUP): the folders actions
// are filed in. Deleting a group deletes its actions; an imported group of a
// name in use merges into the group of that name.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBGroup/CDBNamedGroup.h"

class CDBCoding;

class CDBCodingGroup : public CDBNamedGroup {
public:
    explicit CDBCodingGroup(CDaoDatabase* pclDatabase);

    void vDecideAbout(CDB* pclExisting) override;
    // A new group; its id. Failures are raised.
    long lNew(const QString& clStrName, const QString& clStrDescription) override;
    using CDBNamedGroup::lNew;
    std::unique_ptr<CMenu> GetContextMenu(bool fProbe) override;
    void DoContextMenuFunction(int iCommand, QObject* pclParent) override;
    void vGetRecordInfo(CVarDatumArray* pclInfo) override;

    // Name and description of the group with the id, through the group
    // dialog; an unknown id is reported.
    void vChange(long lGroupId);
    using CDBNamedGroup::vChange;
    // Whether the groups hold actions that nothing uses; without fSimulate
    // they are deleted after the user confirmed.
    bool fDeleteUnused(bool fSimulate);
    // Whether an action of the groups is bound to an action label.
    bool fIsUsed();
    bool fIsUsed(long lGroupId);
    bool fIsUsed(const QString& clStrSql);

protected:
    bool fNameMustBeUnique() const override { return true; }
    bool fCheckNewName() const override { return true; }

private:
    std::unique_ptr<CDBCoding> pclActions(const QString& clStrSql);
};
