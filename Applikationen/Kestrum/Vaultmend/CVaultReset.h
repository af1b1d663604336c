// The reset of all objects to the state of the installation, from the
// "Backup" folder beside the database. The backup is copied to temporary
// items beside the live data (resource folder + ".tmp", template folder +
// ".tmp", database file + ".tmp", the database last and by a rename, so that
// it marks the set complete). The replacement then moves each live item aside
// (+ ".old"), the temporary one in, and deletes the old ones only when all
// three are in; a failure moves everything back. The names on disk tell how
// far a replacement came, so that every start finishes or undoes one that a
// killed process left half done.
#pragma once

#include "Applikationen/Kestrum/Vaultmend/CVaultPaths.h"

#include <QStringList>

class CVaultReset {
public:
    explicit CVaultReset(const CVaultPaths& clPaths);

    // Refuses a missing or damaged backup before anything changes.
    void vCheckBackup() const;
    // Removes the temporary items; false when one cannot be removed.
    bool fDeleteTmpData() const;
    // Copies the backup to the temporary items. Each failed step is reported
    // with "Wiederholen" and "Abbrechen"; a retry that works goes on, a
    // cancel throws with the system's texts.
    void vCopyBackupToTmp() const;
    // Whether all three temporary items are there and the database among them is sound.
    bool fTmpDataComplete() const;
    // Puts the temporary items in place of the live ones, all or none; then
    // empties the document and data-file folders. False when it failed and
    // everything was moved back.
    bool fRenameTmpData() const;
    // Finishes or undoes a replacement left half done; true when it finished one.
    bool fRecover() const;

private:
    struct CItem {
        QString clStrLive;
        bool fFolder;
    };
    QList<CItem> clItems() const;
    static QString cStrTmp(const CItem& clItem) { return clItem.clStrLive + QStringLiteral(".tmp"); }
    static QString cStrOld(const CItem& clItem) { return clItem.clStrLive + QStringLiteral(".old"); }
    static const QStringList& clCompanions(const CItem& clItem);
    static bool fRemove(const CItem& clItem, const QString& clStrPath);
    // Renames the item (a database with its companions); false when one stays.
    static bool fMove(const CItem& clItem, const QString& clStrFrom, const QString& clStrTo);
    // Puts every item that was moved aside back; its new one becomes temporary again.
    void vMoveBack() const;
    void vEmptyGeneratedFolders() const;

    CVaultPaths m_clPaths;
};
