// The archive root: the node above the reusable objects of a project
// (actions, resources, data views and templates). It has no table of its
// own; its record set is the four record sets of those objects, and its
// context menu deletes the unused ones, regenerates everything that depends
// on them and exports them all.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

#include <array>

class CDBArchiv : public CDB {
public:
    explicit CDBArchiv(CDaoDatabase* pclDatabase);
    ~CDBArchiv() override;

    // All three open the four record sets, whatever they are given.
    void Open(int nOpenType = AFX_DAO_USE_DEFAULT_TYPE, const QString& clStrSql = QString(), int nOptions = 0) override;
    void vCreateAndOrOpen(const QString& clStrSql = QString()) override;
    void vOpen(const QString& clStrSql = QString()) override;
    // Closes and deletes the four record sets.
    void Close() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    std::unique_ptr<CMenu> GetContextMenu(bool fProbe) override;
    void DoContextMenuFunction(int iCommand, QObject* pclParent) override;

    // True while the four sets are open.
    bool IsOpen() const override { return m_fOpen; }
    // Creates the record sets that are missing, binds them and opens each on all its rows.
    void vInitAndOpenSubDBClasses();

    // The sets in the order actions, resources, data views, templates (null before the first open).
    CDB* pclCodings() const { return m_apclSets[0].get(); }
    CDB* pclResources() const { return m_apclSets[1].get(); }
    CDB* pclSourceTables() const { return m_apclSets[2].get(); }
    CDB* pclTemplates() const { return m_apclSets[3].get(); }

private:
    // Whether the set's class reports unused objects (false when it cannot tell).
    static bool fDeleteUnused(CDB* pclSet, bool fSimulate);
    void vRefreshAll();
    void vExportAll(QObject* pclParent);

    std::array<std::unique_ptr<CDB>, 4> m_apclSets;
    bool m_fOpen = false;
};
