// The installation, the update server and the hooks of the update tests:
// a temporary copy of the staged tree with a project database and a few
// files an update replaces, the public key of a key pair made for the test,
// and an update folder on an anonymous loopback FTP server, signed with the
// signing program.
#pragma once

#include "../Platform/Internet/CFtpServerProcess.h"
#include "support/TempDirFixture.h"

#include "Platform/Internet/CFtpConnection.h"
#include "Platform/Internet/CInternetSession.h"
#include "Update/Core/CUpdateHooks.h"
#include "Update/Core/CUpdateInstaller.h"

#include <QMap>
#include <QStringList>

#include <functional>
#include <memory>

// Hooks that note each call and answer as told (the update library of the
// installation is not built yet).
class CRecordingHooks : public CUpdateHooks {
public:
    void vLoad() override { m_fLoaded = true; }
    void vFree() noexcept override { m_fLoaded = false; }
    int iCall(const char* pszName, void* pvArgument) override;

    QStringList m_clStrAryCalls;
    QString m_clStrFailing;                        // this hook answers 0
    std::function<void(const QString&)> m_fnOnCall;
    bool m_fLoaded = false;
};

struct SServedFile {
    QString clStrPfad;
    QString clStrName;
    QByteArray baContent;
};

class UpdateFixture : public TempDirFixture {
protected:
    void SetUp() override;

    QString cStrRoot() const { return m_clStrRoot.isEmpty() ? path(QStringLiteral("install")) : m_clStrRoot; }
    // Always in the temporary folder: SQLite resolves the path a small file system is reached by.
    QString cStrDatabase() const { return path(QStringLiteral("install/Applikationen/Kestrum/Datenbank/Kestrum.mdb")); }
    QString cStrUpdateFolder() const { return path(QStringLiteral("server/Telluvo/upd7")); }
    // Writes the files compressed, the update list (list version 7) and the signed checksum list.
    void vPublish(const QList<SServedFile>& aclFiles, int iListVersion = 7);
    void vSign();
    // The files of the installation with their bytes, the update's own folder and the database left out.
    QMap<QString, QByteArray> clTree() const;
    // The rows of the database's table "Probe".
    QStringList clDatabaseRows() const;
    std::unique_ptr<CFtpConnection> pclConnect();
    // Check and update in one go, as the dialog does; the error text, empty on success.
    QString cStrRunUpdate(CUpdateInstaller::EResult* peResult = nullptr);

    QList<SServedFile> clStandardUpdate() const;

    // The installation's folder when it is not in the temporary folder (a small file system).
    QString m_clStrRoot;
    CRecordingHooks m_clHooks;
    std::unique_ptr<CFtpServerProcess> m_pclServer;
    CInternetSession m_clSession{QStringLiteral("Telluvo! Online-Update"), EInternetAccess::eDirect};
};
