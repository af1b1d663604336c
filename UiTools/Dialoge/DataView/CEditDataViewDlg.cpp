#include "UiTools/Dialoge/DataView/CEditDataViewDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/CFileDialogWithPreview.h"
#include "UiTools/CODBCSourceDialog.h"
#include "UiTools/Dialoge/CKestrumNameEdit.h"
#include "UiTools/Dialoge/DialogHelp.h"
#include "UiTools/Dialoge/OkCancelRow.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CVarDatumArray.h"
#include "Exception/CKestrumException.h"
#include "Exception/EngineMessages.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <iterator>

namespace {

constexpr int s_iEditDataViewNameDelay = 600;
// Generic request of the application interface: the internal user database's path.
constexpr long s_lUserDatabaseRequest = 3;

QPushButton* pclEditDataViewButton(const char* pszId, const QString& clStrText, QWidget* pclParent)
{
    auto* pclButton = new QPushButton(clStrText, pclParent);
    pclButton->setObjectName(QLatin1String(pszId));
    pclButton->setAutoDefault(false);
    return pclButton;
}

} // namespace

CEditDataViewDlg::CEditDataViewDlg(const CDataViewRequests::CDataViewFields& clFields, long lId, CDaoDatabase* pclDatabase,
                                   CApplikationInterface* pclApplicationInterface, QWidget* pclParent)
    : QDialog(pclParent),
      m_clFields(clFields),
      m_lId(lId),
      m_fEditing(lId != 0),
      m_pclDatabase(pclDatabase),
      m_pclApplicationInterface(pclApplicationInterface)
{
    setObjectName(QStringLiteral("EditDataViewDlg"));
    setWindowTitle(m_fEditing ? QStringLiteral("Datensicht bearbeiten") : QStringLiteral("Neue Datensicht erstellen"));
    m_pclName = new CKestrumNameEdit(this);
    m_pclName->setObjectName(QStringLiteral("1003"));
    m_pclPath = new QLineEdit(this);
    m_pclPath->setObjectName(QStringLiteral("1006"));
    m_pclConnect = new QLineEdit(this);
    m_pclConnect->setObjectName(QStringLiteral("1007"));
    m_pclExclusive = new QCheckBox(QStringLiteral("&exklusiv"), this);
    m_pclExclusive->setObjectName(QStringLiteral("1008"));
    m_pclReadOnly = new QCheckBox(QStringLiteral("&schreibgeschützt"), this);
    m_pclReadOnly->setObjectName(QStringLiteral("1009"));

    auto* pclGrid = new QGridLayout;
    const auto vAddRow = [&](int iRow, const QString& clStrLabel, QWidget* pclEdit) {
        auto* pclLabel = new QLabel(clStrLabel, this);
        pclLabel->setBuddy(pclEdit);
        pclGrid->addWidget(pclLabel, iRow, 0);
        pclGrid->addWidget(pclEdit, iRow, 1);
    };
    vAddRow(0, QStringLiteral("&Name"), m_pclName);
    vAddRow(1, QStringLiteral("&Pfad-/Name"), m_pclPath);
    vAddRow(2, QStringLiteral("&Verbindung"), m_pclConnect);
    auto* pclFlags = new QHBoxLayout;
    pclFlags->addWidget(m_pclExclusive);
    pclFlags->addWidget(m_pclReadOnly);
    pclFlags->addStretch();
    pclGrid->addLayout(pclFlags, 3, 1);

    auto* pclConfigure = new QHBoxLayout;
    const struct {
        const char* pszId;
        const char* pszText;
        EDataSourceKind eKind;
    } aclKinds[] = {{"1004", "&Interne Datenbank", InternalDatabase}, {"1005", "&Datenbankdatei", DatabaseFile}, {"1002", "OD&BC-Datenbank", OdbcSource}};
    for (const auto& clKind : aclKinds) {
        QPushButton* pclButton = pclEditDataViewButton(clKind.pszId, QString::fromUtf8(clKind.pszText), this);
        connect(pclButton, &QPushButton::clicked, this, [this, eKind = clKind.eKind] { vConfigure(eKind); });
        pclConfigure->addWidget(pclButton);
    }
    pclConfigure->addStretch();

    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addLayout(pclGrid);
    pclLayout->addLayout(pclConfigure);
    pclLayout->addLayout(pclOkCancelRow(this));
    m_pclOk = findChild<QPushButton*>(QStringLiteral("1"));
    m_pclCancel = findChild<QPushButton*>(QStringLiteral("2"));
    setMinimumWidth(460);

    m_pclNameTimer = new QTimer(this);
    m_pclNameTimer->setObjectName(QStringLiteral("NameCheckTimer"));
    m_pclNameTimer->setSingleShot(true);
    connect(m_pclNameTimer, &QTimer::timeout, this, &CEditDataViewDlg::fCheckName);
    // A running check starts again.
    connect(m_pclName, &QLineEdit::textChanged, this, [this] { m_pclNameTimer->start(s_iEditDataViewNameDelay); });
    m_pclName->installEventFilter(this);
    vAddDialogHelp(this, 143);

    try {
        vReadOtherNames();
        if (!m_fEditing) {
            CDBSourceTable clViews(m_pclDatabase);
            clViews.vInit(m_pclDatabase, m_pclApplicationInterface);
            m_clFields.clStrName = clViews.cStrGenerateUniqueName(QString(), QString());
        }
    } catch (CException& e) {
        if (m_pclApplicationInterface)
            m_pclApplicationInterface->vCompleteDaoException(e);
        CKestrumException(QStringLiteral("Fehler beim Initialisieren des Datensicht-Änderungsdialog"), e).ReportError(MB_OK);
        m_fFailed = true;
    }
    m_pclName->vSetAcceptedText(m_clFields.clStrName);
    m_pclPath->setText(m_clFields.clStrDatabasePath);
    m_pclConnect->setText(m_clFields.clStrConnect);
    m_pclExclusive->setChecked(m_clFields.fExclusive);
    m_pclReadOnly->setChecked(m_clFields.fReadOnly);
    m_pclNameTimer->stop();
    fCheckName();
    m_pclName->selectAll();
    m_pclName->setFocus();
    vSubclassWindow(this);
}

void CEditDataViewDlg::vReadOtherNames()
{
    CDaoRecordset clViews(m_pclDatabase);
    clViews.Open(dbOpenSnapshot, QStringLiteral("SELECT ID, Name FROM SOURCETABLE"), dbReadOnly);
    for (; !clViews.IsEOF(); clViews.MoveNext())
        if (static_cast<long>(clViews.GetFieldValue(0).dGetDouble()) != m_lId)
            m_clStrAryOtherNames << clViews.GetFieldValue(1).cStrGetText();
    clViews.Close();
}

int CEditDataViewDlg::DoModal()
{
    return m_fFailed ? IDCANCEL : exec();
}

bool CEditDataViewDlg::fCheckName()
{
    m_pclNameTimer->stop();
    const QString clStrName = m_pclName->text().trimmed();
    const bool fValid = !clStrName.isEmpty() && !m_clStrAryOtherNames.contains(clStrName, Qt::CaseInsensitive);
    m_pclOk->setEnabled(fValid);
    return fValid;
}

void CEditDataViewDlg::vShowNameMessage()
{
    CInteraction::instance().iMessageBox(
        QStringLiteral("Der von Ihnen gewählte Name für die Datensicht wird bereits verwendet.\r\nBitte wählen Sie einen anderen Namen"),
        MB_OK | MB_ICONHAND, QStringLiteral("Fehler"));
}

bool CEditDataViewDlg::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    if (pclWatched == m_pclName && pclEvent->type() == QEvent::FocusOut) {
        // Only when the user moves on inside the dialog: not on the way to
        // "Abbrechen", and not when a window (the message itself) takes the focus.
        const Qt::FocusReason eReason = static_cast<QFocusEvent*>(pclEvent)->reason();
        const bool fMovedOn = eReason == Qt::TabFocusReason || eReason == Qt::BacktabFocusReason || eReason == Qt::MouseFocusReason
                              || eReason == Qt::ShortcutFocusReason;
        QWidget* pclNext = QApplication::focusWidget();
        if (!fCheckName() && fMovedOn && pclNext != m_pclCancel)
            vShowNameMessage();
    }
    return QDialog::eventFilter(pclWatched, pclEvent);
}

void CEditDataViewDlg::accept()
{
    const QString clStrName = m_pclName->text().trimmed();
    m_pclName->vSetAcceptedText(clStrName);
    if (!fCheckName()) {
        vShowNameMessage();
        m_pclName->setFocus();
        return;
    }
    if (m_pclPath->text().isEmpty() && m_pclConnect->text().compare(QLatin1String("ODBC;"), Qt::CaseInsensitive) == 0) {
        CInteraction::instance().iMessageBox(
            QStringLiteral("Bitte geben sie einen Pfad-/Namen oder einen Verbindungsstring ungleich \"ODBC;\" ein."), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_clFields.clStrName = clStrName;
    m_clFields.clStrDatabasePath = m_pclPath->text();
    m_clFields.clStrConnect = m_pclConnect->text();
    m_clFields.fExclusive = m_pclExclusive->isChecked();
    m_clFields.fReadOnly = m_pclReadOnly->isChecked();
    done(IDOK);
}

// ---- The automatic configuration

void CEditDataViewDlg::vConfigure(int iKind)
{
    if (m_fEditing
        && CInteraction::instance().iMessageBox(QStringLiteral("Wollen sie die bisher eingebenenen Datenbankparameter wirklich löschen?"),
                                                MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION, QStringLiteral("Datenbankparameter löschen?"))
               != IDOK)
        return;
    QString clStrPath;
    QString clStrConnect;
    bool fExclusive = false;
    bool fReadOnly = false;
    if (!fChooseDataSource(iKind, clStrPath, clStrConnect, fExclusive, fReadOnly))
        return;
    m_pclPath->setText(clStrPath);
    m_pclConnect->setText(clStrConnect);
    m_pclExclusive->setChecked(fExclusive);
    m_pclReadOnly->setChecked(fReadOnly);
}

bool CEditDataViewDlg::fChooseDataSource(int iKind, QString& clStrPath, QString& clStrConnect, bool& fExclusive, bool& fReadOnly)
{
    fExclusive = false;
    fReadOnly = false;
    switch (iKind) {
    case InternalDatabase: {
        CVarDatumArray clRequest;
        clRequest.iAddLong(s_lUserDatabaseRequest);
        clRequest.iAddText(QString());
        if (m_pclApplicationInterface)
            m_pclApplicationInterface->iRequest(&clRequest);
        clStrPath = clRequest.GetAt(1)->cStrGetText();
        clStrConnect.clear();
        return true;
    }
    case DatabaseFile: return fChooseDatabaseFile(clStrPath, clStrConnect);
    case OdbcSource:
        if (!fChooseOdbcSource(clStrConnect))
            return false;
        clStrPath.clear();
        return true;
    default: return false;
    }
}

const QString& CEditDataViewDlg::cStrDatabaseFileFilter()
{
    static const QString s_clStrFilter = QStringLiteral(
        "Access (*.mdb)|*.mdb|dBASE III (*.dbf)|*.dbf|dBASE IV (*.dbf)|*.dbf|dBASE 5 (*.dbf)|*.dbf|Excel 3.0 (*.xls)|*.xls|Excel 4.0 "
        "(*.xls)|*.xls|Excel 5.0/95 (*.xls)|*.xls|Excel 97  (*.xls)|*.xls|FoxPro 2.0 (*.dbf)|*.dbf|FoxPro 2.5 (*.dbf)|*.dbf|FoxPro 2.6 "
        "(*.dbf)|*.dbf|Paradox 3.x (*.db)|*.db|Paradox 4.x (*.db)|*.db|Paradox 5.x (*.db)|*.db|Text (*.txt;*.csv)|*.txt;*.csv|Alle "
        "Dateien (*.*)|*.*||");
    return s_clStrFilter;
}

void CEditDataViewDlg::vDatabaseFileConnection(int iFilter, const QString& clStrFile, QString& clStrPath, QString& clStrConnect)
{
    // Filter number -> connection; a format kept in a folder of files opens
    // the folder. A file under "Alle Dateien" opens as a database file of its own.
    static const struct {
        const char* pszConnect;
        bool fFolder;
    } s_aclFormats[] = {{"", false},           {"dBASE III;", true},  {"dBASE IV;", true},   {"dBASE 5.0;", true},
                        {"Excel 3.0;", false}, {"Excel 4.0;", false}, {"Excel 5.0;", false}, {"Excel 8.0;", false},
                        {"FoxPro 2.0;", true}, {"FoxPro 2.5;", true}, {"FoxPro 2.6;", true}, {"Paradox 3.x;", true},
                        {"Paradox 4.x;", true}, {"Paradox 5.x;", true}, {"Text;", true}};
    const bool fNamed = iFilter >= 1 && iFilter <= static_cast<int>(std::size(s_aclFormats));
    clStrConnect = fNamed ? QString::fromLatin1(s_aclFormats[iFilter - 1].pszConnect) : QString();
    clStrPath = fNamed && s_aclFormats[iFilter - 1].fFolder ? QFileInfo(clStrFile).absolutePath() : clStrFile;
}

bool CEditDataViewDlg::fChooseDatabaseFile(QString& clStrPath, QString& clStrConnect)
{
    CFileDialogWithPreview clDialog(QString(), QString(), true, QString(), QString(), cStrDatabaseFileFilter(), this);
    clDialog.setObjectName(QStringLiteral("DatabaseFileDialog"));
    clDialog.setWindowTitle(QStringLiteral("Wählen Sie eine Datenbankdatei aus:"));
    clDialog.setFileMode(QFileDialog::ExistingFile);
    if (clDialog.exec() != QDialog::Accepted || clDialog.selectedFiles().isEmpty())
        return false;
    const int iFilter = static_cast<int>(clDialog.nameFilters().indexOf(clDialog.selectedNameFilter())) + 1;
    vDatabaseFileConnection(iFilter, clDialog.selectedFiles().constFirst(), clStrPath, clStrConnect);
    return true;
}

bool CEditDataViewDlg::fChooseOdbcSource(QString& clStrConnect)
{
    // The chooser belongs to this dialog; cancelling it is silent.
    CODBCSourceDialog clChooser(this);
    if (clChooser.exec() != QDialog::Accepted || clChooser.cStrGetChosenSource().isEmpty())
        return false;
    CDaoDatabase clSource(m_pclDatabase ? m_pclDatabase->m_pWorkspace : nullptr);
    try {
        clSource.Open(QString(), false, false, CODBCSourceDialog::cStrGetConnect(clChooser.cStrGetChosenSource()));
        clStrConnect = clSource.GetConnect();
        clSource.Close();
        return true;
    } catch (CException& e) {
        if (clSource.IsOpen())
            clSource.Close();
        if (m_pclApplicationInterface)
            m_pclApplicationInterface->vCompleteDaoException(e);
        CKestrumException clError(QStringLiteral("Fehler beim Aufruf des ODBC-Managers :"), e);
        const QString clStrText = clError.cStrGetFullText() + e.cStrGetErrorMessage();
        vLeaveOutEngineMessages(clError);
        if (clStrText.contains(QLatin1String("Errorcode 3423")))
            CKestrumException(QStringLiteral("Fehler beim Verbinden einer Datenbankdatei über ODBC.\r\nVersuchen Sie alternativ eine direkte "
                                             "Verbindung über \"Datenbankdatei\"."),
                              clError)
                .ReportError(MB_OK);
        else if (!clStrText.contains(QLatin1String("Errorcode 3059")))
            clError.ReportError(MB_OK);
        return false;
    }
}
