/*
 * Lets the user bind an action to a label and fill in the action's parameters. Host commands reach
 * vRunCommand: init parameters bind the record objects to the database, and a notify brings the
 * label's id, for which vLoadVariable reads the record, the template's restrictions, both lists
 * and the property rows. Picking another action replaces the rows and marks the view modified;
 * vApply stores the data once ValidateData accepts it. While m_fFillingLists is set, selection
 * changes made by the code do not count as the user's picks.
 */
#include "Applikationen/Kestrum/Manager/Taglinker/CTaglinkerView.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeViewEntry.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCoding.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingGroup.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResourceGroup.h"
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBHelpServices.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Applikationen/Kestrum/Datenbank/DBSystem/CDBSystem.h"
#include "Applikationen/Kestrum/Datenbank/DBTVariable/CDBTVariable.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariable.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariableParameter.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CTagPropertyList.h"
#include "Applikationen/Kestrum/ManagerFrame/CManagerModulApp.h"
#include "Applikationen/Kestrum/ManagerFrame/ManagerGuard.h"
#include "BasicTools/CInteraction.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Controls/Tintkit/TintkitColors.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int s_iRestore = TOOLBAR_RESTORE;
constexpr int s_iApply = TOOLBAR_APPLY;
constexpr int s_iButtonShow = 5;
constexpr int s_iButtonEnabled = 2;
constexpr int s_iButtonDisabled = 3;
constexpr int s_iSettingAutoSaving = 6;
// Serves as the first line of the category list and as the text OnSelChangeCategory compares with;
// its id is 0.
const QString s_clStrAll = QStringLiteral("(Alle)");

QListWidget* pclMakeList(const char* pszId, QWidget* pclParent)
{
    auto* pclList = new QListWidget(pclParent);
    pclList->setObjectName(QString::fromLatin1(pszId));
    // Sorting moves the lines away from the order of the records, so a row number cannot lead to
    // an id. The handlers look the id up by the line's text.
    pclList->setSortingEnabled(true);
    // Nothing can be picked before a label is loaded; vLoadVariable enables the list unless the
    // template locks it.
    pclList->setEnabled(false);
    return pclList;
}

// The record's first line, or the line that starts with the text.
void vSelectLine(QListWidget& clList, const QString& clStrText)
{
    for (int i = 0; i < clList.count(); ++i) {
        if (clList.item(i)->text().startsWith(clStrText, Qt::CaseInsensitive)) {
            clList.setCurrentRow(i);
            return;
        }
    }
}

// The help folder is one path segment of the help server's address.
QString cStrHelpAddress(const QString& clStrPortSuffix, const QString& clStrHelpDir)
{
    // A separator or ".." would lead out of the one segment. The empty result makes OnActionHelp
    // open nothing.
    if (clStrHelpDir.contains(u'/') || clStrHelpDir.contains(u'\\') || clStrHelpDir.contains(QLatin1String("..")))
        return QString();
    const QString clStrSegment = QString::fromLatin1(QUrl::toPercentEncoding(clStrHelpDir));
    // One arg call with three texts replaces the places in a single pass. A folder "Bild laden"
    // becomes "Bild%20laden", and its "%20" is not mistaken for another place to fill.
    return QStringLiteral("http://%1%2/Aktionen/%3/default.htm").arg(QStringLiteral("localhost"), clStrPortSuffix, clStrSegment);
}

} // namespace

// The record objects are created without a database here; they can be opened only after
// vRunCommand has received the init parameters and bound them.
CTaglinkerView::CTaglinkerView(QWidget* pclParent)
    : QWidget(pclParent), m_pclCategories(std::make_unique<CDBCodingGroup>(nullptr)),
      m_pclActions(std::make_unique<CDBCoding>(nullptr)), m_pclParameters(std::make_unique<CDBCodingParameter>(nullptr)),
      m_pclVariable(std::make_unique<CDBVariable>(nullptr)), m_pclValues(std::make_unique<CDBVariableParameter>(nullptr)),
      m_pclResources(std::make_unique<CDBResource>(nullptr)), m_pclSystem(std::make_unique<CDBSystem>(nullptr)),
      m_pclDataViews(std::make_unique<CDBSourceTable>(nullptr)),
      m_pclResourceGroups(std::make_unique<CDBResourceGroup>(nullptr))
{
    setObjectName(QStringLiteral("TaglinkerView"));
    auto* pclAction = new QGroupBox(QStringLiteral("Aktion"), this);
    pclAction->setObjectName(QStringLiteral("1022"));
    auto* pclActionLayout = new QVBoxLayout(pclAction);
    m_pclCategoryList = pclMakeList("1020", pclAction);
    m_pclActionList = pclMakeList("1019", pclAction);
    auto* pclCategoryLabel = new QLabel(QStringLiteral("&Kategorie :"), pclAction);
    pclCategoryLabel->setBuddy(m_pclCategoryList);
    auto* pclNameLabel = new QLabel(QStringLiteral("&Name :"), pclAction);
    pclNameLabel->setBuddy(m_pclActionList);
    m_pclHelpButton = new QPushButton(QStringLiteral("Hilfe &zur Aktion"), pclAction);
    m_pclHelpButton->setObjectName(QStringLiteral("1033"));
    m_pclHelpButton->setEnabled(false);
    pclActionLayout->addWidget(pclCategoryLabel);
    pclActionLayout->addWidget(m_pclCategoryList, 1);
    pclActionLayout->addWidget(pclNameLabel);
    pclActionLayout->addWidget(m_pclActionList, 2);
    pclActionLayout->addWidget(m_pclHelpButton, 0, Qt::AlignHCenter);

    auto* pclParameters = new QGroupBox(QStringLiteral("Parametrisierung"), this);
    pclParameters->setObjectName(QStringLiteral("1018"));
    auto* pclParameterLayout = new QVBoxLayout(pclParameters);
    auto* pclSortLayout = new QHBoxLayout;
    m_pclByCategories = new QRadioButton(QStringLiteral("Na&ch Kategorien sortiert"), pclParameters);
    m_pclByCategories->setObjectName(QStringLiteral("1010"));
    m_pclAlphabetical = new QRadioButton(QStringLiteral("Alphabetisch &sortiert"), pclParameters);
    m_pclAlphabetical->setObjectName(QStringLiteral("1009"));
    m_pclAlphabetical->setChecked(true);
    pclSortLayout->addWidget(m_pclByCategories);
    pclSortLayout->addWidget(m_pclAlphabetical);
    m_pclPropertyList = new CTagPropertyList(pclParameters);
    m_pclPropertyList->setObjectName(QStringLiteral("1008"));
    // From here on the list reports value changes and focused rows to this view through
    // CTagListOwner.
    m_pclPropertyList->vSetOwner(this);
    pclParameterLayout->addLayout(pclSortLayout);
    pclParameterLayout->addWidget(m_pclPropertyList, 1);

    m_pclDescription = new QPlainTextEdit(this);
    m_pclDescription->setObjectName(QStringLiteral("1205"));
    m_pclDescription->setReadOnly(true);
    m_pclDescription->setMaximumHeight(60);

    auto* pclTop = new QHBoxLayout;
    pclTop->addWidget(pclAction, 136);
    pclTop->addWidget(pclParameters, 234);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addLayout(pclTop, 1);
    pclLayout->addWidget(m_pclDescription);

    // Makes a slot of a member function. The handlers can throw, and Qt does not support
    // exceptions that leave a slot, so they run inside vRunManagerGuarded.
    auto fnGuarded = [this](auto fnWork) {
        return [this, fnWork] { vRunManagerGuarded(CManagerModulApp::clGet(), [this, fnWork] { (this->*fnWork)(); }); };
    };
    connect(m_pclCategoryList, &QListWidget::currentRowChanged, this, fnGuarded(&CTaglinkerView::OnSelChangeCategory));
    connect(m_pclActionList, &QListWidget::currentRowChanged, this, fnGuarded(&CTaglinkerView::OnSelChangeAction));
    connect(m_pclHelpButton, &QPushButton::clicked, this, fnGuarded(&CTaglinkerView::OnActionHelp));
    connect(m_pclAlphabetical, &QRadioButton::clicked, this, [this] {
        m_pclPropertyList->vSort(true, true);
        m_pclAlphabetical->setFocus();
    });
    connect(m_pclByCategories, &QRadioButton::clicked, this, [this] {
        m_pclPropertyList->vSort(false, true);
        m_pclByCategories->setFocus();
    });
    vApplyColors();
    vSubclassWindow(this, {1008});
}

CTaglinkerView::~CTaglinkerView()
{
    // The rows hold the record objects: they go first.
    m_pclPropertyList->DeleteAllItems();
    vClearDocumentArray();
    for (CDB* pclRecords : aclRecordObjects())
        if (pclRecords->IsOpen())
            pclRecords->Close();
}

// The destructor closes and vBindRecordObjects binds what this array holds. A new record object
// has to be entered here too, or it stays unbound.
std::array<CDB*, 9> CTaglinkerView::aclRecordObjects() const
{
    return {m_pclCategories.get(), m_pclActions.get(), m_pclParameters.get(), m_pclVariable.get(), m_pclValues.get(),
            m_pclResources.get(), m_pclSystem.get(), m_pclDataViews.get(), m_pclResourceGroups.get()};
}

int CTaglinkerView::HR_GetHelpTopic(QString* pclStrTopic)
{
    *pclStrTopic = QStringLiteral("matvbind.chm");
    return 0;
}

int CTaglinkerView::HR_ManagerCommand(CManagerCommand* pclCommand)
{
    // Nothing crosses into the host: the failure is reported here.
    vRunManagerWrapped(CManagerModulApp::clGet(), QStringLiteral("Fehler in CTaglinkerView::HR_ManagerCommand"), [&] { vRunCommand(*pclCommand); });
    return 0;
}

void CTaglinkerView::vRunCommand(CManagerCommand& clCommand)
{
    CVarDatumArray& clParameters = clCommand.clVDAryAllPara;
    switch (clCommand.iCommand) {
    case 0:
    case CMD_INIT:
        m_pclApplikationInterface = static_cast<CApplikationInterface*>(clParameters.GetAt(0)->pvGetPointer());
        break;
    case CMD_SHOW:
        show();
        // Both buttons are only made visible here; whether they are enabled is set separately
        // through vSetButton.
        m_pclApplikationInterface->vShowToolbarButtons(s_iRestore | s_iApply, s_iButtonShow);
        break;
    case CMD_HIDE:
        hide();
        m_fSystemOpened = m_fResourcesOpened = m_fDocumentsBuilt = m_fDataViewsOpened = m_fResourceGroupsOpened = false;
        break;
    case CMD_NOTIFY:
        m_pclApplikationInterface->vShowToolbarButtons(s_iRestore | s_iApply, s_iButtonShow);
        // A notify that comes in while vApply is at work uses up the mark and loads nothing. A
        // reload would delete the property rows in the middle of the write.
        if (m_fWriting) {
            m_fWriting = false;
            break;
        }
        // The first parameter is the tree entry, whose record id is the ID of the label in the
        // Variable table.
        m_lVariableId = static_cast<const CTreeViewEntry*>(clParameters.GetAt(0)->pvGetPointer())->m_lRecordId;
        vLoadVariable();
        break;
    case CMD_DbChanged:
        vDataChanged();
        break;
    case CMD_ISHIDEABLE: {
        // The second parameter is optional; a host that leaves it out gets the questions to the
        // user.
        const bool fMenuCommandComing = clParameters.GetSize() >= 2 && clParameters.GetAt(1)->fGetBool();
        // A failed write keeps the view and with it the changes.
        clParameters.GetAt(0)->AssignBool(false);
        clParameters.GetAt(0)->AssignBool(fIsHideAble(fMenuCommandComing));
        break;
    }
    case CMD_TOOLBAR: {
        const int iValue = clParameters.GetAt(0)->iGetInt();
        if (iValue == s_iRestore)
            vDiscard(true);
        else if (iValue == s_iApply)
            vApply();
        break;
    }
    case CMD_COLORCHANGED:
        vApplyColors();
        break;
    default:
        break;
    }
    // Runs after the switch because the binding passes on the interface, which an init command has
    // only just stored there.
    if (clCommand.fHasInitPara == 1) {
        m_pclDaoDatabase = static_cast<CDaoDatabase*>(clCommand.clVDAryInitPara.GetAt(0)->pvGetPointer());
        vBindRecordObjects();
    }
}

void CTaglinkerView::vBindRecordObjects()
{
    for (CDB* pclRecords : aclRecordObjects())
        pclRecords->vInit(m_pclDaoDatabase, m_pclApplikationInterface);
}

void CTaglinkerView::vSetButton(int iButton, bool fEnabled)
{
    // Before the init command there is no interface, and the call has no effect.
    if (m_pclApplikationInterface)
        m_pclApplikationInterface->vShowToolbarButtons(iButton, fEnabled ? s_iButtonEnabled : s_iButtonDisabled);
}

// The toolbar's button states double as the state of the data: restore enabled means there are
// changes, apply enabled means they can be stored. fIsHideAble decides by these two. Without an
// interface both count as disabled.
bool CTaglinkerView::fButtonEnabled(int iButton) const
{
    return m_pclApplikationInterface && m_pclApplikationInterface->iGetToolbarButtonState(iButton) == s_iButtonEnabled;
}

// Only the restore button follows the mark. The apply button is left alone, since a change alone
// does not make the data valid.
void CTaglinkerView::vSetModified(bool fModified)
{
    m_fModified = fModified;
    vSetButton(s_iRestore, fModified);
}

void CTaglinkerView::vSetDescription(const QString& clStrText)
{
    m_pclDescription->setPlainText(clStrText);
}

void CTaglinkerView::vApplyColors()
{
    m_pclPropertyList->vSetBkColor(Crf_GetBkColor(12));
    m_pclPropertyList->vSetBorderColor(Crf_GetBorderColor(12));
    m_pclPropertyList->viewport()->update();
}

// Covers the category and action lists only, which are cleared and refilled as a whole; the
// property list is not affected.
void CTaglinkerView::vSetRedraw(bool fRedraw)
{
    m_pclCategoryList->setUpdatesEnabled(fRedraw);
    m_pclActionList->setUpdatesEnabled(fRedraw);
}

void CTaglinkerView::vApply()
{
    // Tells CMD_NOTIFY not to reload the label during the write. It is set before the editors
    // close, because closing them can already change values.
    m_fWriting = true;
    // An open editor first closes, with its range correction and report.
    if (QWidget* pclFocus = m_pclPropertyList->focusWidget())
        pclFocus->clearFocus();
    for (int i = 0; i < m_pclPropertyList->iGetRowCount(); ++i)
        if (m_pclPropertyList->pGetRow(i)->fIsActive())
            m_pclPropertyList->pGetRow(i)->vHide();
    try {
        // Invalid data is not written, and as no reasons are asked for, the caller gets no word of
        // it from here.
        if (ValidateData(nullptr, false))
            WriteData();
    } catch (...) {
        // A mark left standing after a failure would swallow the next notify, and the label picked
        // then would not be loaded.
        m_fWriting = false;
        throw;
    }
    m_fWriting = false;
}

void CTaglinkerView::vDiscard(bool fAsk)
{
    // fIsHideAble passes false because the user has already answered its own question with No.
    if (fAsk &&
        CInteraction::instance().iMessageBox(
            QStringLiteral("Sind sie sicher, daß sie alle\r\nneu eingegebenen Daten löschen wollten?"),
            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, QStringLiteral("Daten wirklick löschen?")) != IDYES)
        return;
    // The changes exist only in the rows until vApply, so reading the record again brings back the
    // stored values.
    vLoadVariable();
    vSetButton(s_iApply, false);
    vSetModified(false);
}

// True lets the host leave the view. Without changes that is the answer at once. Valid changes are
// stored by themselves if the setting says so, otherwise the user chooses: Yes stores, No reloads,
// Cancel stays. Invalid changes leave only the choice between giving them up and staying.
bool CTaglinkerView::fIsHideAble(bool fMenuCommandComing)
{
    m_pclPropertyList->setFocus();
    // Closing the open editors first brings their input into the check; the button states are read
    // only after that.
    for (int i = 0; i < m_pclPropertyList->iGetRowCount(); ++i)
        if (m_pclPropertyList->pGetRow(i)->fIsActive())
            m_pclPropertyList->pGetRow(i)->vHide();
    // Only a label whose action is gone is bound to "(Keine)"; an action the
    // lists do not show stays the label's.
    if (m_lVariableId >= 0 && m_pclVariable->IsOpen() && !fActionExists(m_lCodingId)) {
        m_lCodingId = m_pclVariable->lGetDefaultCodingId();
        WriteData();
    }
    // With a menu command on its way no question is asked: the answer is just whether both buttons
    // are disabled.
    if (fMenuCommandComing)
        return !fButtonEnabled(s_iRestore) && !fButtonEnabled(s_iApply);
    if (!fButtonEnabled(s_iRestore))
        return true;
    // Both buttons enabled means changes that can be stored. Restore alone means changes that
    // failed the check, which are dealt with at the end.
    if (fButtonEnabled(s_iApply)) {
        if (m_pclApplikationInterface->m_pclSettings && m_pclApplikationInterface->m_pclSettings->dwGetDWord(s_iSettingAutoSaving) != 0) {
            vApply();
            return true;
        }
        const int iAnswer = CInteraction::instance().iMessageBox(
            QStringLiteral("Sie haben die geänderten Daten in diesem Manager noch nicht gespeichert.\r\nWenn sie die Daten "
                           "nicht speichern, gehen die Änderungen verloren.\r\nMöchten Sie die Daten jetzt speichern ?"),
            MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3, QStringLiteral("Daten speichern?"));
        if (iAnswer == IDYES)
            vApply();
        else if (iAnswer == IDNO)
            vDiscard(false);
        return iAnswer != IDCANCEL;
    }
    QString clStrReasons;
    // Runs the check once more just to collect the reasons for the message; false leaves the rows
    // of indexed parameters as they are.
    ValidateData(&clStrReasons, false);
    return CInteraction::instance().iMessageBox(
               QStringLiteral("Die geänderten Daten sind aus folgenden Gründen nicht gültig :\r\n\r\n") + clStrReasons +
                   QStringLiteral("\r\nUngültige Daten können nicht gespeichert werden .\r\nSind sie sicher, daß sie die "
                                  "geänderten Daten löschen möchten ?"),
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, QStringLiteral("Daten löschen ?")) == IDYES;
}

void CTaglinkerView::vDataChanged()
{
    if (!isVisible() || !m_pclApplikationInterface)
        return;
    const CApplikationInterface& clInterface = *m_pclApplikationInterface;
    // The two arrays belong together by index, table and kind of one change; the shorter one sets
    // the end.
    for (qsizetype i = 0; i < clInterface.m_clAryChangeTable.size() && i < clInterface.m_clAryChangeKind.size(); ++i) {
        const long lKind = clInterface.m_clAryChangeKind[i];
        const long lTable = clInterface.m_clAryChangeTable[i];
        // Only added or deleted actions and categories refill the lists. The property rows stay,
        // so values not yet stored survive the change.
        if ((lKind == KoC_New || lKind == KoC_Deleted) && (lTable == DBD_Coding || lTable == DBD_CodingGroup)) {
            vSetRedraw(false);
            vFillCategoryList();
            vSetRedraw(true);
        }
    }
}

void CTaglinkerView::vLoadVariable()
{
    vSetRedraw(false);
    m_fSystemOpened = m_fResourcesOpened = m_fDocumentsBuilt = m_fDataViewsOpened = false;
    try {
        // The rows of the previous label hold the record objects and go before any of them is
        // closed or reopened.
        m_pclPropertyList->DeleteAllItems();
        vSetModified(false);
        vSetButton(s_iApply, false);
        if (m_pclVariable->IsOpen())
            m_pclVariable->Close();
        m_pclVariable->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM [Variable] WHERE (ID = %1)").arg(m_lVariableId));
        if (m_pclVariable->IsBOF())
            throw CKestrumException(QStringLiteral("Variable mit ID %1 existiert nicht\n").arg(m_lVariableId));
        m_lCodingId = m_pclVariable->m_lCodingId;
        vShowAction(m_lCodingId);
        // Has to come before the lists are filled: it sets the filter that vFillActionList puts
        // into its query, and the locks that decide whether the lists can be used.
        vReadTemplateLabel();
        vFillCategoryList();
        vFillPropertyList(m_lCodingId);
        m_pclCategoryList->setEnabled(!m_fCategoryLocked);
        m_pclActionList->setEnabled(!m_fActionLocked);
    } catch (const CException& clException) {
        // Without this both lists would stay frozen on the screen after a failed load.
        vSetRedraw(true);
        THROW_KESTRUM_WRAPPED(QStringLiteral("Initialisieren des Tag-Linkers fehlgeschlagen"), clException);
    }
    vSetRedraw(true);
}

// Works on a record object of its own, so the position in m_pclActions is not moved. An id without
// a record, such as 0, leaves the description empty and the help button disabled.
void CTaglinkerView::vShowAction(long lCodingId)
{
    CDBCoding clAction(nullptr);
    clAction.vInit(m_pclDaoDatabase, m_pclApplikationInterface);
    clAction.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM CODING WHERE (ID = %1)").arg(lCodingId), dbReadOnly);
    m_clStrHelpDir = clAction.IsRecord() ? clAction.m_clStrHelpDir : QString();
    vSetDescription(clAction.IsRecord() ? clAction.m_clStrDescription : QString());
    clAction.Close();
    m_pclHelpButton->setEnabled(!m_clStrHelpDir.isEmpty());
}

void CTaglinkerView::vReadTemplateLabel()
{
    m_fCategoryLocked = m_fActionLocked = false;
    // A label without template label has no filter: every action is offered.
    m_clStrCodingFilter.clear();
    CDBTVariable clTemplateLabel(nullptr);
    clTemplateLabel.vInit(m_pclDaoDatabase, m_pclApplikationInterface);
    clTemplateLabel.Open(dbOpenDynaset,
                         QStringLiteral("SELECT * FROM %1 WHERE ID=%2").arg(clTemplateLabel.GetDefaultSQL(), QString::number(m_pclVariable->m_lTVariableId)),
                         dbReadOnly);
    if (clTemplateLabel.IsRecord()) {
        // Mode 2 fixes the action and with it the category. Mode 1 fixes the category only, so
        // another action can still be picked within it; any other mode locks nothing.
        m_fActionLocked = clTemplateLabel.m_lBindingMode == 2;
        m_fCategoryLocked = clTemplateLabel.m_lBindingMode == 1 || clTemplateLabel.m_lBindingMode == 2;
        CDBTemplate clTemplate(nullptr);
        clTemplate.vInit(m_pclDaoDatabase, m_pclApplikationInterface);
        clTemplate.Open(dbOpenDynaset,
                        QStringLiteral("SELECT * FROM %1 WHERE ID=%2").arg(clTemplate.GetDefaultSQL(), QString::number(clTemplateLabel.m_lTemplateId)),
                        dbReadOnly);
        if (clTemplate.IsRecord())
            m_clStrCodingFilter = clTemplate.cStrCodingFilter();
        clTemplate.Close();
    }
    clTemplateLabel.Close();
}

void CTaglinkerView::vFillCategoryList()
{
    // The previous state is put back at the end, not simply false. vFillActionList sets the same
    // mark, and if it ended with false, the vSelectLine after it would count as the user's pick.
    const bool fWasFilling = m_fFillingLists;
    m_fFillingLists = true;
    if (m_pclCategories->IsOpen())
        m_pclCategories->Requery();
    else
        m_pclCategories->Open(dbOpenDynaset, QString(), dbReadOnly);
    m_pclCategoryList->clear();
    m_pclCategoryList->addItem(s_clStrAll);
    m_clCategories.vRemoveAll();
    // Id 0 stands for no category, and vFillActionList then leaves out the category condition.
    m_clCategories.vSetAt(0, 0, s_clStrAll);
    // Position 0 is taken by "(Alle)", so the first record goes to 1.
    int i = 1;
    for (; m_pclCategories->IsRecord(); m_pclCategories->MoveNext(), ++i) {
        m_clCategories.vSetAt(i, m_pclCategories->m_lID, m_pclCategories->m_clStrName);
        m_pclCategoryList->addItem(m_pclCategories->m_clStrName);
    }
    CDBCodingGroup clOwn(nullptr);
    clOwn.vInit(m_pclDaoDatabase, m_pclApplikationInterface);
    // Finds the category through the label's action. If the action is gone or has no category,
    // there is no record, and "(Alle)" with id 0 takes its place.
    clOwn.Open(dbOpenDynaset,
               QStringLiteral("SELECT * FROM CODINGGROUP WHERE (ID = (SELECT CodingGroupId FROM CODING WHERE (CODING.ID = %1)))").arg(m_lCodingId),
               dbReadOnly);
    const long lCategory = clOwn.IsRecord() ? clOwn.m_lID : 0;
    const QString clStrCategory = clOwn.IsRecord() ? clOwn.m_clStrName : s_clStrAll;
    clOwn.Close();
    vFillActionList(lCategory, m_lCodingId);
    vSelectLine(*m_pclCategoryList, clStrCategory);
    m_fFillingLists = fWasFilling;
}

void CTaglinkerView::vFillActionList(long lCategoryId, long lCodingId)
{
    const bool fWasFilling = m_fFillingLists;
    m_fFillingLists = true;
    try {
        if (m_pclActions->IsOpen())
            m_pclActions->Close();
        m_pclActionList->clear();
        QStringList clStrAryConditions;
        if (lCategoryId != 0)
            clStrAryConditions << QStringLiteral("(CodingGroupId = %1)").arg(lCategoryId);
        // The brackets keep an OR inside the filter from getting round the category. Category 3
        // with the filter "ID = 7 OR ID = 9" gives WHERE (CodingGroupId = 3) AND (ID = 7 OR ID =
        // 9).
        if (!m_clStrCodingFilter.trimmed().isEmpty())
            clStrAryConditions << u'(' + m_clStrCodingFilter + u')';
        QString clStrSql = QStringLiteral("SELECT * FROM CODING");
        if (!clStrAryConditions.isEmpty())
            clStrSql += QStringLiteral(" WHERE ") + clStrAryConditions.join(QStringLiteral(" AND "));
        m_pclActions->Open(dbOpenDynaset, clStrSql, dbReadOnly);
        if (m_pclActions->IsRecord()) {
            m_clActions.vRemoveAll();
            QString clStrChosen;
            for (int i = 0; m_pclActions->IsRecord(); m_pclActions->MoveNext(), ++i) {
                m_clActions.vSetAt(i, m_pclActions->m_lID, m_pclActions->m_clStrName);
                m_pclActionList->addItem(m_pclActions->m_clStrName);
                // The label's action is looked for by id, and its name is remembered, because the
                // line's place in the sorted list is not known here.
                if (m_pclActions->m_lID == lCodingId)
                    clStrChosen = m_pclActions->m_clStrName;
            }
            m_pclActionList->setEnabled(!m_fActionLocked);
            // An action the list does not show stays chosen: only the user's
            // pick of another action changes the label's binding.
            if (clStrChosen.isEmpty())
                m_pclActionList->setCurrentRow(-1);
            else
                vSelectLine(*m_pclActionList, clStrChosen);
        }
    } catch (const CException& clException) {
        // Otherwise the mark would stay set after a failure, and both selection handlers would
        // ignore the user from then on.
        m_fFillingLists = fWasFilling;
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Selektieren aller Codings einer Gruppe"), clException);
    }
    m_fFillingLists = fWasFilling;
}

void CTaglinkerView::OnSelChangeCategory()
{
    // Looking at another category changes nothing of the label.
    if (m_fFillingLists || !m_pclCategoryList->currentItem())
        return;
    const QString clStrLine = m_pclCategoryList->currentItem()->text();
    // For "(Alle)" this gives the id 0 under which vFillCategoryList entered it.
    const long lCategory = m_clCategories.lFindIdByText(clStrLine);
    try {
        if (clStrLine.compare(s_clStrAll, Qt::CaseInsensitive) != 0) {
            CDBCodingGroup clCategory(nullptr);
            clCategory.vInit(m_pclDaoDatabase, m_pclApplikationInterface);
            clCategory.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM CODINGGROUP WHERE (ID = %1)").arg(lCategory), dbReadOnly);
            vSetDescription(clCategory.IsRecord() ? clCategory.m_clStrDescription : QString());
            clCategory.Close();
            vFillActionList(lCategory, m_lCodingId);
        } else {
            vSetDescription(QStringLiteral("Diese Kategorie enthält alle Funktionen unabhängig von ihr Zugehörigkeit zu "
                                           "einer bestimmten Kategorie"));
            // Id 0 lifts only the category condition; the template's filter still applies, so the
            // list can be shorter than the table.
            vFillActionList(0, m_lCodingId);
        }
    } catch (const CException& clException) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Selektieren einer neuen CodingGroup fehlgeschlagen"), clException);
    }
}

void CTaglinkerView::OnSelChangeAction()
{
    // The signal also comes when a list is cleared or set to row -1, and then there is no current
    // item.
    if (m_fFillingLists || !m_pclActionList->currentItem())
        return;
    // Nothing is stored by the pick itself. The new binding lives in m_lCodingId until vApply
    // writes it, and vDiscard gets the old one back from the record.
    vSetModified(true);
    try {
        m_lCodingId = m_clActions.lFindIdByText(m_pclActionList->currentItem()->text());
        vShowAction(m_lCodingId);
        // The parameters belong to the action, so the rows are built anew for the one just picked.
        vFillPropertyList(m_lCodingId);
        m_pclActionList->setFocus();
    } catch (const CException& clException) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Selektieren eines neuen Codings fehlgeschlagen"), clException);
    }
}

void CTaglinkerView::OnActionHelp()
{
    const QString clStrAddress = cStrHelpAddress(m_pclApplikationInterface->cStrGetPortSuffix('H'), m_clStrHelpDir);
    if (!clStrAddress.isEmpty())
        CDBHelpServices::OpenHTMLHelp(clStrAddress, QStringLiteral("Aktionshilfe"), nullptr);
}

// Asks the table and not the action list, because the filter or the chosen category can hide an
// action that still exists. Id 0 means no action and is answered without a query.
bool CTaglinkerView::fActionExists(long lCodingId)
{
    return lCodingId != 0 &&
           !m_pclVariable->IsEmptyResult(QStringLiteral("ID = %1").arg(lCodingId), DBD_Coding);
}
