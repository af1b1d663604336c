#include "Applikationen/Kestrum/Manager/Upload/CActionHelpLocationDlg.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCoding.h"
#include "Applikationen/Kestrum/Manager/Upload/ActionHelpDir.h"
#include "Applikationen/Kestrum/Manager/Upload/LocationNameEdit.h"
#include "Applikationen/Kestrum/Manager/Upload/NewFolderLocation.h"
#include "Applikationen/Kestrum/Manager/Upload/OkCancelButtons.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>

CActionHelpLocationDlg::CActionHelpLocationDlg(CDBPublication& clLocations, CDaoDatabase* pclDatabase, CApplikationInterface* pclInterface,
                                               const QStringList& clStrAryActionNames, const QString& clStrProposedName,
                                               std::function<bool(const QString&)> fnNameTaken, QWidget* pclParent)
    : QDialog(pclParent), m_clLocations(clLocations), m_pclDatabase(pclDatabase), m_pclInterface(pclInterface),
      m_fnNameTaken(std::move(fnNameTaken))
{
    setObjectName(QStringLiteral("169"));
    setWindowTitle(QStringLiteral("Neuer Aktionshilfe-Publikationsort"));
    auto* pclLayout = new QFormLayout(this);
    m_pclName = pclLocationNameEdit(clStrProposedName, this);
    pclLayout->addRow(QStringLiteral("Name:"), m_pclName);
    m_pclAction = new QComboBox(this);
    m_pclAction->setObjectName(QStringLiteral("1204"));
    QStringList clStrAryActions = clStrAryActionNames;
    clStrAryActions.sort(Qt::CaseInsensitive);
    m_pclAction->addItems(clStrAryActions);
    pclLayout->addRow(QStringLiteral("Aktion:"), m_pclAction);
    pclLayout->addRow(pclOkCancelButtons(*this));
    resize(480, 120);
    vSubclassWindow(this);
}

void CActionHelpLocationDlg::accept()
{
    const QString clStrName = m_pclName->text();
    if (fRefuseTakenLocationName(m_fnNameTaken, clStrName))
        return;
    try {
        vAddFolderLocation(m_clLocations, clStrName, cStrPrepareHelpFolder(), true);
    } catch (const CException& e) {
        CKestrumException(e).ReportError(MB_OK);
        return;
    }
    QDialog::accept();
}

QString CActionHelpLocationDlg::cStrPrepareHelpFolder()
{
    CDBCoding clAction(nullptr);
    clAction.vInit(m_pclDatabase, m_pclInterface);
    if (!fOpenActionByName(clAction, m_pclAction->currentText()))
        THROW_KESTRUM(QStringLiteral("Die Aktion \"%1\" wurde nicht gefunden.").arg(m_pclAction->currentText()));
    cStrEnsureHelpDir(clAction);
    // A help folder name from the database that would lead elsewhere is refused.
    const QString clStrFolder = clAction.cStrHelpFolder(clAction.m_clStrHelpDir);
    if (clStrFolder.isEmpty() || !QDir().mkpath(clStrFolder))
        THROW_KESTRUM(QStringLiteral("Das Hilfeverzeichnis \"%1\" der Aktion kann nicht angelegt werden.").arg(clAction.m_clStrHelpDir));
    return QDir::toNativeSeparators(clStrFolder);
}
