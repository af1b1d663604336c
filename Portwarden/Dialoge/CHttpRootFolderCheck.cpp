#include "Portwarden/Dialoge/CHttpRootFolderCheck.h"

#include "Portwarden/Dialoge/CHttpSvrDoc.h"

#include "BasicTools/CInteraction.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CHttpRootFolderDlg::CHttpRootFolderDlg(EKind eKind, const QString& clStrFolder, QWidget* pclParent) : QDialog(pclParent)
{
    setObjectName(eKind == MissingFolder ? QStringLiteral("HttpRootFolderMissingDlg") : QStringLiteral("HttpRootFolderNoFolderDlg"));
    setWindowTitle(QStringLiteral("HTTP Root Folder"));
    auto* pclText = new QLabel(eKind == MissingFolder
                                   ? QStringLiteral("The specified HTTP Root directory does not exist.\nEnter a new folder or select OK to create it.")
                                   : QStringLiteral("The specified HTTP Root is not a folder. Please enter the full path of the folder you wish to use:"),
                               this);
    pclText->setWordWrap(true);
    m_pclFolder = new QLineEdit(QDir::toNativeSeparators(clStrFolder), this);
    m_pclFolder->setObjectName(QStringLiteral("Folder"));
    auto* pclOk = new QPushButton(QStringLiteral("OK"), this);
    pclOk->setObjectName(QStringLiteral("1"));
    pclOk->setDefault(true);
    auto* pclCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pclCancel->setObjectName(QStringLiteral("2"));
    pclCancel->setAutoDefault(false);
    connect(pclOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(pclCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* pclButtons = new QHBoxLayout;
    pclButtons->addStretch();
    pclButtons->addWidget(pclOk);
    pclButtons->addWidget(pclCancel);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclText);
    pclLayout->addWidget(m_pclFolder);
    pclLayout->addLayout(pclButtons);
    setMinimumWidth(420);
}

QString CHttpRootFolderDlg::cStrGetFolder() const
{
    return QDir::fromNativeSeparators(m_pclFolder->text().trimmed());
}

void CHttpRootFolderCheck::vRun(CHttpSvrDoc& clDoc, QWidget* pclParent, const FnAsk& fnAsk)
{
    const FnAsk fnQuestion = fnAsk ? fnAsk : FnAsk([pclParent](CHttpRootFolderDlg::EKind eKind, QString& clStrFolder) {
        CHttpRootFolderDlg clDialog(eKind, clStrFolder, pclParent);
        if (clDialog.exec() != QDialog::Accepted)
            return false;
        clStrFolder = clDialog.cStrGetFolder();
        return true;
    });
    QString clStrFolder = clDoc.cStrGetRootFolder();
    for (;;) {
        const QFileInfo clInfo(clStrFolder);
        if (!clInfo.exists()) {
            if (!fnQuestion(CHttpRootFolderDlg::MissingFolder, clStrFolder))
                return;
            if (!clStrFolder.isEmpty() && !QFileInfo(clStrFolder).exists() && !QDir().mkpath(clStrFolder))
                CInteraction::instance().iMessageBox(QStringLiteral("Create Directory failed"), MB_OK | MB_ICONHAND, clStrFolder);
            continue;
        }
        if (!clInfo.isDir()) {
            if (!fnQuestion(CHttpRootFolderDlg::NotAFolder, clStrFolder))
                return;
            continue;
        }
        if (clStrFolder != clDoc.cStrGetRootFolder())
            clDoc.vSetRootFolder(clStrFolder);
        return;
    }
}
