// The record class of resource groups (table RESOURCEGROUP): the named
// groups resources are sorted into. The automatic group, which the data
// model makes for captured resources, cannot be renamed or deleted through
// its menu. Deleting a group with its dependents deletes its resources.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBGroup/CDBNamedGroup.h"

class CDBResource;

class CDBResourceGroup : public CDBNamedGroup {
public:
    explicit CDBResourceGroup(CDaoDatabase* pclDatabase);

    // Forgets the automatic group's id, then deletes.
    void Delete() override;
    std::unique_ptr<CMenu> GetContextMenu(bool fProbe) override;
    void DoContextMenuFunction(int iCommand, QObject* pclParent) override;
    void vGetRecordInfo(CVarDatumArray* pclInfo) override;
    // An imported group of a name in use gives way to the existing one, silently.
    void vDecideAbout(CDB* pclExisting) override;

    // A new group in this set, which stays on it; its id.
    long lNew(const QString& clStrName, const QString& clStrDescription) override;
    using CDBNamedGroup::lNew;
    void vChange(long lId);
    // Whether an action-label parameter value names the groups, or one of
    // their resources is used.
    bool fIsUsed();
    bool fIsUsed(long lId);
    bool fIsUsed(const QString& clStrIdList);
    // The use text of the parameter values naming the group; without any,
    // and with fWithResources, whether its resources are used (no text).
    bool fIsUsed(long lId, QString& clStrUsage, bool fWithResources);
    // Whether the groups hold resources nothing uses; unless fSimulate they
    // are deleted after the user confirmed.
    bool fDeleteUnused(bool fSimulate, bool fUnused = false);

protected:
    bool fNameMustBeUnique() const override { return false; }
    // The dialog's own checks are all a new resource group gets.
    bool fCheckNewName() const override { return false; }

private:
    // The resources of the set's groups.
    std::unique_ptr<CDBResource> pclResourcesOfGroups();
    void vChooseAndExport(QObject* pclParent);
    void vNewResource(QObject* pclParent);
};
