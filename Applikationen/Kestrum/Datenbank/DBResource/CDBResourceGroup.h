// The record class of resource groups (table RESOURCEGROUP): the named
// groups resources are sorted into. The automatic group, which the data
// model makes for captured resources, cannot be renamed or deleted through
// its menu. Deleting a group with its dependents deletes its resources.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

class CDBResource;

class CDBResourceGroup : public CDB {
public:
    explicit CDBResourceGroup(CDaoDatabase* pclDatabase);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // A new group named in the group dialog; its id, 0 when cancelled.
    long lNew(QObject* pclParent) override;
    using CDB::lNew;
    // Forgets the automatic group's id, then deletes.
    void Delete() override;
    std::unique_ptr<CMenu> GetContextMenu(bool fProbe) override;
    void DoContextMenuFunction(int iCommand, QObject* pclParent) override;
    void vGetRecordInfo(CVarDatumArray* pclInfo) override;
    bool CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate) override;
    QString cStrGetConflictCriteria() override;
    // An imported group of a name in use gives way to the existing one, silently.
    void vDecideAbout(CDB* pclExisting) override;

    long lNew(const QString& clStrName, const QString& clStrDescription);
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

    long m_lID = 0;
    QString m_clStrName;
    QString m_clStrDescription;

private:
    // The resources of the set's groups.
    std::unique_ptr<CDBResource> pclResourcesOfGroups();
    void vChooseAndExport(QObject* pclParent);
    void vNewResource(QObject* pclParent);
};
