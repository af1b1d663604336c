/*
 * Edits the general data of the view's current action and stores each field as soon as its edit
 * loses the focus; there is no common save step. An event filter sends the lost focus to the
 * field's handler, which copies the controls into the members and writes the value through the
 * view's action row. Changing the name can also move the help folder, and changing the marker
 * rewrites the action's code. Groups are looked up by name or by ID, and both ways end in the same
 * step, which assigns the open group to the action.
 */
#include "Applikationen/Kestrum/Manager/Actiondesk/CTabDlgAllgemein.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CActiondeskView.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CHelpFolderMove.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CTabDlgBodyCode.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CVersionDateDlg.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/ReportedCommand.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CPathTools.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"
#include "Syntaxpane/CSyntaxpane.h"
#include "UiTools/CAutoScrollEdit.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString s_clStrMarkerExplanation = QStringLiteral(
    "Die von der Aktion benötigten Parameter werden im HTML-Code durch ihren Namen referenziert und in zwei "
    "Parameter-Markern eingeschlossen.\r\nSollten Sie die voreingestellten Parameter-Marker aus irgendeinem Grund als "
    "Klartext benötigen, so können Sie diese umdefinieren.\r\nHierbei sind nur solche Zeichenkombinationen als "
    "Parameter-Marker einstellbar, die innerhalb des Codeblocks eindeutig sind.");

// A maximum length of 0 leaves Qt's own default limit in place; the version edit uses this.
QLineEdit* pclMakeEdit(QWidget* pclParent, const char* pszId, int iMaxLength)
{
    auto* pclEdit = new QLineEdit(pclParent);
    pclEdit->setObjectName(QString::fromLatin1(pszId));
    if (iMaxLength > 0)
        pclEdit->setMaxLength(iMaxLength);
    return pclEdit;
}

// The buddy makes the "&" letter in the label's text a shortcut that puts the focus into the edit
// beside it.
QLabel* pclMakeLabel(const QString& clStrText, QWidget* pclBuddy, QWidget* pclParent)
{
    auto* pclLabel = new QLabel(clStrText, pclParent);
    pclLabel->setBuddy(pclBuddy);
    return pclLabel;
}

} // namespace

CTabDlgAllgemein::CTabDlgAllgemein(CActiondeskView* pclView, QWidget* pclParent) : QWidget(pclParent), m_pclView(pclView)
{
    setObjectName(QStringLiteral("Allgemein-Tab"));
    vBuildControls();
    vUpdateData(false);
    m_pclMarkerText->setText(s_clStrMarkerExplanation);
    // Just the edits with a handler in eventFilter are watched. The version edit is missing here
    // because it is read-only and changes through its button.
    for (QWidget* pclEdit : std::initializer_list<QWidget*>{m_pclEditName, m_pclEditDescription, m_pclEditMarker,
                                                           m_pclEditProducer, m_pclEditLegalContext})
        pclEdit->installEventFilter(this);
    // textActivated comes only from a choice by the user, so setting the combo box from
    // vApplyGroup does not start another selection. The handlers throw, and exceptions must not
    // run through Qt's event handling; that is why each is started by vRunReported.
    connect(m_pclCmbGroup, &QComboBox::textActivated, this,
            [this](const QString& clStrName) { vRunReported([this, clStrName] { vSelectGroupByName(clStrName); }); });
    connect(m_pclNewGroup, &QPushButton::clicked, this, [this] { vRunReported([this] { vOnNewGroup(); }); });
    connect(m_pclVersionDate, &QPushButton::clicked, this, [this] { vRunReported([this] { vOnVersionDate(); }); });
    vSubclassWindow(this);
}

void CTabDlgAllgemein::vBuildControls()
{
    auto* pclManagement = new QGroupBox(QStringLiteral("Verwaltung"), this);
    pclManagement->setObjectName(QStringLiteral("1024"));
    m_pclEditName = pclMakeEdit(pclManagement, "1028", 50);
    m_pclEditDescription = new CAutoScrollEdit(pclManagement);
    m_pclEditDescription->setObjectName(QStringLiteral("1030"));
    // Tab leaves the description instead of inserting a tab character, and leaving it is what
    // stores the text.
    m_pclEditDescription->setTabChangesFocus(true);
    m_pclCmbGroup = new QComboBox(pclManagement);
    m_pclCmbGroup->setObjectName(QStringLiteral("1031"));
    m_pclNewGroup = new QPushButton(QStringLiteral("&Neue Gruppe..."), pclManagement);
    m_pclNewGroup->setObjectName(QStringLiteral("1013"));
    m_pclEditProducer = pclMakeEdit(pclManagement, "1202", 255);
    m_pclEditVersion = pclMakeEdit(pclManagement, "1203", 0);
    m_pclEditVersion->setReadOnly(true);
    m_pclVersionDate = new QPushButton(QStringLiteral("&..."), pclManagement);
    m_pclVersionDate->setObjectName(QStringLiteral("1247"));
    auto* pclGrid = new QGridLayout(pclManagement);
    pclGrid->addWidget(pclMakeLabel(QStringLiteral("Ak&tionsname "), m_pclEditName, pclManagement), 0, 0);
    pclGrid->addWidget(m_pclEditName, 0, 1, 1, 2);
    pclGrid->addWidget(pclMakeLabel(QStringLiteral("Aktions&beschreibung"), m_pclEditDescription, pclManagement), 1, 0,
                       Qt::AlignTop);
    pclGrid->addWidget(m_pclEditDescription, 1, 1, 1, 2);
    pclGrid->addWidget(pclMakeLabel(QStringLiteral("&Gruppenzugehörigkeit"), m_pclCmbGroup, pclManagement), 2, 0);
    pclGrid->addWidget(m_pclCmbGroup, 2, 1);
    pclGrid->addWidget(m_pclNewGroup, 2, 2);
    pclGrid->addWidget(pclMakeLabel(QStringLiteral("Her&steller"), m_pclEditProducer, pclManagement), 3, 0);
    pclGrid->addWidget(m_pclEditProducer, 3, 1, 1, 2);
    pclGrid->addWidget(pclMakeLabel(QStringLiteral("&Versionsdatum (letzte funktionale Änderung)"), m_pclEditVersion, pclManagement),
                       4, 0);
    pclGrid->addWidget(m_pclEditVersion, 4, 1);
    pclGrid->addWidget(m_pclVersionDate, 4, 2);
    pclGrid->setColumnStretch(1, 1);
    // The description's row takes the spare height; the other rows keep theirs.
    pclGrid->setRowStretch(1, 1);

    auto* pclTemplates = new QGroupBox(QStringLiteral("Formatvorlagen"), this);
    pclTemplates->setObjectName(QStringLiteral("1026"));
    m_pclMarkerText = new QLabel(pclTemplates);
    m_pclMarkerText->setObjectName(QStringLiteral("1033"));
    m_pclMarkerText->setWordWrap(true);
    m_pclEditMarker = pclMakeEdit(pclTemplates, "1037", 2);
    // Room for four wide letters and a margin, though just two characters can be typed.
    m_pclEditMarker->setMaximumWidth(m_pclEditMarker->fontMetrics().horizontalAdvance(QStringLiteral("MMMM")) + 12);
    auto* pclMarkerGrid = new QGridLayout(pclTemplates);
    pclMarkerGrid->addWidget(m_pclMarkerText, 0, 0, 1, 3);
    pclMarkerGrid->addWidget(pclMakeLabel(QStringLiteral("Parameter-&Marker"), m_pclEditMarker, pclTemplates), 1, 0);
    pclMarkerGrid->addWidget(m_pclEditMarker, 1, 1);
    pclMarkerGrid->setColumnStretch(2, 1);

    auto* pclUses = new QGroupBox(QStringLiteral("&Einsatzmöglichkeiten"), this);
    auto* pclUsesText = new QLabel(
        QStringLiteral("Anhand dieser Liste von Vorlagen- erweiterungen (Fileextensions) wird festgelegt, für welche "
                       "Vorlagentypen diese Aktion einsetzbar ist. Die einzelnen Erweiterungen müssen mit Leerzeichen "
                       "getrennt werden."),
        pclUses);
    pclUsesText->setWordWrap(true);
    // Stored with a blank at each end: the column's 50 characters hold 48 typed ones.
    m_pclEditLegalContext = pclMakeEdit(pclUses, "1237", 48);
    auto* pclUsesLayout = new QVBoxLayout(pclUses);
    pclUsesLayout->addWidget(pclUsesText);
    pclUsesLayout->addWidget(m_pclEditLegalContext);

    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclManagement, 1);
    pclLayout->addWidget(pclTemplates);
    pclLayout->addWidget(pclUses);
}

// True copies the controls into the members, false the members into the controls. The version goes
// one way only, as it cannot be typed. The group is not part of this exchange: the combo box is
// set by vApplyGroup.
void CTabDlgAllgemein::vUpdateData(bool fSaveAndValidate)
{
    if (fSaveAndValidate) {
        m_clStrName = m_pclEditName->text();
        m_clStrDescription = m_pclEditDescription->toPlainText();
        m_clStrProducer = m_pclEditProducer->text();
        m_clStrParameterMarker = m_pclEditMarker->text();
        m_clStrLegalContext = m_pclEditLegalContext->text();
        return;
    }
    m_pclEditName->setText(m_clStrName);
    // setPlainText resets the cursor and the undo history, so it is called only if the text really
    // differs.
    if (m_pclEditDescription->toPlainText() != m_clStrDescription)
        m_pclEditDescription->setPlainText(m_clStrDescription);
    m_pclEditProducer->setText(m_clStrProducer);
    m_pclEditVersion->setText(m_clStrVersion);
    m_pclEditMarker->setText(m_clStrParameterMarker);
    m_pclEditLegalContext->setText(m_clStrLegalContext);
}

// Disabling the edit that has the focus takes the focus from it; eventFilter ignores that loss, so
// switching the controls off does not store anything.
void CTabDlgAllgemein::vEnableControls(bool fEnable)
{
    for (QWidget* pclControl : std::initializer_list<QWidget*>{m_pclCmbGroup, m_pclEditDescription, m_pclEditName, m_pclEditMarker,
                                                              m_pclEditProducer, m_pclEditVersion, m_pclVersionDate,
                                                              m_pclEditLegalContext, m_pclNewGroup})
        pclControl->setEnabled(fEnable);
}

// Only watches: the event goes on to the base class, so the edit still handles its own loss of
// focus. The cast to QWidget holds because the constructor installs the filter on widgets alone.
bool CTabDlgAllgemein::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    // A context menu of the edit is no end of the input.
    if (pclEvent->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(pclEvent)->reason() != Qt::PopupFocusReason
        && static_cast<QWidget*>(pclWatched)->isEnabled()) {
        if (pclWatched == m_pclEditName)
            vRunReported([this] { vOnKillFocusName(); });
        else if (pclWatched == m_pclEditDescription)
            vRunReported([this] { vOnKillFocusDescription(); });
        else if (pclWatched == m_pclEditMarker)
            vRunReported([this] { vOnKillFocusParameterMarker(); });
        else if (pclWatched == m_pclEditProducer)
            vRunReported([this] { vOnKillFocusProducer(); });
        else if (pclWatched == m_pclEditLegalContext)
            vRunReported([this] { vOnKillFocusLegalContext(); });
    }
    return QWidget::eventFilter(pclWatched, pclEvent);
}

// The column is given as a pointer to a member of CDBCoding, so one routine serves description,
// producer and legal context. The value is set between Edit and Update, and a failure of any of
// the three steps is wrapped in the caller's text. Nothing is compared with the stored value:
// leaving an unchanged edit writes it again.
void CTabDlgAllgemein::vWriteField(QString CDBCoding::*pclStrColumn, const QString& clStrValue, const QString& clStrError)
{
    try {
        CDBCoding& clCoding = m_pclView->m_clDBCoding;
        clCoding.Edit();
        clCoding.*pclStrColumn = clStrValue;
        clCoding.Update();
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(clStrError, e);
    }
}

void CTabDlgAllgemein::vOnKillFocusDescription()
{
    vUpdateData(true);
    vWriteField(&CDBCoding::m_clStrDescription, m_clStrDescription, QStringLiteral("Ändern der Aktionsbeschreibung fehlgeschlagen"));
}

void CTabDlgAllgemein::vOnKillFocusProducer()
{
    vUpdateData(true);
    vWriteField(&CDBCoding::m_clStrProducer, m_clStrProducer, QStringLiteral("Ändern des Herstellers fehlgeschlagen"));
}

void CTabDlgAllgemein::vOnKillFocusLegalContext()
{
    vUpdateData(true);
    // Typed "dot docx " is stored as " DOT DOCX ", so the first and the last extension also stand
    // between blanks. An empty input gives two blanks. The member and the edit keep the text as
    // typed.
    const QString clStrStored = (u' ' + m_clStrLegalContext.trimmed() + u' ').toUpper();
    vWriteField(&CDBCoding::m_clStrLegalContext, clStrStored, QStringLiteral("Ändern der Einsatzmöglichkeit fehlgeschlagen"));
}

// The name is trimmed, must not be empty and must not belong to another action. A taken name is
// not refused but changed until it is free, and only a name that then differs from the stored one
// is passed to vRename.
void CTabDlgAllgemein::vOnKillFocusName()
{
    try {
        CDBCoding& clCoding = m_pclView->m_clDBCoding;
        vUpdateData(true);
        m_clStrName = m_clStrName.trimmed();
        // Shows the trimmed name at once, also when it turns out to equal the stored one and
        // nothing is written.
        vUpdateData(false);
        if (m_clStrName.isEmpty()) {
            CInteraction::instance().iMessageBox(QStringLiteral("Der Name benötigt mindestens ein Zeichen."),
                                                 MB_OK | MB_ICONEXCLAMATION);
            // The action row has not been touched yet, so it still holds the valid name to go back
            // to.
            m_clStrName = clCoding.m_clStrName;
            vUpdateData(false);
            return;
        }
        // A record set of its own does the search, so the view's action stays on its row. The ID
        // condition leaves out the action itself, which would otherwise collide with its own
        // unchanged name.
        CDBCoding clOthers(nullptr);
        clOthers.vInit(m_pclView->m_pclDaoDatabase, m_pclView->m_pclApplikationInterface);
        // The name goes into the query as a value: no character of it can change the query.
        while (!clOthers.IsEmptyResult(QStringLiteral("Name = ? AND ID <> ?"), DBD_Coding,
                                       {COleVariant(m_clStrName), COleVariant(clCoding.m_lID)})) {
            // Changes the member in place; the next round of the loop tests the changed name, and
            // the edit shows each attempt.
            CDB::vIncrementName(m_clStrName);
            vUpdateData(false);
        }
        // This comparison heeds case, so "brief" to "Brief" counts as a rename and is stored.
        if (m_clStrName != clCoding.m_clStrName)
            vRename(m_clStrName);
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Ändern des Aktionsnamen fehlgeschlagen"), e);
    }
}

// Stores the new name and the folder name derived with it, then moves the folder. Expects a name
// already checked by vOnKillFocusName. If the move fails the action keeps its new name and only
// the folder entry goes back, so the row still points to the folder that exists.
void CTabDlgAllgemein::vRename(const QString& clStrNewName)
{
    CDBCoding& clCoding = m_pclView->m_clDBCoding;
    const QString clStrOldHelpDir = clCoding.m_clStrHelpDir;
    const bool fHasFolder = !clStrOldHelpDir.isEmpty();
    // An action without a help folder gets neither a new folder name nor a message; one whose
    // entry is a path keeps the entry and gets the message below.
    const bool fMovable = fHasFolder && fIsPlainHelpDir(clStrOldHelpDir);
    clCoding.Edit();
    clCoding.m_clStrName = clStrNewName;
    if (fMovable) {
        // The new name is already set and the old folder entry emptied before cStrHelpSubdir is
        // asked, so the old entry cannot be what it answers with.
        clCoding.m_clStrHelpDir.clear();
        clCoding.m_clStrHelpDir = clCoding.cStrHelpSubdir();
    }
    clCoding.Update();
    // The folder moves only once the row is stored; a failed move gives the row its old folder back.
    const QString clStrNewHelpDir = clCoding.m_clStrHelpDir;
    if (fHasFolder && !fMovable) {
        CInteraction::instance().iMessageBox(
            QStringLiteral("Der Hilfeordner liegt außerhalb von Hilfe/Aktionen und wird nicht verschoben."), MB_OK | MB_ICONEXCLAMATION);
    } else if (fMovable && clStrOldHelpDir.compare(clStrNewHelpDir, Qt::CaseInsensitive) != 0) {
        // Without an interface or its path handler, a temporary handler gives the help directory.
        // A change of case alone, such as "Brief" to "BRIEF", does not get here: on a file system
        // that ignores case the target would be the old folder itself, and vMoveHelpFolder refuses
        // an existing target.
        const CApplikationInterface* pclApplication = m_pclView->m_pclApplikationInterface;
        const QString clStrHelp = pclApplication && pclApplication->m_pclPathHandler
                                      ? pclApplication->m_pclPathHandler->cStrGetHelpDirectory()
                                      : CKestrumPathHandler().cStrGetHelpDirectory();
        try {
            vMoveHelpFolder(CPathTools::cStrAppendPath(clStrHelp, QStringLiteral("Aktionen")), clStrOldHelpDir, clStrNewHelpDir);
        } catch (const CPellmoorException& e) {
            // A second Edit and Update is needed because the row with the new folder name is
            // already stored. The error is reported here and not thrown on, so the caller sees the
            // rename as done and the changes are still sent.
            clCoding.Edit();
            clCoding.m_clStrHelpDir = clStrOldHelpDir;
            clCoding.Update();
            e.ReportError();
        }
    }
    if (m_pclView->m_pclApplikationInterface)
        m_pclView->m_pclApplikationInterface->vSendChanges();
}

// A new marker must have two characters and must not occur in the code yet. It is then stored, put
// in place of the old one throughout the code, and given to the editor. A refused marker is
// replaced by the old one in member and edit.
void CTabDlgAllgemein::vOnKillFocusParameterMarker()
{
    try {
        // The member still holds the marker in use; it must be saved before vUpdateData overwrites
        // it with the typed one. The old text is needed for the replacement and for going back.
        const QString clStrOld = m_clStrParameterMarker;
        vUpdateData(true);
        const QString clStrNew = m_clStrParameterMarker;
        if (clStrNew == clStrOld)
            return;
        CDBCoding& clCoding = m_pclView->m_clDBCoding;
        // The whole code is searched, markers included: with "%%x%%" in it, "x%" is refused
        // because it would appear at the end of the name, while "$%" is free and gives "$%x$%".
        QString clStrBody = clCoding.cStrGetCode();
        // The edit limits the input to two characters but also lets one or none through.
        if (clStrNew.size() != 2) {
            CInteraction::instance().iMessageBox(
                QStringLiteral("Der Parameter-Marker muss 2 Zeichen lang sein.\r\nDer Parameter-Marker wird auf den alten Wert zurückgesetzt."),
                MB_OK | MB_ICONHAND, QStringLiteral("Parameter-Markerlänge ungültig"));
        } else if (clStrBody.contains(clStrNew)) {
            CInteraction::instance().iMessageBox(
                QStringLiteral("Der neue Parameter-Marker kommt bereits im Code vor.\r\nDamit ist eine Eindeutigkeit der "
                               "Parameter-Marker nicht gewährleistet.\r\nDer Parameter-Marker wird auf den alten Wert zurückgesetzt."),
                MB_OK | MB_ICONEXCLAMATION, QStringLiteral("ParameterMarker nicht eingdeutig"));
        } else {
            clCoding.Edit();
            clCoding.m_clStrParameterMarker = clStrNew;
            clCoding.Update();
            // Occurrences side by side are replaced one after the other, none overlapping
            // ("%%x%%%%y%%" becomes "$%x$%$%y$%" for "$%").
            clStrBody.replace(clStrOld, clStrNew);
            CSyntaxpane& clEditor = m_pclView->pclTabBodyCode()->clEditor();
            // Editor and action row get the same converted text, and the editor learns the new
            // marker after it has the text that uses it.
            clEditor.SetText(clStrBody);
            clCoding.vSetCode(clStrBody, false);
            clEditor.SetParameterMarker(clStrNew);
            CInteraction::instance().iMessageBox(
                QStringLiteral("Die Parameter-Marker aller Parameter wurden durch den neuen Parameter-Marker ersetzt"),
                MB_OK | MB_ICONASTERISK, QStringLiteral("Parameter-Marker ersetzt"));
            // Leaves before the reset below, which is meant for the two refused cases.
            return;
        }
        m_clStrParameterMarker = clStrOld;
        vUpdateData(false);
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Ändern der Parameter-Marker fehlgeschlagen"), e);
    }
}

void CTabDlgAllgemein::vClearGroups()
{
    m_pclCmbGroup->clear();
}

// Inserts behind the last entry that is not greater, ignoring case; this relies on a list already
// in that order. With "Arzt", "Brief" and "Rechnung", the name "Post" goes to row 2. Equal names
// are not filtered out here.
void CTabDlgAllgemein::vAddGroupName(const QString& clStrName)
{
    int iRow = 0;
    while (iRow < m_pclCmbGroup->count() && QString::compare(m_pclCmbGroup->itemText(iRow), clStrName, Qt::CaseInsensitive) <= 0)
        ++iRow;
    // The first item put into an empty combo box becomes the current one by itself; the blocker
    // keeps that from being signalled as a change.
    const QSignalBlocker clBlocker(m_pclCmbGroup);
    m_pclCmbGroup->insertItem(iRow, clStrName);
}

// Opens the view's group record set on the chosen name and leaves the rest to vApplyGroup, which
// closes it again.
void CTabDlgAllgemein::vSelectGroupByName(const QString& clStrName)
{
    try {
        CDBCodingGroup& clGroup = m_pclView->m_clDBCodingGroup;
        // The record set belongs to the view and may still be open from another use, so it is
        // closed before the new query.
        if (clGroup.IsOpen())
            clGroup.Close();
        clGroup.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM CODINGGROUP WHERE Name = %1").arg(cStrSqlTextLiteral(clStrName)),
                     dbReadOnly);
        vApplyGroup();
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Selektieren der Aktionsgruppe \"%1\"fehlgeschlagen").arg(clStrName), e);
    }
}

// Unlike the selection by name, this one can meet a group the combo box does not list yet, for
// example one just made by vOnNewGroup.
void CTabDlgAllgemein::vSelectGroupById(long lGroupId)
{
    try {
        CDBCodingGroup& clGroup = m_pclView->m_clDBCodingGroup;
        if (clGroup.IsOpen())
            clGroup.Close();
        clGroup.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM CODINGGROUP WHERE (ID = %1)").arg(lGroupId), dbReadOnly);
        // The name has to be in the list before vApplyGroup looks it up there, or no entry would
        // be selected.
        if (!clGroup.IsEmpty() && m_pclCmbGroup->findText(clGroup.m_clStrName, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            vAddGroupName(clGroup.m_clStrName);
        vApplyGroup();
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Selektieren der CodingGroup #%1 fehlgeschlagen").arg(lGroupId), e);
    }
}

// Expects the view's group record set to be open and closes it on success and on failure. An empty
// result only clears the selection; the action keeps its group ID. The changes are sent in both
// cases.
void CTabDlgAllgemein::vApplyGroup()
{
    CDBCodingGroup& clGroup = m_pclView->m_clDBCodingGroup;
    try {
        const QSignalBlocker clBlocker(m_pclCmbGroup);
        if (clGroup.IsEmpty()) {
            // The action's group does not exist (the placeholder action has none).
            m_pclCmbGroup->setCurrentIndex(-1);
        } else {
            m_pclCmbGroup->setCurrentIndex(m_pclCmbGroup->findText(clGroup.m_clStrName, Qt::MatchExactly | Qt::MatchCaseSensitive));
            CDBCoding& clCoding = m_pclView->m_clDBCoding;
            // Selecting the group the action already has writes nothing, so showing an action does
            // not change its row.
            if (clCoding.m_lCodingGroupId != clGroup.m_lID) {
                clCoding.Edit();
                clCoding.m_lCodingGroupId = clGroup.m_lID;
                clCoding.Update();
                vUpdateData(false);
            }
        }
        // Closed only now, after name and ID of the group have been used.
        clGroup.Close();
        if (m_pclView->m_pclApplikationInterface)
            m_pclView->m_pclApplikationInterface->vSendChanges();
    } catch (const CException& e) {
        // The failure may have come before or after the Close above, so the state is asked first.
        if (clGroup.IsOpen())
            clGroup.Close();
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Selektieren einer Aktionsgruppe"), e);
    }
}

// Creates a group and assigns it to the current action. The mark in the view is taken back if no
// group came about or something failed; after a success it stays set for the notification it is
// meant for.
void CTabDlgAllgemein::vOnNewGroup()
{
    // The group's creation notifies the navigation, whose answer must not reload the action.
    m_pclView->m_fIgnoreNextNotify = true;
    try {
        const long lGroupId = m_pclView->m_clDBCodingGroup.lNew(static_cast<QObject*>(this));
        // An ID of 0 or less means that no group was created, so the action's group stays as it
        // is.
        if (lGroupId > 0)
            vSelectGroupById(lGroupId);
        else
            m_pclView->m_fIgnoreNextNotify = false;
    } catch (...) {
        m_pclView->m_fIgnoreNextNotify = false;
        // The focus returns to the button on the error path too, before the exception goes on to
        // vRunReported.
        m_pclNewGroup->setFocus();
        throw;
    }
    m_pclNewGroup->setFocus();
}

// Changes the version date through a dialog that starts with the stored date. After a cancel the
// row is left alone, but the controls are still refreshed and the changes sent.
void CTabDlgAllgemein::vOnVersionDate()
{
    CDBCoding& clCoding = m_pclView->m_clDBCoding;
    CVersionDateDlg clDialog(clCoding.m_clVersion, this);
    if (clDialog.DoModal() == QDialog::Accepted) {
        clCoding.Edit();
        clCoding.m_clVersion = clDialog.clGetDate();
        clCoding.Update();
        // The text shown is made by the row from the new date, so the edit has the row's own
        // format; the member must be set before vUpdateData shows it.
        m_clStrVersion = clCoding.cStrVersion();
    }
    vUpdateData(false);
    if (m_pclView->m_pclApplikationInterface)
        m_pclView->m_pclApplikationInterface->vSendChanges();
}
