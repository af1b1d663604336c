// The record class of template groups (table TEMPLATEGROUP): a named folder
// of templates. Deleting a group with its dependents deletes its templates,
// changing it invalidates them; an imported group of a name in use merges
// into the group of that name.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBGroup/CDBNamedGroup.h"

class CDBTemplate;

class CDBTemplateGroup : public CDBNamedGroup {
public:
    explicit CDBTemplateGroup(CDaoDatabase* pclDatabase);

    // An imported group of a name in use gives way to the existing group.
    void vDecideAbout(CDB* pclExisting) override;

    // A new group; its id.
    long lNew(const QString& clStrName, const QString& clStrDescription) override;
    using CDBNamedGroup::lNew;
    // The menu of the folder of all groups (the folder flag) or of groups:
    // new groups and templates, deletion, export, page properties, refresh.
    std::unique_ptr<CMenu> GetContextMenu(bool fProbe) override;
    void DoContextMenuFunction(int iCommand, QObject* pclParent) override;
    // The list of the templates of the set's groups, with the group's
    // description for one group.
    void vGetRecordInfo(CVarDatumArray* pclInfo) override;
    // The group's name and description changed in the group dialog; the
    // group's templates and their documents are generated anew.
    void vChange(long lGroupId);

protected:
    bool fNameMustBeUnique() const override { return false; }
    bool fCheckNewName() const override { return true; }

private:
    // The condition on TEMPLATE that selects the templates of the set's groups.
    QString cStrTemplatesOfGroups();
    // Whether the groups hold templates that no document uses; without
    // fSimulate they are deleted after the user confirmed.
    bool fDeleteUnused(bool fSimulate);
    // The templates of the groups, opened on the condition.
    std::unique_ptr<CDBTemplate> pclTemplates(const QString& clStrCondition);
};
