#include "Applikationen/Kestrum/Vaultmend/CVaultmendDlg.h"

#include "Applikationen/Kestrum/Datenbank/DB/DamagedDatabase.h"
#include "Applikationen/Kestrum/Vaultmend/CResetConfirmDlg.h"
#include "Applikationen/Kestrum/Vaultmend/CVaultCompaction.h"
#include "Applikationen/Kestrum/Vaultmend/CVaultReset.h"
#include "Applikationen/Kestrum/Vaultmend/DatabaseInUse.h"
#include "BasicTools/CInteraction.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString s_clStrCaption = QStringLiteral("Datenbanktools");

// The wait cursor for the lifetime of the object.
class CWaitCursor {
public:
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

CVaultmendDlg::CVaultmendDlg(const CVaultPaths& clPaths, QWidget* pclParent) : QDialog(pclParent), m_clPaths(clPaths)
{
    setObjectName(QStringLiteral("VaultmendDlg"));
    setWindowTitle(s_clStrCaption);
    auto* pclCompact = new QPushButton(QStringLiteral("Datenbank &komprimieren"), this);
    pclCompact->setObjectName(QStringLiteral("1000"));
    pclCompact->setAutoDefault(false);
    auto* pclReset = new QPushButton(QStringLiteral("Datenbank &zurücksetzen..."), this);
    pclReset->setObjectName(QStringLiteral("1001"));
    pclReset->setAutoDefault(false);
    auto* pclClose = new QPushButton(QStringLiteral("Beenden"), this);
    pclClose->setObjectName(QStringLiteral("2"));
    pclClose->setAutoDefault(false);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclCompact);
    pclLayout->addWidget(pclReset);
    pclLayout->addSpacing(12);
    pclLayout->addWidget(pclClose);
    setMinimumWidth(260);
    connect(pclCompact, &QPushButton::clicked, this, &CVaultmendDlg::OnCompact);
    connect(pclReset, &QPushButton::clicked, this, &CVaultmendDlg::OnReset);
    connect(pclClose, &QPushButton::clicked, this, &QDialog::reject);
}

void CVaultmendDlg::OnCompact()
{
    if (fDatabaseInUse()) {
        CInteraction::instance().iMessageBox(cStrDatabaseInUseText(), MB_OK | MB_ICONEXCLAMATION, s_clStrCaption);
        return;
    }
    for (;;) {
        try {
            const CWaitCursor clWait;
            vRepairAndCompact(m_clPaths.clStrDatabaseFile);
            CInteraction::instance().iMessageBox(QStringLiteral("Datenbankreparatur und -komprimierung erfolgreich abgeschlossen."),
                                                 MB_OK, s_clStrCaption);
            return;
        } catch (const CException& clError) {
            QString clStrText = QStringLiteral("Fehler bei der Datenbankreparatur/-komprimierung\r\n\r\n%1")
                                    .arg(clError.cStrGetErrorMessage().left(512));
            // What the user can do with a damaged file, in the words the main program and the check use.
            if (fIsDamagedDatabase(clError))
                clStrText += QStringLiteral("\r\n\r\n") + cStrDamagedDatabaseAdvice(m_clPaths.clStrDatabaseFile);
            if (CInteraction::instance().iMessageBox(clStrText, MB_RETRYCANCEL | MB_ICONEXCLAMATION, s_clStrCaption) != IDRETRY)
                return;
        }
    }
}

void CVaultmendDlg::OnReset()
{
    CResetConfirmDlg clConfirm(this);
    if (clConfirm.exec() != QDialog::Accepted)
        return;
    if (fDatabaseInUse()) {
        CInteraction::instance().iMessageBox(cStrDatabaseInUseText(), MB_OK | MB_ICONEXCLAMATION, s_clStrCaption);
        return;
    }
    const CVaultReset clReset(m_clPaths);
    {
        const CWaitCursor clWait;
        try {
            clReset.vCheckBackup();
            if (!clReset.fDeleteTmpData())
                THROW_KESTRUM(QStringLiteral("Fehler beim Löschen alter, temporärer Verzeichnisse / Dateien\r\n"
                                             "Das Zurücksetzen der Datenbank findet nicht statt"));
            clReset.vCopyBackupToTmp();
        } catch (const CException& clCause) {
            CKestrumException(QStringLiteral("Fehler beim Zurücksetzen der Datenbank"), clCause).ReportError(MB_OK);
            clReset.fDeleteTmpData();
            return;
        }
        // All or nothing: a replacement that fails has put everything back.
        if (!clReset.fRenameTmpData()) {
            CKestrumException(QStringLiteral("Fehler beim Umbenennen der temporären Daten")).ReportError(MB_OK);
            clReset.fDeleteTmpData();
            return;
        }
    }
    CInteraction::instance().iMessageBox(QStringLiteral("Der Installationszustand von Telluvo! wurde wieder hergestellt"), MB_OK,
                                         s_clStrCaption);
    done(QDialog::Accepted);
}
