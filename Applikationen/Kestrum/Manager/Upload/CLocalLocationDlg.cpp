#include "Applikationen/Kestrum/Manager/Upload/CLocalLocationDlg.h"

#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPublication.h"
#include "BasicTools/CInteraction.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/CFolderDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString s_clStrLocalCaption = QStringLiteral("Neuer lokale Publikationsort");

} // namespace

CLocalLocationDlg::CLocalLocationDlg(CDBPublication& clLocations, const QString& clStrProposedName,
                                     std::function<bool(const QString&)> fnNameTaken, QWidget* pclParent)
    : QDialog(pclParent), m_clLocations(clLocations), m_fnNameTaken(std::move(fnNameTaken))
{
    setObjectName(QStringLiteral("168"));
    setWindowTitle(QStringLiteral("Neuer lokaler Publikationsort"));
    auto* pclLayout = new QFormLayout(this);
    m_pclName = new QLineEdit(clStrProposedName, this);
    m_pclName->setObjectName(QStringLiteral("1073"));
    m_pclName->setMaxLength(255);
    pclLayout->addRow(QStringLiteral("Name:"), m_pclName);
    auto* pclPathRow = new QHBoxLayout;
    m_pclPath = new QLineEdit(this);
    m_pclPath->setObjectName(QStringLiteral("1074"));
    auto* pclBrowse = new QPushButton(QStringLiteral("&..."), this);
    pclBrowse->setObjectName(QStringLiteral("1203"));
    pclPathRow->addWidget(m_pclPath, 1);
    pclPathRow->addWidget(pclBrowse);
    pclLayout->addRow(QStringLiteral("Verzeichnispfad:"), pclPathRow);
    auto* pclButtons = new QDialogButtonBox(this);
    QPushButton* pclOk = pclButtons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    pclOk->setObjectName(QStringLiteral("1"));
    pclOk->setDefault(true);
    pclButtons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("2"));
    pclLayout->addRow(pclButtons);
    connect(pclButtons, &QDialogButtonBox::accepted, this, &CLocalLocationDlg::accept);
    connect(pclButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(pclBrowse, &QPushButton::clicked, this,
            [this] { vChooseFolderInto(*m_pclPath, QStringLiteral("Verzeichnisauswahl"), this); });
    resize(480, 120);
}

void CLocalLocationDlg::accept()
{
    const QString clStrName = m_pclName->text();
    const QString clStrPath = m_pclPath->text();
    if (m_fnNameTaken(clStrName)) {
        CInteraction::instance().iMessageBox(
            QStringLiteral("Der von Ihnen gewählte Name ist als Publikationsort-Name schon vergeben. Bitte wählen Sie einen anderen Namen."),
            MB_OK | MB_ICONHAND, s_clStrLocalCaption);
        return;
    }
    if (!QDir::isAbsolutePath(clStrPath) || !QFileInfo(clStrPath).isDir()) {
        CInteraction::instance().iMessageBox(
            QStringLiteral("Der von Ihnen gewählte Verzeichnispfad ist ungültig. Bitte wählen Sie einen anderen Pfad."), MB_OK | MB_ICONHAND,
            s_clStrLocalCaption);
        return;
    }
    m_clLocations.AddNew();
    m_clLocations.m_clStrName = clStrName;
    m_clLocations.m_lProtocol = CDBPublication::Protocol_Folder;
    m_clLocations.m_clStrServerLocalPath = clStrPath;
    m_clLocations.m_clStrDefaultDocument = QStringLiteral("default.htm");
    m_clLocations.m_clStrServerAddress.clear();
    m_clLocations.m_clStrUserName.clear();
    m_clLocations.vSetUserPassword(QString());
    m_clLocations.m_clStrHttpBaseUrl.clear();
    m_clLocations.m_lServerPort = 0;
    m_clLocations.m_lCapacity = 0;
    m_clLocations.m_fLimitCapacity = false;
    m_clLocations.m_fFTPPassiveMode = false;
    m_clLocations.m_fDeleteUnknownFiles = false;
    m_clLocations.Update();
    m_clLocations.SetBookmark(m_clLocations.GetLastModifiedBookmark());
    QDialog::accept();
}
