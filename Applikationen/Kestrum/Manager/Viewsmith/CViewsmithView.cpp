/*
 * Carries out the manager frame's commands for one data view at a time and shows the grid, an
 * error text or a notice that the database is released. CMD_NOTIFY stores the id of the selected
 * data view and opens it; CMD_HIDE closes it but keeps the id, so that CMD_SHOW can open it again.
 * Opening goes from the SOURCETABLE record through its field bindings to m_clDataView, which the
 * grid then uses by pointer. For that reason the grid is detached before the data view is closed.
 */
#include "Applikationen/Kestrum/Manager/Viewsmith/CViewsmithView.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeViewEntry.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/CDBFieldBinding.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Applikationen/Kestrum/Manager/Viewsmith/CSameDatabaseViews.h"
#include "Applikationen/Kestrum/Manager/Viewsmith/CViewsmithGrid.h"
#include "Applikationen/Kestrum/ManagerFrame/CManagerModulApp.h"
#include "Applikationen/Kestrum/ManagerFrame/ManagerGuard.h"
#include "BasicTools/CInteraction.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

CViewsmithView::CViewsmithView(QWidget* pclParent)
    : CManagerView(pclParent, QStringLiteral("mdatenblatt.chm::/HLP_EXTERN/area_manager/datenblatt/index.htm"))
{
    setObjectName(QStringLiteral("129"));
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->setContentsMargins(0, 0, 0, 0);
    m_pclGrid = new CViewsmithGrid(this);
    m_pclError = new QPlainTextEdit(this);
    m_pclError->setObjectName(QStringLiteral("1203"));
    m_pclError->setReadOnly(true);
    // Two blanks after "Datensicht", as the notice has always read.
    m_pclReleased = new QLabel(QStringLiteral("Die Datenbank der dargestellten Datensicht  wurde vorübergehend freigegeben."), this);
    m_pclReleased->setObjectName(QStringLiteral("1204"));
    m_pclReleased->setAlignment(Qt::AlignCenter);
    // The three share the layout and start hidden; a hidden widget takes no space, so the one
    // shown fills the view. The casts give the list a single element type, without which the loop
    // would not compile.
    for (QWidget* pclControl : {static_cast<QWidget*>(m_pclGrid), static_cast<QWidget*>(m_pclError), static_cast<QWidget*>(m_pclReleased)}) {
        pclLayout->addWidget(pclControl, 1);
        pclControl->hide();
    }
    // 1006 is the object name the grid gives itself.
    vSubclassWindow(this, {1006});
}

// Closing here matters for the order of destruction: m_clDataView goes before the QWidget base
// deletes the grid, which would otherwise still point to it. An exception must not leave a
// destructor, as that ends the program.
CViewsmithView::~CViewsmithView()
{
    try {
        vCloseDataView();
    } catch (const CException&) {
        // Nothing to report to while the tab goes away.
    }
}

// The return value is 0 for each command; an answer travels back in the command's parameters, as
// in vAnswerHideAble.
int CViewsmithView::HR_ManagerCommand(CManagerCommand* pclCommand)
{
    vRunManagerWrapped(CManagerModulApp::clGet(), QStringLiteral("Fehler in ManagerCommand Routine des Viewsmith-Managers"), [&] { vRunCommand(*pclCommand); });
    return 0;
}

void CViewsmithView::vRunCommand(CManagerCommand& clCommand)
{
    vTakeInitDatabase(clCommand);
    CVarDatumArray& clParameters = clCommand.clVDAryAllPara;
    switch (clCommand.iCommand) {
    case CMD_INIT:
        vTakeApplikationInterface(clCommand);
        break;
    case CMD_SHOW:
        // vHide closed the data view, so the grid comes back only by opening it again.
        m_pclReleased->hide();
        // Before the first notify there is no data view to open.
        if (!m_clDataView.IsOpen() && m_lDataViewId != 0)
            vOpenDataView();
        break;
    case CMD_HIDE:
        vHide();
        break;
    case CMD_NOTIFY: {
        // The first parameter carries the tree entry as an untyped pointer. Just its record id is
        // kept, so the entry need not outlive the command.
        const auto* pclEntry = static_cast<const CTreeViewEntry*>(clParameters.GetAt(0)->pvGetPointer());
        m_lDataViewId = pclEntry->m_lRecordId;
        // A notify that arrives while this data view is being opened starts no second opening.
        if (m_lDataViewId != m_lOpeningId)
            vOpenDataView();
        break;
    }
    case CMD_ISHIDEABLE:
        vAnswerHideAble(clParameters);
        break;
    case CMD_COLORCHANGED:
        m_pclGrid->vApplyColors();
        break;
    default:
        break;
    }
}

// Can be called in any state, since each part is closed only if it is open. The grid comes first
// because it works on the data view. m_lDataViewId stays as it is, and so do the record objects,
// until the next opening replaces them.
void CViewsmithView::vCloseDataView()
{
    m_pclGrid->vDetach();
    if (m_clDataView.IsOpen())
        m_clDataView.CloseDatabase();
    if (m_pclBindings && m_pclBindings->IsOpen())
        m_pclBindings->Close();
    if (m_pclSourceTable && m_pclSourceTable->IsOpen())
        m_pclSourceTable->Close();
}

void CViewsmithView::vOpenDataView()
{
    try {
        vCloseDataView();
        vSetInfoText(QString());
        m_pclSourceTable = pclMakeRecord<CDBSourceTable>(DBD_SourceTable);
        m_pclSourceTable->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM SOURCETABLE WHERE (ID = %1)").arg(m_lDataViewId));
        if (m_pclSourceTable->IsEOF())
            THROW_KESTRUM(QStringLiteral("Unerwartetes Ereignis:\r\n%1 ").arg(QStringLiteral("!m_clDBSourceTable.IsEmpty ()")));
        // Has to run before the bindings are read below, because the grid's vAttach throws on a
        // field without a binding row.
        m_pclSourceTable->UpdateFieldBindings(m_lDataViewId);
        m_pclBindings = pclMakeRecord<CDBFieldBinding>(DBD_FieldBinding);
        m_pclBindings->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM FIELDBINDING WHERE (SourceTableId = %1)").arg(m_lDataViewId),
                            dbReadOnly);
        // The error text further down is built from these messages, so those of an earlier opening
        // must be gone.
        m_clDataView.ClearErrorMessages();
        // Set just while InitializeDataView runs. If data view 12 is being opened, a CMD_NOTIFY
        // for 12 arriving meanwhile is ignored, while one for 13 opens that view. It must go back
        // to 0 on failure too, or later notifies for 12 would open nothing.
        m_lOpeningId = m_pclSourceTable->m_lID;
        m_pclSourceTable->InitializeDataView(m_clDataView, 0);
        m_lOpeningId = 0;
        m_pclReleased->hide();
        // An unusable database or SQL command is not thrown from here; the collected messages take
        // the grid's place.
        if (m_pclSourceTable->m_fDBValid && m_pclSourceTable->m_fSQLValid) {
            m_pclError->hide();
            m_pclGrid->show();
            // Without an application interface or settings the grid gets an empty currency code.
            CDefaultSettingsAccess* pclSettings = m_pclApplikationInterface ? m_pclApplikationInterface->m_pclSettings : nullptr;
            const QString clStrCurrency = pclSettings ? pclSettings->cStrGetString(DBSetting::BaseCurrency) : QString();
            m_pclGrid->vSetProject(m_pclDaoDatabase, m_pclApplikationInterface);
            // vAttach calls the callback once before it returns, which puts the record count into
            // the info text. The grid drops it in vDetach.
            m_pclGrid->vAttach(m_clDataView, *m_pclBindings, clStrCurrency,
                               [this](long lCount, long lPosition) { vShowRecordCounter(lCount, lPosition); });
            return;
        }
        m_pclGrid->hide();
        // Both values go in with a single arg() call, so a "%2" inside the data view's name is not
        // taken for a placeholder.
        m_pclError->setPlainText(QStringLiteral("Beim Zugriff auf die Datensicht \"%1\" traten folgende Fehler auf :\r\n\r\n%2Bitte korrigieren Sie die "
                                                "Datenbankparameter bzw. das SQL-Kommando oder wählen eine andere Datensicht.")
                                     .arg(m_pclSourceTable->m_clStrName, m_clDataView.GetErrorMessages()));
        m_pclError->show();
    } catch (const CException& e) {
        m_lOpeningId = 0;
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler bei der Initialisierung des Viewsmith-Managers"), e);
    }
}

// A row still being edited is dropped, not written; saving it is offered earlier, in
// vAnswerHideAble.
void CViewsmithView::vHide()
{
    // The database is released first, so that regenerating the data views
    // on it finds it free. Only a written or deleted record makes their
    // published data files out of date.
    m_pclGrid->vDetach();
    if (m_clDataView.IsOpen())
        m_clDataView.CloseDatabase();
    // Read after vDetach, so detaching must leave the changed flag alone. The source table is
    // still open here because vInvalidate works on its record; vCloseDataView closes it further
    // down.
    if (m_pclGrid->fChanged() && m_pclSourceTable && m_pclSourceTable->IsRecord()) {
        CSameDatabaseViews::vInvalidate(*m_pclSourceTable, m_pclDaoDatabase, m_pclApplikationInterface);
        // Cleared only once vInvalidate has returned: if that throws, the flag stays set and the
        // change is not forgotten.
        m_pclGrid->vClearChanged();
        if (m_pclApplikationInterface)
            m_pclApplikationInterface->vSendChanges();
    }
    vCloseDataView();
    m_pclGrid->hide();
    m_pclError->hide();
    m_pclReleased->show();
    vSetInfoText(QString());
}

// Parameter 0 is the answer and is only ever set to false here; leaving it untouched raises no
// objection to hiding. Parameter 1, if true, refuses at once without asking the user. With no row
// held, neither is looked at.
void CViewsmithView::vAnswerHideAble(CVarDatumArray& clParameters)
{
    if (!m_pclGrid->fHasPendingRow())
        return;
    if (clParameters.GetSize() < 2)
        THROW_KESTRUM(QStringLiteral("Unerwartetes Ereignis:\r\n%1 ").arg(QStringLiteral("pclManagerCommandIn->clVDAryAllPara.GetSize() >= 2")));
    if (clParameters.GetAt(1)->fGetBool()) {
        clParameters.GetAt(0)->AssignBool(false);
        return;
    }
    const int iAnswer = CInteraction::instance().iMessageBox(
        QStringLiteral("Die Änderungen wurden noch nicht gespeichert.\r\nSie können die Daten jetzt speichern oder den Vorgang abbrechen.\r\n"
                       "Wollen Sie sie jetzt speichern?"),
        MB_YESNO | MB_ICONQUESTION, QStringLiteral("Änderungen speichern?"));
    // The write is tried only after a yes. A no refuses the hiding and keeps the held row, as does
    // a failed write on which the user chooses to retry.
    if (iAnswer != IDYES || !m_pclGrid->fWriteRowCache())
        clParameters.GetAt(0)->AssignBool(false);
}

// Position 3 of 10 gives "Datensatz 3 von 10 ..."; position 0, when no record is selected or the
// new-record row is current, gives the count alone.
void CViewsmithView::vShowRecordCounter(long lCount, long lPosition)
{
    const QString clStrName = m_pclSourceTable ? m_pclSourceTable->m_clStrName : QString();
    if (lPosition <= 0)
        vSetInfoText(QStringLiteral("Die Datensicht '%1' hat %2 Datensätze").arg(clStrName, QString::number(lCount)));
    else
        vSetInfoText(QStringLiteral("Datensatz %1 von %2 der Datensicht '%3'").arg(QString::number(lPosition), QString::number(lCount), clStrName));
}

// Without an application interface, as before CMD_INIT, the text is dropped.
void CViewsmithView::vSetInfoText(const QString& clStrText)
{
    if (m_pclApplikationInterface)
        m_pclApplikationInterface->vSetInfoText(clStrText);
}
