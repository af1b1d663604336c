/*
 * Asks for a name and a folder and adds them as a folder location. The constructor only builds the
 * fields; accept() checks the name, then the path, and adds the row. A refusal returns early and
 * leaves the dialog open with the input intact.
 */
#include "Applikationen/Kestrum/Manager/Upload/CLocalLocationDlg.h"

#include "Applikationen/Kestrum/Manager/Upload/LocationNameEdit.h"
#include "Applikationen/Kestrum/Manager/Upload/NewFolderLocation.h"
#include "Applikationen/Kestrum/Manager/Upload/OkCancelButtons.h"
#include "BasicTools/CInteraction.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/CFolderDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

CLocalLocationDlg::CLocalLocationDlg(CDBPublication& clLocations, const QString& clStrProposedName,
                                     std::function<bool(const QString&)> fnNameTaken, QWidget* pclParent)
    : QDialog(pclParent), m_clLocations(clLocations), m_fnNameTaken(std::move(fnNameTaken))
{
    setObjectName(QStringLiteral("168"));
    setWindowTitle(QStringLiteral("Neuer lokaler Publikationsort"));
    auto* pclLayout = new QFormLayout(this);
    m_pclName = pclLocationNameEdit(clStrProposedName, this);
    pclLayout->addRow(QStringLiteral("Name:"), m_pclName);
    auto* pclPathRow = new QHBoxLayout;
    m_pclPath = new QLineEdit(this);
    m_pclPath->setObjectName(QStringLiteral("1074"));
    auto* pclBrowse = new QPushButton(QStringLiteral("&..."), this);
    pclBrowse->setObjectName(QStringLiteral("1203"));
    pclPathRow->addWidget(m_pclPath, 1);
    pclPathRow->addWidget(pclBrowse);
    pclLayout->addRow(QStringLiteral("Verzeichnispfad:"), pclPathRow);
    pclLayout->addRow(pclOkCancelButtons(*this));
    // The path field stays editable, so a path can also be typed without the folder dialog;
    // accept() therefore checks it in either case.
    connect(pclBrowse, &QPushButton::clicked, this,
            [this] { vChooseFolderInto(*m_pclPath, QStringLiteral("Verzeichnisauswahl"), this); });
    resize(480, 120);
    vSubclassWindow(this);
}

void CLocalLocationDlg::accept()
{
    const QString clStrName = m_pclName->text();
    const QString clStrPath = m_pclPath->text();
    if (fRefuseTakenLocationName(m_fnNameTaken, clStrName))
        return;
    // The absolute test is needed besides isDir(), because QFileInfo resolves a relative path such
    // as "web" against the working folder. An empty path counts as relative and is refused; so is
    // the path of a file.
    if (!QDir::isAbsolutePath(clStrPath) || !QFileInfo(clStrPath).isDir()) {
        CInteraction::instance().iMessageBox(
            QStringLiteral("Der von Ihnen gewählte Verzeichnispfad ist ungültig. Bitte wählen Sie einen anderen Pfad."), MB_OK | MB_ICONHAND,
            s_clStrNewLocalLocationCaption);
        return;
    }
    // The row is added before the dialog closes, so an exception from here skips QDialog::accept()
    // and no success is reported.
    vAddFolderLocation(m_clLocations, clStrName, clStrPath, false);
    QDialog::accept();
}
