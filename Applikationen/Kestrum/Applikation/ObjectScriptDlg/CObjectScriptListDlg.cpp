/*
 * Manages the object scripts of a database in a list with commands to create, edit, duplicate,
 * reset and delete them. One record set, m_pclScripts, serves the whole dialog: it fills the list,
 * and its current record is what the commands read and change. Filling the list moves that record,
 * so the commands on an existing script first go through fFindSelected, which seeks the selected
 * row's id again. Button and list signals run through vRun, which turns database exceptions into a
 * message. After adding, editing or deleting, the list is loaded again and the buttons are set to
 * match the selection.
 */
#include "Applikationen/Kestrum/Applikation/ObjectScriptDlg/CObjectScriptListDlg.h"

#include "Applikationen/Kestrum/Applikation/ObjectScriptDlg/CObjectScriptCode.h"
#include "Applikationen/Kestrum/Applikation/ObjectScriptDlg/CObjectScriptEditDlg.h"
#include "Applikationen/Kestrum/Applikation/ObjectScriptDlg/CScriptWizardDlg.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CDBObjectScript.h"
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBHelpServices.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/CListCtrlManager.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// The id becomes the object name. Auto-default is off because a focused button would otherwise
// take over Enter from "Beenden", which is the dialog's default button.
QPushButton* pclButton(QWidget* pclParent, const QString& clStrText, int iId)
{
    auto* pclNew = new QPushButton(clStrText, pclParent);
    pclNew->setObjectName(QString::number(iId));
    pclNew->setAutoDefault(false);
    return pclNew;
}

} // namespace

// Creates the record set but leaves opening it to vLoadList. Both pointers are kept and used as
// long as the dialog lives, so the database must outlive it; the application interface may be null
// in vLoadList's error path.
CObjectScriptListDlg::CObjectScriptListDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplikationInterface, QWidget* pclParent)
    : QDialog(pclParent), m_pclDatabase(pclDatabase), m_pclApplikationInterface(pclApplikationInterface),
      m_pclScripts(std::make_unique<CDBObjectScript>(pclDatabase))
{
    setObjectName(QStringLiteral("161"));
    setWindowTitle(QStringLiteral("Definierte Skripte"));
    m_pclScripts->vInit(pclDatabase, pclApplikationInterface);
    m_pclList = new CListCtrlManager(this);
    m_pclList->setObjectName(QStringLiteral("1008"));
    // Only "Neu..." is ready at first: the other commands wait for a row the user picks.
    m_pclList->vSetAutoSelectFirst(false);
    QPushButton* pclNew = pclButton(this, QStringLiteral("&Neu..."), 1010);
    m_pclEdit = pclButton(this, QStringLiteral("B&earbeiten..."), 1011);
    m_pclDuplicate = pclButton(this, QStringLiteral("&Duplizieren"), 1012);
    m_pclReset = pclButton(this, QStringLiteral("&Zurücksetzen"), 1013);
    m_pclDelete = pclButton(this, QStringLiteral("&Löschen"), 1009);
    auto* pclLine = new QFrame(this);
    pclLine->setFrameShape(QFrame::HLine);
    pclLine->setFrameShadow(QFrame::Sunken);
    QPushButton* pclClose = pclButton(this, QStringLiteral("Beenden"), 1);
    pclClose->setDefault(true);
    auto* pclCommands = new QHBoxLayout;
    for (QPushButton* pclCommand : {pclNew, m_pclEdit, m_pclDuplicate, m_pclReset, m_pclDelete})
        pclCommands->addWidget(pclCommand);
    auto* pclBottom = new QHBoxLayout;
    pclBottom->addStretch();
    pclBottom->addWidget(pclClose);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(m_pclList, 1);
    pclLayout->addLayout(pclCommands);
    pclLayout->addWidget(pclLine);
    pclLayout->addLayout(pclBottom);
    resize(620, 340);

    // Closing here yields Accepted, while Esc yields Rejected. Neither affects the data, since
    // each command has already written its change.
    connect(pclClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(pclNew, &QPushButton::clicked, this, [this] { vRun(&CObjectScriptListDlg::vNew); });
    connect(m_pclEdit, &QPushButton::clicked, this, [this] { vRun(&CObjectScriptListDlg::vEdit); });
    // A double click doesn't depend on the edit button being enabled; vEdit itself looks for the
    // selected script and returns without one.
    connect(m_pclList, &QTreeWidget::itemDoubleClicked, this, [this] { vRun(&CObjectScriptListDlg::vEdit); });
    connect(m_pclDuplicate, &QPushButton::clicked, this, [this] { vRun(&CObjectScriptListDlg::vDuplicate); });
    connect(m_pclReset, &QPushButton::clicked, this, [this] { vRun(&CObjectScriptListDlg::vReset); });
    connect(m_pclDelete, &QPushButton::clicked, this, [this] { vRun(&CObjectScriptListDlg::vDelete); });
    connect(m_pclList, &QTreeWidget::itemSelectionChanged, this, [this] { vRun(&CObjectScriptListDlg::vUpdateButtons); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, [] {
        CDBHelpServices::OpenHTMLHelp(QStringLiteral("Quillon.chm::/hlp_extern/area_menue/extras/menue_extras_5.htm"), QString(), nullptr);
    });

    vSubclassWindow(this);
    m_pclList->vSetColumns({QStringLiteral("Name"), QStringLiteral("Dateinamenerweiterungen (Fileextensions)")},
                           {CListCtrlManager::LVCFMT_CENTER, CListCtrlManager::LVCFMT_CENTER}, {1, 1});
    m_pclList->vSetSortable(true);
    // The header shows the names in ascending order: the rows follow it, on every load.
    m_pclList->vOnColumnClick(0, 16);
    m_pclList->vSetAutoColumnWidth(true);
    // Needs no vRun, because vLoadList catches and reports its own errors.
    vLoadList();
    // Buttons start out enabled in Qt, so the state without a selection has to be set once by
    // hand.
    vRun(&CObjectScriptListDlg::vUpdateButtons);
    pclNew->setFocus();
}

// Defined here because the header only declares CDBObjectScript, which the unique_ptr must delete.
CObjectScriptListDlg::~CObjectScriptListDlg()
{
    if (m_pclScripts->IsOpen())
        m_pclScripts->Close();
}

// The commands run inside Qt slots, and an exception must not leave a slot and pass through Qt's
// event loop. Any new command that touches the record set should therefore be connected through
// here.
void CObjectScriptListDlg::vRun(void (CObjectScriptListDlg::*pfnCommand)())
{
    try {
        (this->*pfnCommand)();
    } catch (const CException& e) {
        CInteraction::instance().iReportException(e, MB_OK, CInteraction::ReportTitle::Kestrum);
    }
}

// Opens the record set on the first call and queries it again on later ones, so rows just added or
// deleted show up. Errors are reported here under a message of their own and don't reach the
// caller, which goes on, for example to vUpdateButtons.
void CObjectScriptListDlg::vLoadList()
{
    try {
        if (m_pclScripts->IsOpen())
            m_pclScripts->Requery();
        else
            m_pclScripts->vOpen();
        QList<qint64> aiIds;
        QStringList aclStrNames;
        QStringList aclStrExtensions;
        // The three lists run in parallel: index i in each belongs to the same record. Afterwards
        // the record set stands behind its last record, so a command has to find its script again
        // before using the fields.
        for (; !m_pclScripts->IsEOF(); m_pclScripts->MoveNext()) {
            aiIds.append(m_pclScripts->m_lID);
            aclStrNames.append(m_pclScripts->m_clStrName);
            aclStrExtensions.append(m_pclScripts->m_clStrExtensions);
        }
        if (aiIds.isEmpty())
            m_pclList->vDeleteAllEntries();
        else
            m_pclList->vSetListEntries(&aiIds, false, {aclStrNames, aclStrExtensions});
    } catch (CException& e) {
        if (m_pclApplikationInterface)
            m_pclApplikationInterface->vCompleteDaoException(e);
        CKestrumException(QStringLiteral("Fehler beim Aktualisieren der ObjektSkript-Liste"), e).ReportError(MB_OK);
    }
}

// Has a side effect its callers rely on: on true, the record set stands on the selected script and
// its members hold that script's fields. -1 stands for no selection. The IsOpen test covers a list
// whose loading failed.
bool CObjectScriptListDlg::fFindSelected()
{
    const qint64 lId = m_pclList->selectedItems().isEmpty() ? -1 : m_pclList->lGetFirstSelectedId();
    return lId >= 0 && m_pclScripts->IsOpen() && m_pclScripts->FindFirstValue(QStringLiteral("ID"), long(lId));
}

void CObjectScriptListDlg::vUpdateButtons()
{
    const bool fSelected = fFindSelected();
    m_pclEdit->setEnabled(fSelected);
    m_pclDuplicate->setEnabled(fSelected);
    m_pclDelete->setEnabled(fSelected);
    // Relies on fFindSelected having just loaded m_clStrData, which is read only when a script was
    // found. No-break spaces (0xA0) don't count as content, so data made of them alone leaves the
    // button disabled. They are removed from a copy, because remove changes the string in place.
    m_pclReset->setEnabled(fSelected && !QString(m_pclScripts->m_clStrData).remove(QChar(0xA0)).isEmpty());
}

// Uses a record set of its own, so the current record of m_pclScripts stays where it is while an
// editor is open or a copy is prepared.
bool CObjectScriptListDlg::fNameTaken(const QString& clStrName, long lOwnId) const
{
    CDBObjectScript clSameName(m_pclDatabase);
    clSameName.vInit(m_pclDatabase, m_pclApplikationInterface);
    clSameName.vOpen(QStringLiteral("SELECT * FROM OBJECTSCRIPT WHERE Name=%1").arg(cStrSqlTextLiteral(clStrName)));
    bool fTaken = false;
    // A script may keep its own name: with lOwnId 7, a single hit with id 7 leaves the name free,
    // while a further hit with id 9 makes it taken.
    for (; !clSameName.IsEOF() && !fTaken; clSameName.MoveNext())
        fTaken = clSameName.m_lID != lOwnId;
    clSameName.Close();
    return fTaken;
}

// The name comes by value because vIncrementName changes it in place; each round queries the
// database again. With -1 as own id, every script found with the name counts as another one.
QString CObjectScriptListDlg::cStrUniqueName(QString clStrName) const
{
    while (fNameTaken(clStrName, -1))
        CDB::vIncrementName(clStrName);
    return clStrName;
}

// Runs wizard, then editor, then the database write; cancelling either dialog ends the command
// before AddNew, so no half-made record is left. An empty script starts as "Neues Skript" without
// code, the other kinds take name and code from the program chosen. The extensions start empty,
// and the editor doesn't accept OK until some are entered.
void CObjectScriptListDlg::vNew()
{
    CScriptWizardDlg clWizard(this);
    if (clWizard.DoModal() != QDialog::Accepted)
        return;
    const SScriptWizardChoice clChoice = clWizard.clChoice();
    CObjectScriptEditDlg clEditor(this);
    clEditor.m_clStrName = QStringLiteral("Neues Skript");
    if (clChoice.eKind != SScriptWizardChoice::EmptyScript) {
        clEditor.m_clStrName = CObjectScriptCode::cStrNameFromProgram(clChoice.clStrProgram);
        clEditor.m_clStrCode = CObjectScriptCode::cStrGenerate(clChoice);
    }
    // Gives the editor a free name to start with. The user may change it, so the editor checks the
    // name once more on OK.
    clEditor.m_clStrName = cStrUniqueName(clEditor.m_clStrName);
    if (!fRunEditor(clEditor, -1))
        return;
    m_pclScripts->AddNew();
    vStoreEdited(clEditor);
}

void CObjectScriptListDlg::vEdit()
{
    if (!fFindSelected())
        return;
    const long lId = m_pclScripts->m_lID;
    CObjectScriptEditDlg clEditor(this);
    clEditor.m_clStrName = m_pclScripts->m_clStrName;
    clEditor.m_clStrExtensions = m_pclScripts->m_clStrExtensions;
    clEditor.m_clStrCode = m_pclScripts->m_clStrScript;
    // Seeks the record by id again after the modal editor has closed, since Edit works on the
    // current record. The search runs only after OK, and a script that is no longer found ends the
    // command before anything is written.
    if (!fRunEditor(clEditor, lId) || !m_pclScripts->FindFirstValue(QStringLiteral("ID"), lId))
        return;
    m_pclScripts->Edit();
    vStoreEdited(clEditor);
}

bool CObjectScriptListDlg::fRunEditor(CObjectScriptEditDlg& clEditor, long lOwnId)
{
    clEditor.m_clStrDatabaseFolder = CDB::pcGetKPH()->cStrGetDatabaseDirectory();
    // The lambda keeps a pointer to this dialog and a copy of the id, so the editor must not
    // outlive the dialog. Both callers create the editor as a local variable.
    clEditor.m_fnNameTaken = [this, lOwnId](const QString& clStrName) { return fNameTaken(clStrName, lOwnId); };
    return clEditor.DoModal() == QDialog::Accepted;
}

// The caller must have called AddNew or Edit just before: the assignments fill that pending record
// and Update writes it. Reloading comes after Update, as it moves the record set on.
void CObjectScriptListDlg::vStoreEdited(const CObjectScriptEditDlg& clEditor)
{
    m_pclScripts->m_clStrName = clEditor.m_clStrName;
    m_pclScripts->m_clStrExtensions = clEditor.m_clStrExtensions;
    m_pclScripts->m_clStrScript = clEditor.m_clStrCode;
    m_pclScripts->Update();
    vLoadList();
    vUpdateButtons();
}

void CObjectScriptListDlg::vDuplicate()
{
    if (!fFindSelected())
        return;
    // The selected script itself holds this name, so the copy gets a changed one. The fields are
    // saved in locals because AddNew reuses the same members for the new record.
    const QString clStrName = cStrUniqueName(m_pclScripts->m_clStrName);
    const QString clStrExtensions = m_pclScripts->m_clStrExtensions;
    const QString clStrScript = m_pclScripts->m_clStrScript;
    const long lObject = m_pclScripts->m_lObject;
    m_pclScripts->AddNew();
    m_pclScripts->m_clStrName = clStrName;
    m_pclScripts->m_clStrExtensions = clStrExtensions;
    m_pclScripts->m_clStrScript = clStrScript;
    m_pclScripts->m_lObject = lObject;
    // The copy starts without the stored values of its source, so "Zurücksetzen" has nothing to
    // clear for it.
    m_pclScripts->m_clStrData.clear();
    m_pclScripts->Update();
    vLoadList();
    vUpdateButtons();
}

// Neither list column shows the stored data, so the list isn't loaded again. vUpdateButtons reads
// the emptied field and disables the reset button.
void CObjectScriptListDlg::vReset()
{
    if (!fFindSelected())
        return;
    m_pclScripts->Edit();
    m_pclScripts->m_clStrData.clear();
    m_pclScripts->Update();
    vUpdateButtons();
}

void CObjectScriptListDlg::vDelete()
{
    if (!fFindSelected())
        return;
    // The name in the question and the record deleted are the same, as fFindSelected has made it
    // the current one. No is preselected, so a hasty Enter deletes nothing.
    if (CInteraction::instance().iMessageBox(
            QStringLiteral("Sind sie sicher, daß sie das ObjektSkript \"%1\" löschen wollen?").arg(m_pclScripts->m_clStrName),
            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, QStringLiteral("ObjektSkript löschen?"))
        == IDYES) {
        m_pclScripts->Delete();
        vLoadList();
    }
    vUpdateButtons();
}
