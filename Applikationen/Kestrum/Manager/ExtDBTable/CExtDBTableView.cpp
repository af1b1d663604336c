/*
 * Runs the form that defines a data view, by a table and field choice or by a typed SQL command.
 * Manager commands load the record and its field bindings; the handlers of the controls then build
 * a command, which iApplySqlCommand stores before it refills the property list. m_fFilling
 * silences control signals while code fills the controls, m_lLoadingId makes a notify for the row
 * being written pass without a reload, and m_fForce makes the next table selection store its
 * command even if the table is the same. The source database is opened on demand and released
 * before a command is stored.
 */
#include "Applikationen/Kestrum/Manager/ExtDBTable/CExtDBTableView.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeViewEntry.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/CDBFieldBinding.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Applikationen/Kestrum/Manager/ExtDBTable/CExtDBTableDefinition.h"
#include "Applikationen/Kestrum/Manager/ExtDBTable/CFieldPropertyColumns.h"
#include "Applikationen/Kestrum/ManagerFrame/CManagerModulApp.h"
#include "Applikationen/Kestrum/ManagerFrame/ManagerGuard.h"
#include "BasicTools/CInteraction.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Controls/Tintkit/TintkitColors.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "Platform/Dao/DaoInfo.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/EditableList/CEditableListCtrl.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// DAO's system-object attributes: such tables are not offered.
constexpr long s_lSystemObjectMask = static_cast<long>(0x80000002);

QPlainTextEdit* pclErrorEdit(const char* pszId, QWidget* pclParent)
{
    auto* pclEdit = new QPlainTextEdit(pclParent);
    pclEdit->setObjectName(QString::fromLatin1(pszId));
    pclEdit->setReadOnly(true);
    pclEdit->hide();
    return pclEdit;
}

} // namespace

CExtDBTableView::CExtDBTableView(QWidget* pclParent)
    : CManagerView(pclParent, QStringLiteral("mdefinition.chm::/hlp_extern/area_manager/definition/daten/index.htm"))
{
    setObjectName(QStringLiteral("129"));
    // The form has to be built first: 1205 is the name of the property list created there, and
    // vApplyColors reaches that list through its pointer.
    vBuildForm();
    vSubclassWindow(this, {1205});
    vApplyColors();
}

CExtDBTableView::~CExtDBTableView()
{
    // An exception that leaves a destructor ends the program, so a failing close must be caught
    // here.
    try {
        if (m_clDataView.IsOpen())
            m_clDataView.CloseDatabase();
    } catch (const CException&) {
        // Nothing to report to while the tab goes away.
    }
}

// The definition area and the connection error share the outer layout and both start hidden;
// vShowDefinitionControls later shows one of the two. The widgets get parents, so Qt deletes them
// with the view.
void CExtDBTableView::vBuildForm()
{
    auto* pclLayout = new QVBoxLayout(this);
    m_pclDefinition = new QWidget(this);
    auto* pclDefinitionLayout = new QVBoxLayout(m_pclDefinition);
    pclDefinitionLayout->setContentsMargins(0, 0, 0, 0);

    m_pclDefinitionGroup = new QGroupBox(QStringLiteral("Definition durch"), m_pclDefinition);
    m_pclDefinitionGroup->setObjectName(QStringLiteral("1012"));
    auto* pclWays = new QHBoxLayout(m_pclDefinitionGroup);
    auto* pclTableWay = new QVBoxLayout;
    m_pclTableChoice = new QRadioButton(QStringLiteral("&Tabellen-/Feldauswahl"), m_pclDefinitionGroup);
    m_pclTableChoice->setObjectName(QStringLiteral("1201"));
    m_pclTables = new QComboBox(m_pclDefinitionGroup);
    m_pclTables->setObjectName(QStringLiteral("1011"));
    m_pclFields = new QListWidget(m_pclDefinitionGroup);
    m_pclFields->setObjectName(QStringLiteral("1016"));
    // In this mode a click toggles one field and leaves the other selected fields as they are.
    m_pclFields->setSelectionMode(QAbstractItemView::MultiSelection);
    pclTableWay->addWidget(m_pclTableChoice);
    pclTableWay->addWidget(m_pclTables);
    pclTableWay->addWidget(m_pclFields, 1);
    auto* pclLine = new QFrame(m_pclDefinitionGroup);
    pclLine->setObjectName(QStringLiteral("1014"));
    pclLine->setFrameShape(QFrame::VLine);
    pclLine->setFrameShadow(QFrame::Sunken);
    auto* pclSqlWay = new QVBoxLayout;
    m_pclSqlChoice = new QRadioButton(QStringLiteral("&SQL-Kommando"), m_pclDefinitionGroup);
    m_pclSqlChoice->setObjectName(QStringLiteral("1202"));
    m_pclSqlEdit = new QPlainTextEdit(m_pclDefinitionGroup);
    m_pclSqlEdit->setObjectName(QStringLiteral("1013"));
    auto* pclSqlButtons = new QHBoxLayout;
    m_pclApply = new QPushButton(QStringLiteral("&Übernehmen"), m_pclDefinitionGroup);
    m_pclApply->setObjectName(QStringLiteral("1203"));
    m_pclRestore = new QPushButton(QStringLiteral("&Wiederherstellen"), m_pclDefinitionGroup);
    m_pclRestore->setObjectName(QStringLiteral("1204"));
    pclSqlButtons->addStretch();
    pclSqlButtons->addWidget(m_pclApply);
    pclSqlButtons->addWidget(m_pclRestore);
    pclSqlWay->addWidget(m_pclSqlChoice);
    pclSqlWay->addWidget(m_pclSqlEdit, 1);
    pclSqlWay->addLayout(pclSqlButtons);
    pclWays->addLayout(pclTableWay, 1);
    pclWays->addWidget(pclLine);
    pclWays->addLayout(pclSqlWay, 2);
    pclDefinitionLayout->addWidget(m_pclDefinitionGroup, 1);

    m_pclPropertyGroup = new QGroupBox(QStringLiteral("&Feldeigenschaften"), m_pclDefinition);
    m_pclPropertyGroup->setObjectName(QStringLiteral("1010"));
    auto* pclProperties = new QVBoxLayout(m_pclPropertyGroup);
    m_pclProperties = new CEditableListCtrl(m_pclPropertyGroup);
    m_pclProperties->setObjectName(QStringLiteral("1205"));
    m_pclSqlError = pclErrorEdit("1019", m_pclPropertyGroup);
    pclProperties->addWidget(m_pclProperties);
    pclProperties->addWidget(m_pclSqlError);
    pclDefinitionLayout->addWidget(m_pclPropertyGroup, 1);
    pclLayout->addWidget(m_pclDefinition);
    m_pclConnectionError = pclErrorEdit("1017", this);
    pclLayout->addWidget(m_pclConnectionError);
    m_pclDefinition->hide();

    // The index also changes when code fills or sets the combo, and without the m_fFilling test
    // that would store a command nobody chose.
    connect(m_pclTables, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_fFilling)
            vHandle([this] { OnSelchangeTable(); });
    });
    connect(m_pclFields, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_fFilling)
            vHandle([this] { OnSelchangeFieldList(); });
    });
    // Unlike the signals above, clicked is not emitted by setChecked, so restoring the radio
    // buttons while loading does not run these handlers and they need no m_fFilling test.
    connect(m_pclSqlChoice, &QRadioButton::clicked, this, [this] { vHandle([this] { OnSqlCommand(); }); });
    connect(m_pclTableChoice, &QRadioButton::clicked, this, [this] { vHandle([this] { OnTableFieldChoice(); }); });
    connect(m_pclSqlEdit, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_fFilling)
            vHandle([this] { OnChangeSqlEdit(); });
    });
    connect(m_pclApply, &QPushButton::clicked, this, [this] { vHandle([this] { OnApply(); }); });
    connect(m_pclRestore, &QPushButton::clicked, this, [this] { vHandle([this] { OnRestore(); }); });
}

// Handlers called from signals go through here because they may throw, as vLoadDefinition does for
// a missing row, and Qt does not support exceptions that leave a slot.
void CExtDBTableView::vHandle(const std::function<void()>& fnHandler)
{
    vRunManagerReported(CManagerModulApp::clGet(), QStringLiteral("Fehler während der Nachrichtenbehandlung im Datensicht-DefinitionsManager"),
                        fnHandler);
}

// The result is 0 whichever command ran, so a caller cannot tell a failure from it.
int CExtDBTableView::HR_ManagerCommand(CManagerCommand* pclCommand)
{
    vRunManagerReported(CManagerModulApp::clGet(), QStringLiteral("Fehler bei Aufruf der Interfacefunktion im Datensicht-Definitionsmanager"),
                        [&] { vRunCommand(*pclCommand); });
    return 0;
}

// CMD_INIT has to come before a notify, since it creates the two record objects that
// vLoadDefinition uses without a null test.
void CExtDBTableView::vRunCommand(CManagerCommand& clCommand)
{
    vTakeInitDatabase(clCommand);
    CVarDatumArray& clParameters = clCommand.clVDAryAllPara;
    switch (clCommand.iCommand) {
    case 0:
    case CMD_INIT:
        vTakeApplikationInterface(clCommand);
        m_pclSourceTable = pclMakeRecord<CDBSourceTable>(DBD_SourceTable);
        m_pclBindings = pclMakeRecord<CDBFieldBinding>(DBD_FieldBinding);
        break;
    case CMD_SHOW:
        // After CMD_HIDE has closed the connection, showing the view loads the definition of the
        // last notified id again.
        show();
        // Before the first notify there is no data view to load.
        if (!m_clDataView.IsOpen() && m_lDataViewId != 0)
            vLoadDefinition();
        break;
    case CMD_HIDE:
        m_clDataView.CloseDatabase();
        hide();
        break;
    case CMD_NOTIFY:
        m_lDataViewId = static_cast<const CTreeViewEntry*>(clParameters.GetAt(0)->pvGetPointer())->m_lRecordId;
        // While a command is being stored, m_lLoadingId holds the id of its row. A notify for that
        // id in the meantime would close and reopen the record sets that iApplySqlCommand is still
        // working with.
        if (m_lDataViewId != m_lLoadingId) {
            // An open edit stores into the bindings of the previous data view, so it must end
            // before the sets are opened for the new id.
            vEndPropertyEdit();
            vLoadDefinition();
        }
        break;
    case CMD_ISHIDEABLE:
        // The edit ends first because storing it may invalidate the binding and its dependents,
        // which should have happened by the time vUpdateInvalideRecords runs.
        vEndPropertyEdit();
        if (m_pclSourceTable)
            m_pclSourceTable->vUpdateInvalideRecords();
        m_lLoadingId = 0;
        break;
    case CMD_COLORCHANGED:
        vApplyColors();
        break;
    default:
        break;
    }
}

void CExtDBTableView::vApplyColors()
{
    m_pclProperties->vSetBkColor(Tintkit::clColorFromRef(Crf_GetBkColor(12)));
    m_pclProperties->vSetRowColors(Tintkit::clColorFromRef(Crf_GetBkColorEx(13, 5)), Tintkit::clColorFromRef(Crf_GetBkColorEx(13, 6)));
    m_pclProperties->vSetBorderColor(Tintkit::clColorFromRef(Crf_GetBorderColor(12)));
    m_pclProperties->viewport()->update();
}

void CExtDBTableView::vEndPropertyEdit()
{
    // Taking the focus ends an open in-place edit, which stores its value.
    if (CEditableCol* pclEditor = m_pclProperties->pclGetActiveEditor(); pclEditor && pclEditor->pclGetWnd()->isVisible())
        m_pclProperties->setFocus(Qt::OtherFocusReason);
}

// Opens the row, proves that its database can be reached, brings the bindings in step and then
// fills the form from top to bottom. When the connection fails, the row stays open, as the error
// text needs its name, but the bindings stay closed; that is why other methods ask whether they
// are open.
void CExtDBTableView::vLoadDefinition()
{
    if (m_pclBindings->IsOpen())
        m_pclBindings->Close();
    if (m_pclSourceTable->IsOpen())
        m_pclSourceTable->Close();
    m_pclSourceTable->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM SOURCETABLE WHERE (ID = %1)").arg(m_lDataViewId));
    if (m_pclSourceTable->IsEOF())
        THROW_KESTRUM(QStringLiteral("Unerwartetes Ereignis:\r\n%1 ").arg(QStringLiteral("!m_cDBSrcTab.IsEmpty()")));
    m_lLoadingId = m_pclSourceTable->m_lID;
    m_clDataView.ClearErrorMessages();
    if (!m_clDataView.TestDbConnect(m_pclSourceTable.get())) {
        vShowDefinitionControls(false);
        m_lLoadingId = 0;
        return;
    }
    // The connection has served as proof and is dropped before the bindings are updated;
    // pclSourceDatabase opens it again when the table list needs it.
    vReleaseSourceDatabase();
    m_clDataView.ClearErrorMessages();
    m_pclSourceTable->UpdateFieldBindings(m_pclSourceTable->m_lID);
    m_lLoadingId = 0;
    vShowDefinitionControls(true);
    // The order matters beyond display: rows of the property list are matched to this set by their
    // number alone.
    m_pclBindings->Open(dbOpenDynaset,
                        QStringLiteral("SELECT * FROM FIELDBINDING WHERE (SourceTableId = %1) ORDER BY POSITION").arg(m_pclSourceTable->m_lID));
    vFillTableCombo();
    m_fFilling = true;
    m_pclSqlChoice->setChecked(m_pclSourceTable->m_fCustomSqlCommand);
    m_pclTableChoice->setChecked(!m_pclSourceTable->m_fCustomSqlCommand);
    m_fFilling = false;
    // With a custom command the table is selected first, because OnSqlCommand then clears the
    // field selection and locks both controls. Otherwise OnTableFieldChoice selects the table
    // itself, and since the custom flag is off it asks nothing.
    if (m_pclSourceTable->m_fCustomSqlCommand) {
        vSelectTableInCombo();
        OnSqlCommand();
    } else {
        OnTableFieldChoice();
    }
    // Without the flag, textChanged would run OnChangeSqlEdit and treat the loaded command as an
    // edit.
    m_fFilling = true;
    m_pclSqlEdit->setPlainText(m_pclSourceTable->m_clStrSqlCommand);
    m_fFilling = false;
    vSetApplyButtons(false);
    vFillFieldProperties();
}

// Connects on first need and reuses the connection until vReleaseSourceDatabase or CMD_HIDE closes
// it.
CDaoDatabase* CExtDBTableView::pclSourceDatabase()
{
    if (!m_clDataView.m_pDatabase)
        m_clDataView.TestDbConnect(m_pclSourceTable.get());
    return m_clDataView.m_pDatabase;
}

void CExtDBTableView::vReleaseSourceDatabase()
{
    if (m_clDataView.m_pDatabase)
        m_clDataView.CloseDatabase();
}

void CExtDBTableView::vShowDefinitionControls(bool fShow)
{
    m_pclDefinition->setVisible(fShow);
    m_pclConnectionError->setVisible(!fShow);
    // The text takes its cause from the messages collected by the failed connection test, so this
    // has to run before they are cleared.
    if (!fShow)
        m_pclConnectionError->setPlainText(
            QStringLiteral("Folgende Fehler traten beim Verbindungsaufbau zu der Datenbank der Datensicht \"%1\" auf :\r\n\r\n%2Bitte korrigieren Sie "
                           "die Datenbankparameter oder wählen Sie eine andere Datensicht.")
                .arg(m_pclSourceTable->m_clStrName, m_clDataView.GetErrorMessages()));
}

void CExtDBTableView::vFillTableCombo()
{
    m_fFilling = true;
    m_pclTables->clear();
    m_pclTables->addItem(CExtDBTableDefinition::cStrNoTableItem());
    CDaoDatabase* pclDatabase = pclSourceDatabase();
    // With a null database the loop does not run and the combo keeps just the item for no table.
    for (int i = 0; pclDatabase && i < pclDatabase->GetTableDefCount(); ++i) {
        CDaoTableDefInfo clInfo;
        pclDatabase->GetTableDefInfo(i, clInfo);
        // A table is left out when either bit of the mask is set, so attributes of 2 are enough to
        // hide it.
        if ((clInfo.m_lAttributes & s_lSystemObjectMask) == 0)
            m_pclTables->addItem(clInfo.m_strName);
    }
    // With index -1 nothing is chosen yet, and OnSelchangeTable returns at once until
    // vSelectTableInCombo sets an item.
    m_pclTables->setCurrentIndex(-1);
    m_fFilling = false;
}

// A table name that is not in the list gives -1, which qMax turns into item 0, the one for no
// table. OnSelchangeTable is called directly because the flag held back the signal, and so it also
// runs when the index stays the same.
void CExtDBTableView::vSelectTableInCombo()
{
    m_fFilling = true;
    m_pclTables->setCurrentIndex(qMax(0, m_pclTables->findText(m_pclSourceTable->m_clStrQueryTable, Qt::MatchExactly | Qt::MatchCaseSensitive)));
    m_fFilling = false;
    OnSelchangeTable();
}

// Stores the table and its command if the choice is new or forced, then refills the field list.
// While a custom command is in force nothing is stored and the fields are merely listed.
void CExtDBTableView::OnSelchangeTable()
{
    if (m_pclTables->currentIndex() < 0)
        return;
    const QString clStrText = m_pclTables->currentText();
    const bool fNoTable = clStrText == CExtDBTableDefinition::cStrNoTableItem();
    const QString clStrTable = fNoTable ? CExtDBTableDefinition::cStrNoTableName() : clStrText;
    // Case is ignored, so a stored "Orders" and a chosen "ORDERS" are the same table and the
    // stored field choice survives.
    if (clStrTable.compare(m_pclSourceTable->m_clStrQueryTable, Qt::CaseInsensitive) != 0 || m_fForce) {
        if (!m_pclSourceTable->m_fCustomSqlCommand) {
            m_pclSourceTable->Edit();
            m_pclSourceTable->m_clStrQueryTable = clStrTable;
            m_pclSourceTable->Update();
            // This also requeries the bindings, so the field selection below already follows the
            // new table.
            iApplySqlCommand(CExtDBTableDefinition::cStrTableCommand(clStrTable), false);
        }
        m_fForce = false;
    }
    m_fFilling = true;
    m_pclFields->clear();
    if (!fNoTable) {
        CDaoTableDef clTable(pclSourceDatabase());
        clTable.Open(clStrTable);
        for (int i = 0; i < clTable.GetFieldCount(); ++i) {
            CDaoFieldInfo clInfo;
            clTable.GetFieldInfo(i, clInfo);
            auto* pclItem = new QListWidgetItem(clInfo.m_strName, m_pclFields);
            // A field counts as chosen when a binding carries its name. The selection is set with
            // m_fFilling on, otherwise the first marked field would at once store a command of its
            // own.
            if (!m_pclSourceTable->m_fCustomSqlCommand && m_pclBindings->IsOpen() &&
                m_pclBindings->FindFirst(QStringLiteral("FieldName = %1").arg(cStrSqlTextLiteral(clInfo.m_strName))))
                pclItem->setSelected(true);
        }
    }
    m_fFilling = false;
}

// Collects the whole selection anew on each change, in list order and not in the order of the
// clicks: marking the third field and then the first gives the first one first.
void CExtDBTableView::OnSelchangeFieldList()
{
    QStringList clStrAryChosen;
    for (int i = 0; i < m_pclFields->count(); ++i)
        if (m_pclFields->item(i)->isSelected())
            clStrAryChosen << m_pclFields->item(i)->text();
    // A command needs at least one field, so the first one is selected again after the warning and
    // the command is built from it.
    if (clStrAryChosen.isEmpty() && m_pclFields->count() > 0) {
        CInteraction::instance().iMessageBox(QStringLiteral("Sie müssen mindestens ein Feld auswählen"), MB_OK | MB_ICONEXCLAMATION,
                                             QStringLiteral("Warnung"));
        m_fFilling = true;
        m_pclFields->item(0)->setSelected(true);
        m_fFilling = false;
        clStrAryChosen << m_pclFields->item(0)->text();
    }
    iApplySqlCommand(CExtDBTableDefinition::cStrFieldCommand(m_pclSourceTable->m_clStrQueryTable, clStrAryChosen, m_pclFields->count()), false);
}

void CExtDBTableView::OnSqlCommand()
{
    m_pclSqlEdit->setEnabled(true);
    m_pclFields->setEnabled(false);
    m_pclTables->setEnabled(false);
    // Unless silenced, clearing the selection would run OnSelchangeFieldList, which would warn
    // about the empty choice and overwrite the typed command with one for the first field.
    m_fFilling = true;
    m_pclFields->clearSelection();
    m_fFilling = false;
}

void CExtDBTableView::OnTableFieldChoice()
{
    if (m_pclSourceTable->m_fCustomSqlCommand) {
        if (CInteraction::instance().iMessageBox(
                QStringLiteral("Sind sie sicher, daß sie das von Ihnen eingegebenen SQL-Kommando löschen wollen?"),
                MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, QStringLiteral("SQL-Kommando löschen?")) != IDYES) {
            // The clicked radio button is already checked when this handler runs, so a refusal has
            // to switch both buttons back.
            m_pclSqlChoice->setChecked(true);
            m_pclTableChoice->setChecked(false);
            return;
        }
        m_pclSourceTable->Edit();
        // The flag must be off in the row before the table is selected, since OnSelchangeTable
        // stores nothing while it is on.
        m_pclSourceTable->m_fCustomSqlCommand = false;
        m_pclSourceTable->Update();
        m_fForce = true;
    }
    vSelectTableInCombo();
    vSetApplyButtons(false);
    m_pclSqlEdit->setEnabled(false);
    m_pclFields->setEnabled(true);
    m_pclTables->setEnabled(true);
}

// The first change after the buttons were disabled saves the stored command for Restore. Later
// keystrokes find Apply enabled and return, so the saved text stays the one from before the edit.
void CExtDBTableView::OnChangeSqlEdit()
{
    if (m_pclApply->isEnabled())
        return;
    m_clStrSavedSql = m_pclSourceTable->m_clStrSqlCommand;
    vSetApplyButtons(true);
}

void CExtDBTableView::OnApply()
{
    const int iResult = iApplySqlCommand(m_pclSqlEdit->toPlainText(), true);
    // On retry the text and both buttons stay as they are, so the user can go on editing or
    // restore.
    if (iResult == IDRETRY) {
        m_pclSqlEdit->setFocus();
        return;
    }
    if (iResult == IDCANCEL) {
        // Cancel puts the command from before the edit back without a test, as it was the stored
        // one.
        iApplySqlCommand(m_clStrSavedSql, false);
    } else {
        m_clStrSavedSql = m_pclSourceTable->m_clStrSqlCommand;
        m_pclSourceTable->Edit();
        m_pclSourceTable->m_clStrQueryTable = CExtDBTableDefinition::cStrNoTableName();
        m_pclSourceTable->m_fCustomSqlCommand = true;
        m_pclSourceTable->Update();
        m_fFilling = true;
        // The table item is set silently and the handler called by hand: with the custom flag now
        // stored, OnSelchangeTable writes nothing and just empties the field list.
        m_pclTables->setCurrentIndex(0);
        m_fFilling = false;
        OnSelchangeTable();
    }
    vSetApplyButtons(false);
}

// The text is put back with m_fFilling on, so restoring does not count as a new edit, and both
// buttons can be disabled afterwards.
void CExtDBTableView::OnRestore()
{
    iApplySqlCommand(m_clStrSavedSql, false);
    vSetApplyButtons(false);
}

void CExtDBTableView::vSetApplyButtons(bool fEnabled)
{
    m_pclApply->setEnabled(fEnabled);
    m_pclRestore->setEnabled(fEnabled);
}

// With fTest a command that does not open is reported and nothing is stored; the result is then
// the button chosen in the retry/cancel box. In the other cases the command is stored and the
// result is 1, which differs from both IDRETRY and IDCANCEL.
int CExtDBTableView::iApplySqlCommand(const QString& clStrCommand, bool fTest)
{
    if (fTest) {
        QString clStrCause;
        if (!CExtDBTableDefinition::fTestCommand(*m_pclSourceTable, clStrCommand, clStrCause))
            return CKestrumException(QStringLiteral("Fehler beim Ausführen des SQL-Kommandos :\r\n%1").arg(clStrCommand),
                                     CKestrumException(clStrCause))
                .ReportError(MB_RETRYCANCEL | MB_ICONHAND);
    }
    m_fFilling = true;
    m_pclSqlEdit->setPlainText(clStrCommand);
    m_fFilling = false;
    // Set before the write and cleared after it, so that a notify for this row does not reload the
    // form in between.
    m_lLoadingId = m_pclSourceTable->m_lID;
    vReleaseSourceDatabase();
    CExtDBTableDefinition::vStoreCommand(*m_pclSourceTable, clStrCommand);
    m_lLoadingId = 0;
    // Storing has updated the bindings in the database, so the open set is read again before the
    // property list is filled from it.
    if (m_pclBindings->IsOpen())
        m_pclBindings->Requery();
    vFillFieldProperties();
    return 1;
}

// Shows either the property list or, for a command that is not valid, the error text in its place.
// An invalid row is tested once more first, which gives it a second chance and collects fresh
// messages for the text.
void CExtDBTableView::vFillFieldProperties()
{
    if (!m_pclSourceTable->m_fSQLValid) {
        m_clDataView.ClearErrorMessages();
        m_clDataView.TestDataView(m_pclSourceTable.get(), dbReadOnly, true);
        vReleaseSourceDatabase();
    }
    m_pclProperties->vResetContent();
    if (!m_pclSourceTable->m_fSQLValid) {
        m_pclProperties->hide();
        m_pclSqlError->setPlainText(QStringLiteral("Folgende Fehler traten beim Ausführen des SQL-Kommandos der Datensicht \"%1\" auf :\r\n\r\n%2Bitte "
                                                   "ändern sie die Tabellen-/Feldauswahl oder das SQL-Kommando.")
                                        .arg(m_pclSourceTable->m_clStrName, m_clDataView.GetErrorMessages()));
        m_pclSqlError->show();
        return;
    }
    m_pclSqlError->hide();
    m_pclProperties->show();
    // The columns know just a row number and a setter; finding the record and writing it is left
    // to vStoreBinding, with errors reported as for other handlers.
    const FieldBindingStore fnStore = [this](int iRow, const std::function<bool(CDBFieldBinding&)>& fnSet) {
        vHandle([&] { vStoreBinding(iRow, fnSet); });
    };
    // Moves the current record of the shared set, which does no harm to a later store because
    // vStoreBinding positions the set itself.
    const auto fnFieldType = [this](int iRow) {
        m_pclBindings->MoveFirst();
        m_pclBindings->Move(iRow);
        return m_pclBindings->m_lFieldType;
    };
    // Updates are off while the rows go in, so the list is painted once at the end and not for
    // each cell.
    m_pclProperties->setUpdatesEnabled(false);
    m_pclProperties->vSetFirstColumn(QStringLiteral("Feldname"));
    m_pclProperties->iAddColumn(new CAliasCol(m_pclProperties, fnStore));
    m_pclProperties->iAddColumn(new CTypeCol(m_pclProperties, fnStore, fnFieldType));
    m_pclProperties->iAddColumn(new CRemarkCol(m_pclProperties, fnStore));
    m_pclProperties->iAddColumn(new CBlockSizeCol(m_pclProperties, fnStore));
    int iRow = 0;
    for (m_pclBindings->MoveFirst(); !m_pclBindings->IsEOF(); m_pclBindings->MoveNext(), ++iRow) {
        m_pclProperties->fAddRow();
        // Column 0 holds the field name and columns 1 to 4 follow the order of the iAddColumn
        // calls above, so the two must be changed together.
        m_pclProperties->vSetItemText(0, iRow, m_pclBindings->m_clStrFieldName);
        m_pclProperties->vSetItemText(1, iRow, m_pclBindings->m_clStrName);
        m_pclProperties->vSetItemText(2, iRow, CDBFieldBinding::cStrTypeName(m_pclBindings->m_lType));
        m_pclProperties->vSetItemText(3, iRow, m_pclBindings->m_clStrRemark);
        m_pclProperties->vSetItemText(4, iRow, QString::number(m_pclBindings->m_lBlockSize));
    }
    m_pclProperties->setUpdatesEnabled(true);
    m_pclProperties->vAdjustColumnWidths();
}

// Writes one edited cell to its binding. The setter changes the record between Edit and Update and
// returns whether dependents are out of date; they are invalidated after the new value is stored.
void CExtDBTableView::vStoreBinding(int iRow, const std::function<bool(CDBFieldBinding&)>& fnSet)
{
    // Move is relative, so starting from the first record makes the row number an absolute
    // position: row 0 stays on the first binding, row 3 reaches the fourth.
    m_pclBindings->MoveFirst();
    m_pclBindings->Move(iRow);
    m_pclBindings->Edit();
    const bool fOutOfDate = fnSet(*m_pclBindings);
    m_pclBindings->Update();
    if (fOutOfDate)
        m_pclBindings->vInvalidateWithDependents();
}
