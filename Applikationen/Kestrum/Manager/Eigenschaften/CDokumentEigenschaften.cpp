/*
 * Shows the properties of one document on a page and writes changed ones back to its database
 * record. vPreInit fills the combos, vSetDialogParameter takes the record info, and
 * vShowAktDokument loads the controls. The change handlers compare a control with the stored
 * column and keep one bit per field in m_iChangeMask, from which vCheckStatus sets the Apply and
 * Restore buttons. vClickUebernehmen writes the marked fields. The document recordset is shared,
 * so fPositionDocument has to come before columns are read or edited. Creating, editing and
 * deleting groups changes the database at once, outside the mask.
 */
#include "Applikationen/Kestrum/Manager/Eigenschaften/CDokumentEigenschaften.h"

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerCommand.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBDocumentGroup/CDBDocumentGroup.h"
#include "Applikationen/Kestrum/Manager/Eigenschaften/CEigenschaftenGuard.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "BasicTools/CInteraction.h"
#include "Exception/CKestrumException.h"
#include "Exception/CheckReport.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/CListCtrlManager.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// The most characters the title and keyword edits accept.
constexpr int s_iTextLimit = 255;
// The width of the DOCUMENT column Author.
constexpr int s_iAuthorLimit = 50;
// The two state values vCheckStatus compares with the toolbar's current state and passes on to
// change it.
constexpr int s_iButtonsEnabled = 2;
constexpr int s_iButtonsDisabled = 3;

// An emptied text is stored as Null, as the record's bound text members are:
// the document's text columns take no text of length zero.
COleVariant clTextValue(const QString& clStrText)
{
    return clStrText.isEmpty() ? COleVariant::Null() : COleVariant(clStrText);
}

// pszName is the text shown in the combo, pszCode the value stored in the Language column.
struct CLanguage {
    const char* pszName;
    const char* pszCode;
};

// The position here becomes the item data of the combo entry, so the display order is free to
// differ. The names hold umlauts and are read as UTF-8, the codes as Latin-1.
constexpr CLanguage s_aclLanguages[] = {
    {"dänisch (da)", "da"},       {"deutsch (de)", "de"},    {"finnisch (fi)", "fi"},        {"französisch (fr)", "fr"},
    {"griechisch (el)", "el"},    {"italienisch (it)", "it"}, {"irrisch (ga)", "ga"},         {"niederländisch (nl)", "nl"},
    {"spanisch (es)", "es"},      {"englisch en)", "en"},     {"portugisisch (pt)", "pt"},
};

QLineEdit* pclLimitedEdit(QWidget* pclParent, const char* pszId, int iLimit)
{
    auto* pclEdit = pclNamed(new QLineEdit(pclParent), pszId);
    pclEdit->setMaxLength(iLimit);
    return pclEdit;
}

// The keywords of the column: split at every ",", empty parts skipped, the
// others as they stand.
QStringList clStrAryKeywordsOf(const QString& clStrKeywords)
{
    return clStrKeywords.split(u',', Qt::SkipEmptyParts);
}

// A row as it is stored: without blanks around it and without a leading or trailing ",".
QString cStrStoredKeyword(const QString& clStrRow)
{
    // The outer blanks have to go first, otherwise a comma behind a blank would not be seen at the
    // start or end. One comma is taken off per side; commas within the text stay and are dealt
    // with in vClickUebernehmen.
    QString clStrKeyword = clStrRow.trimmed();
    if (clStrKeyword.startsWith(u','))
        clStrKeyword.remove(0, 1);
    if (clStrKeyword.endsWith(u','))
        clStrKeyword.chop(1);
    // The blanks inside the commas go as well: " a ," is stored as "a".
    return clStrKeyword.trimmed();
}

// Sorts by the shown text. Combo indexes are no longer valid afterwards, so callers find their
// entry again by its data with iFindData.
void vSortCombo(QComboBox* pclCombo)
{
    pclCombo->model()->sort(0);
}

// Searches with the same qlonglong type the items are stored with. Without a match the result is
// -1, and setCurrentIndex(-1) then leaves the combo without a selection.
int iFindData(QComboBox* pclCombo, long lData)
{
    return pclCombo->findData(QVariant::fromValue(static_cast<qlonglong>(lData)));
}

} // namespace

CDokumentEigenschaften::CDokumentEigenschaften(QWidget* pclParent, const CEigenschaftenFonts& clFonts)
    : CEigenschaftenDialogBasis(pclParent, clFonts)
{
    auto* pclLayout = new QGridLayout(this);
    pclLayout->addWidget(pclMakeCaption(), 0, 0, 1, 4);
    m_pclTitle = pclLimitedEdit(this, "1211", s_iTextLimit);
    m_pclAuthor = pclLimitedEdit(this, "1213", s_iAuthorLimit);
    m_pclLanguage = pclNamed(new QComboBox(this), "1215");
    m_pclDescription = pclNamed(new QPlainTextEdit(this), "1212");
    int iRow = 1;
    // Puts a label and its field into the next free row. The buddy makes the "&" shortcut of the
    // label move the focus to the field.
    const auto vAddField = [&](const QString& clStrLabel, QWidget* pclField) {
        auto* pclLabel = new QLabel(clStrLabel, this);
        pclLabel->setBuddy(pclField);
        pclLayout->addWidget(pclLabel, iRow, 0);
        pclLayout->addWidget(pclField, iRow++, 1, 1, 3);
    };
    vAddField(QStringLiteral("&Titel :"), m_pclTitle);
    vAddField(QStringLiteral("A&utor :"), m_pclAuthor);
    vAddField(QStringLiteral("&Sprache :"), m_pclLanguage);
    vAddField(QStringLiteral("&Beschreibung :"), m_pclDescription);

    auto* pclGroupBox = new QGroupBox(QStringLiteral("&Gruppe:"), this);
    auto* pclGroupLayout = new QGridLayout(pclGroupBox);
    m_pclGroup = pclNamed(new QComboBox(pclGroupBox), "1217");
    m_pclGroupDelete = pclNamed(new QPushButton(QStringLiteral("&Löschen"), pclGroupBox), "1229");
    m_pclGroupEdit = pclNamed(new QPushButton(QStringLiteral("Bearbe&iten..."), pclGroupBox), "1230");
    m_pclGroupNew = pclNamed(new QPushButton(QStringLiteral("&Neu..."), pclGroupBox), "1218");
    pclGroupLayout->addWidget(m_pclGroup, 0, 0, 1, 3);
    pclGroupLayout->addWidget(m_pclGroupDelete, 1, 0);
    pclGroupLayout->addWidget(m_pclGroupEdit, 1, 1);
    pclGroupLayout->addWidget(m_pclGroupNew, 1, 2);
    pclLayout->addWidget(pclGroupBox, iRow, 0, 1, 2);

    auto* pclKeywordBox = new QGroupBox(QStringLiteral("Schlüsselwörter &verwalten :"), this);
    auto* pclKeywordLayout = new QGridLayout(pclKeywordBox);
    m_pclKeyword = pclLimitedEdit(pclKeywordBox, "1223", s_iTextLimit);
    m_pclKeywordChange = pclNamed(new QPushButton(QStringLiteral("&Ändern"), pclKeywordBox), "1225");
    m_pclKeywordAdd = pclNamed(new QPushButton(QStringLiteral("Hin&zufügen"), pclKeywordBox), "1226");
    m_pclKeywords = pclNamed(new CListCtrlManager(pclKeywordBox), "1222");
    m_pclKeywords->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pclKeywordRemove = pclNamed(new QPushButton(QStringLiteral("Ent&fernen"), pclKeywordBox), "1221");
    m_pclUp = pclNamed(new QToolButton(pclKeywordBox), "1219");
    m_pclUp->setArrowType(Qt::UpArrow);
    m_pclUp->setEnabled(false);
    m_pclDown = pclNamed(new QToolButton(pclKeywordBox), "1224");
    m_pclDown->setArrowType(Qt::DownArrow);
    m_pclDown->setEnabled(false);
    pclKeywordLayout->addWidget(m_pclKeyword, 0, 0, 1, 2);
    pclKeywordLayout->addWidget(m_pclKeywordChange, 0, 2);
    pclKeywordLayout->addWidget(m_pclKeywordAdd, 0, 3);
    pclKeywordLayout->addWidget(m_pclKeywords, 1, 0, 3, 3);
    pclKeywordLayout->addWidget(m_pclKeywordRemove, 1, 3);
    pclKeywordLayout->addWidget(m_pclUp, 2, 3);
    pclKeywordLayout->addWidget(m_pclDown, 3, 3);
    // The four fields fill rows 1 to 4, so the group box and this box both start in row 5. This
    // one spans rows 5 and 6 on the right, which leaves row 6 on the left for the usage text; the
    // file label follows in row 7 and the list in row 8.
    pclLayout->addWidget(pclKeywordBox, iRow++, 2, 2, 2);

    m_pclUsage = pclNamed(new QPlainTextEdit(this), "1007");
    m_pclUsage->setReadOnly(true);
    pclLayout->addWidget(m_pclUsage, iRow++, 0, 1, 2);
    pclLayout->addWidget(new QLabel(QStringLiteral("Dateieigenschaften:"), this), iRow++, 0, 1, 4);
    m_pclFileList = pclNamed(new CListCtrlManager(this), "1228");
    m_pclFileList->setEnabled(false);
    m_pclFileList->setMaximumHeight(m_pclFileList->fontMetrics().height() * 4);
    m_pclFileList->vSetAutoColumnWidth(true);
    m_pclFileList->vSetSortable(false);
    pclLayout->addWidget(m_pclFileList, iRow, 0, 1, 4);

    // Turns a member function without arguments into a slot that runs through
    // vRunEigenschaftenGuarded. fnHandler is captured by value because the slot outlives this
    // constructor.
    const auto fnGuarded = [this](auto fnHandler) { return [this, fnHandler] { vRunEigenschaftenGuarded([&] { (this->*fnHandler)(); }); }; };
    connect(m_pclGroupNew, &QPushButton::clicked, this, fnGuarded(&CDokumentEigenschaften::OnBTGroup));
    connect(m_pclGroupEdit, &QPushButton::clicked, this, fnGuarded(&CDokumentEigenschaften::OnGruppeAendern));
    connect(m_pclGroupDelete, &QPushButton::clicked, this, fnGuarded(&CDokumentEigenschaften::OnGruppeLoeschen));
    // The signal activated comes only from a choice by the user. Code that changes the group
    // itself therefore has to call OnSelchangeCBGroup, as OnBTGroup and OnGruppeLoeschen do.
    connect(m_pclGroup, &QComboBox::activated, this, fnGuarded(&CDokumentEigenschaften::OnSelchangeCBGroup));
    connect(m_pclLanguage, &QComboBox::activated, this, fnGuarded(&CDokumentEigenschaften::OnSelchangeCBLanguage));
    // In contrast to textEdited, textChanged also fires when code sets the text, which is why
    // vShowAktDokument blocks the signals of these edits while loading.
    connect(m_pclTitle, &QLineEdit::textChanged, this, [this] { vOnTextChanged(m_pclTitle, "Title", CHANGED_TITLE); });
    connect(m_pclAuthor, &QLineEdit::textChanged, this, [this] { vOnTextChanged(m_pclAuthor, "Author", CHANGED_AUTHOR); });
    connect(m_pclDescription, &QPlainTextEdit::textChanged, this, fnGuarded(&CDokumentEigenschaften::OnChangeEDDiscription));
    // HTML documents keep their keywords in upper case, so typed text is converted on the spot.
    // The setText call does not fire textEdited again, so the handler does not call itself.
    connect(m_pclKeyword, &QLineEdit::textEdited, this, [this](const QString& clStrText) {
        if (m_fUpperCaseKeywords && clStrText != clStrText.toUpper()) {
            // setText moves the cursor to the end; without putting it back, typing in the middle
            // of a word would jump there after the first letter.
            const int iCursor = m_pclKeyword->cursorPosition();
            m_pclKeyword->setText(clStrText.toUpper());
            m_pclKeyword->setCursorPosition(iCursor);
        }
        vCheckKeyWords();
    });
    // The return key obeys the same conditions as the Add button, which vCheckKeyWords keeps up to
    // date.
    connect(m_pclKeyword, &QLineEdit::returnPressed, this, [this] {
        if (m_pclKeywordAdd->isEnabled())
            vRunEigenschaftenGuarded([this] { OnHinzufuegen(); });
    });
    connect(m_pclKeywordAdd, &QPushButton::clicked, this, fnGuarded(&CDokumentEigenschaften::OnHinzufuegen));
    connect(m_pclKeywordChange, &QPushButton::clicked, this, fnGuarded(&CDokumentEigenschaften::OnAendern));
    connect(m_pclKeywordRemove, &QPushButton::clicked, this, fnGuarded(&CDokumentEigenschaften::OnEntfernen));
    connect(m_pclUp, &QToolButton::clicked, this, [this] { vMoveItemEntry(true); });
    connect(m_pclDown, &QToolButton::clicked, this, [this] { vMoveItemEntry(false); });
    // A single selected row is copied into the edit, ready to be changed. With several rows or
    // none the edit keeps its text. Setting the text does not fire textEdited, so vCheckKeyWords
    // has to be called here.
    connect(m_pclKeywords, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<int> aiRows = aiGetSelectedRows();
        if (aiRows.size() == 1)
            m_pclKeyword->setText(clStrAryKeywordRows().value(aiRows.first()));
        vCheckKeyWords();
    });
}

// Hands out the recordset held by m_pclAllPresentationsHandling, not a copy. Whoever moves it
// moves it for its other users too, so its current row may not be taken for granted.
CDB& CDokumentEigenschaften::clDocument() const
{
    return *m_pclAllPresentationsHandling->m_clDBDocument;
}

// Moves the shared recordset to the document of this page. It gives false when no record info is
// held or the id is not found; callers must not read or edit columns then.
bool CDokumentEigenschaften::fPositionDocument() const
{
    return m_pclInfo && clDocument().FindFirstValue(QStringLiteral("ID"), m_pclInfo->lRecordId);
}

// Reads the current row, so fPositionDocument has to come first. Null becomes 0, the same value
// lSelectedGroupId gives without a selection.
long CDokumentEigenschaften::lGroupColumn() const
{
    const COleVariant clValue = clDocument().GetFieldValue(QStringLiteral("DocumentGroupId"));
    return clValue.IsNull() ? 0 : static_cast<long>(clValue.dGetDouble());
}

// Null comes back as an empty text. As Qt treats null and empty strings as equal, an empty edit
// over a Null column does not count as a change.
QString CDokumentEigenschaften::cStrColumn(const char* pszColumn) const
{
    const COleVariant clValue = clDocument().GetFieldValue(QString::fromLatin1(pszColumn));
    return clValue.IsNull() ? QString() : clValue.cStrGetText();
}

void CDokumentEigenschaften::vPreInit()
{
    // Made now when missing, so that the list offers the group documents fall back to.
    clDocument().lGetDefaultDocumentGroupId();
    {
        const QSignalBlocker clQuiet(m_pclGroup);
        m_pclGroup->clear();
        CDaoRecordset clGroups(m_pclDaoDatabase);
        clGroups.Open(dbOpenSnapshot, QStringLiteral("SELECT ID, Name FROM DOCUMENTGROUP"));
        // The field numbers follow the SELECT: 0 is the ID kept as item data, 1 the Name shown.
        for (; !clGroups.IsEOF(); clGroups.MoveNext())
            m_pclGroup->addItem(clGroups.GetFieldValue(1).cStrGetText(),
                                QVariant::fromValue(static_cast<qlonglong>(clGroups.GetFieldValue(0).dGetDouble())));
        vSortCombo(m_pclGroup);
    }
    // The code list has to be empty before the loop, since vAddLanguage takes its current size as
    // the item data of the next entry.
    m_clStrAryLanguageNames.clear();
    m_clStrAryLanguageCodes.clear();
    m_pclLanguage->clear();
    for (const CLanguage& clLanguage : s_aclLanguages)
        vAddLanguage(QString::fromUtf8(clLanguage.pszName), QString::fromLatin1(clLanguage.pszCode));
    m_pclKeywords->vSetAutoColumnWidth(true);
    m_pclKeywords->vSetColumns({QStringLiteral("verwendete Schlüsselwörter")});
}

// Names and codes grow in step, and the item data is the index into both. The eleven fixed
// languages get 0 to 10, the first unknown one 11. Sorting moves the combo entries, but the data
// still leads to the right code.
void CDokumentEigenschaften::vAddLanguage(const QString& clStrName, const QString& clStrCode)
{
    const QSignalBlocker clQuiet(m_pclLanguage);
    m_pclLanguage->addItem(clStrName, QVariant::fromValue(static_cast<qlonglong>(m_clStrAryLanguageCodes.size())));
    m_clStrAryLanguageNames.append(clStrName);
    m_clStrAryLanguageCodes.append(clStrCode);
    vSortCombo(m_pclLanguage);
}

// Goes from the code to its list index and from there to the sorted combo position. A code that is
// not listed gives -1 twice and leaves nothing selected.
void CDokumentEigenschaften::vSelectLanguage(const QString& clStrCode)
{
    const QSignalBlocker clQuiet(m_pclLanguage);
    m_pclLanguage->setCurrentIndex(iFindData(m_pclLanguage, m_clStrAryLanguageCodes.indexOf(clStrCode)));
}

// Takes over a new document. If the record info is too short or of another kind, the page keeps
// its former state, because both checks come before anything is changed.
void CDokumentEigenschaften::vSetDialogParameter(CVarDatumArray* pclRecordInfo)
{
    if (!KESTRUM_CHECK(pclRecordInfo->GetSize () >= 2)
        || !KESTRUM_CHECK(RIT_DocumentInfo == (EN_RecordInfoType)lInfoKind(pclRecordInfo)))
        return;
    m_iChangeMask = 0;
    m_fRestoreAllowed = true;
    m_pclInfo = pclTakeInfo<CRecordInfoItem>(pclRecordInfo);
    if (!m_pclInfo || !fPositionDocument()) {
        vShowNoInfo();
        return;
    }
    // The generator needs a language: a document without one gets German at once.
    if (cStrColumn("Language").isEmpty()) {
        CDB& clRecord = clDocument();
        clRecord.Edit();
        clRecord.SetFieldValue(QStringLiteral("Language"), COleVariant(QStringLiteral("de")));
        clRecord.Update();
    }
    const QString clStrCode = cStrColumn("Language");
    // Has to happen before vShowAktDokument, whose vSelectLanguage could not find the code
    // otherwise. The added entry remains in the combo for later documents until vPreInit fills it
    // anew.
    if (!m_clStrAryLanguageCodes.contains(clStrCode))
        vAddLanguage(QStringLiteral("Unbekannte Sprache (") + clStrCode + u')', clStrCode);
    vShowAktDokument();
}

// Loads the controls from the database, for a new document as well as for Restore. Without the
// record the controls stay as they are. The change mask is not touched directly here; the callers
// reset it.
void CDokumentEigenschaften::vShowAktDokument()
{
    if (!fPositionDocument())
        return;
    // While the controls are filled, their change handlers must stay quiet; otherwise they would
    // position the record and update the toolbar for each field set.
    const QSignalBlocker clQuietTitle(m_pclTitle);
    const QSignalBlocker clQuietAuthor(m_pclAuthor);
    const QSignalBlocker clQuietDescription(m_pclDescription);
    const QSignalBlocker clQuietKeywords(m_pclKeywords);
    if (!m_pclInfo->clStrCaption.isEmpty())
        vSetCaption(m_pclInfo->clStrCaption);
    {
        const QSignalBlocker clQuiet(m_pclGroup);
        m_pclGroup->setCurrentIndex(iFindData(m_pclGroup, lGroupColumn()));
    }
    vEnableGroupButtons();
    m_pclAuthor->setText(cStrColumn("Author"));
    m_pclDescription->setPlainText(cStrColumn("Description"));
    m_pclTitle->setText(cStrColumn("Title"));
    vSelectLanguage(cStrColumn("Language"));
    // The file list takes a list of paths, so the single path of this document is wrapped into
    // one.
    CRecordListInfo clFile;
    clFile.aclStrPaths.append(m_pclInfo->clStrPath);
    m_clFileFiller.vFillList(*m_pclFileList, &clFile);
    m_pclUsage->setPlainText(m_pclInfo->clStrText);
    m_pclKeywords->vDeleteAllEntries();
    m_pclKeyword->clear();
    // The rows and the stored keywords are emptied together. For a document that is not HTML both
    // stay empty, so vCheckKeyWords finds no difference when it runs after saving.
    m_clStrAryKeywords.clear();
    // The HTML test belongs to CDBDocument, while clDocument gives the base type. If the cast
    // fails, the document counts as not HTML and its keywords cannot be edited.
    auto* pclDocument = dynamic_cast<CDBDocument*>(&clDocument());
    const bool fHtml = pclDocument && pclDocument->fIsHtmlConform();
    // Besides the upper case, this flag tells vCheckKeyWords whether the keyword controls may be
    // enabled at all.
    m_fUpperCaseKeywords = fHtml;
    for (QWidget* pclKeywordControl : std::initializer_list<QWidget*>{m_pclKeywords, m_pclKeyword, m_pclKeywordAdd, m_pclKeywordChange,
                                                                      m_pclKeywordRemove, m_pclUp, m_pclDown})
        pclKeywordControl->setEnabled(fHtml);
    if (fHtml) {
        vFill_LB_Schluesselwoerter();
        // The signals of the list are still blocked, so the first row is selected without being
        // copied into the edit, which stays empty.
        if (!m_clStrAryKeywords.isEmpty())
            m_pclKeywords->fSelectFirst();
        m_pclKeywords->vFitColumns();
        vCheckKeyWords();
    } else {
        m_pclKeyword->setText(QStringLiteral("Nur bei HTML-basierten Dokumenten verfügbar."));
    }
}

// m_clStrAryKeywords holds the keywords as stored and is what vCheckKeyWords compares the rows
// with. Editing the rows leaves it alone until they are saved.
void CDokumentEigenschaften::vFill_LB_Schluesselwoerter()
{
    m_clStrAryKeywords = clStrAryKeywordsOf(cStrColumn("Keywords"));
    vSetKeywordRows(m_clStrAryKeywords, {});
}

QStringList CDokumentEigenschaften::clStrAryKeywordRows() const
{
    QStringList clStrAryRows;
    m_pclKeywords->vGetAllEntries(nullptr, {&clStrAryRows});
    return clStrAryRows;
}

// Replaces the whole list and then selects the given rows. The ids are simply the row numbers,
// counted anew from 0. The selection signal is blocked, so the keyword edit keeps its text, and
// callers that change the rows have to call vCheckKeyWords themselves.
void CDokumentEigenschaften::vSetKeywordRows(const QStringList& clStrAryRows, const QList<int>& aiSelected)
{
    const QSignalBlocker clQuiet(m_pclKeywords);
    QList<qint64> aiIds;
    for (qsizetype i = 0; i < clStrAryRows.size(); ++i)
        aiIds.append(i);
    m_pclKeywords->vSetListEntries(&aiIds, false, {clStrAryRows});
    m_pclKeywords->vClearSelection();
    m_pclKeywords->vSelectItems(aiSelected);
}

// Goes through the rows from top to bottom, so the result is ascending whatever the order of the
// clicks. The keyword handlers rely on this when they use first() and last() as the topmost and
// lowest row.
QList<int> CDokumentEigenschaften::aiGetSelectedRows() const
{
    QList<int> aiRows;
    for (int i = 0; i < m_pclKeywords->topLevelItemCount(); ++i)
        if (m_pclKeywords->topLevelItem(i)->isSelected())
            aiRows.append(i);
    return aiRows;
}

// Sets or clears one flag and leaves the others alone. Since it also clears, a field set back to
// its stored value no longer counts as changed.
void CDokumentEigenschaften::vSetBit(int iBit, bool fSet)
{
    m_iChangeMask = fSet ? (m_iChangeMask | iBit) : (m_iChangeMask & ~iBit);
}

// Without a selected entry the data is invalid and the result 0.
long CDokumentEigenschaften::lSelectedGroupId() const
{
    return static_cast<long>(m_pclGroup->currentData().toLongLong());
}

// The default group can be neither deleted nor edited, because documents of deleted groups are
// moved to it.
void CDokumentEigenschaften::vEnableGroupButtons()
{
    const bool fDefault = lSelectedGroupId() == clDocument().lGetDefaultDocumentGroupId();
    m_pclGroupDelete->setEnabled(!fDefault);
    m_pclGroupEdit->setEnabled(!fDefault);
}

// Runs after a choice by the user and after code has changed the selection. The choice is only
// marked here; the document gets its group in vClickUebernehmen.
void CDokumentEigenschaften::OnSelchangeCBGroup()
{
    if (!fPositionDocument())
        return;
    vSetBit(CHANGED_GROUP, lSelectedGroupId() != lGroupColumn());
    vEnableGroupButtons();
    vCheckStatus();
}

void CDokumentEigenschaften::OnSelchangeCBLanguage()
{
    if (!fPositionDocument())
        return;
    // The item data, not the combo index, leads to the code. value() gives an empty text for an
    // index outside the list instead of failing.
    const QString clStrCode = m_clStrAryLanguageCodes.value(static_cast<int>(m_pclLanguage->currentData().toLongLong()));
    vSetBit(CHANGED_LANGUAGE, clStrCode != cStrColumn("Language"));
    vCheckStatus();
}

// Shared by title and author, which differ only in edit, column and bit. Its arguments keep it
// from going through fnGuarded, so it brings the guard itself.
void CDokumentEigenschaften::vOnTextChanged(QLineEdit* pclEdit, const char* pszColumn, int iBit)
{
    vRunEigenschaftenGuarded([&] {
        if (!fPositionDocument())
            return;
        vSetBit(iBit, pclEdit->text() != cStrColumn(pszColumn));
        vCheckStatus();
    });
}

void CDokumentEigenschaften::OnChangeEDDiscription()
{
    if (!fPositionDocument())
        return;
    vSetBit(CHANGED_DESCRIPTION, m_pclDescription->toPlainText() != cStrColumn("Description"));
    vCheckStatus();
}

// Derives the state of the keyword controls and the keyword bit from the rows, the selection and
// the edit. It has to run after every change to one of these, and it ends by updating the toolbar.
void CDokumentEigenschaften::vCheckKeyWords()
{
    const QList<int> aiSelected = aiGetSelectedRows();
    const QStringList clStrAryRows = clStrAryKeywordRows();
    const bool fEnabled = m_fUpperCaseKeywords;
    m_pclKeywordRemove->setEnabled(fEnabled && !aiSelected.isEmpty());
    // Moving needs exactly one selected row and at least two rows. With three rows and the first
    // selected, Up is off and Down is on.
    const bool fOneOfMany = fEnabled && aiSelected.size() == 1 && clStrAryRows.size() > 1;
    m_pclUp->setEnabled(fOneOfMany && aiSelected.first() > 0);
    m_pclDown->setEnabled(fOneOfMany && aiSelected.first() < clStrAryRows.size() - 1);
    m_pclKeywords->setEnabled(fEnabled && !clStrAryRows.isEmpty());
    // The comparison includes order and case, so moving a row counts as a change and moving it
    // back clears the bit.
    vSetBit(CHANGED_KEYWORDS, clStrAryRows != m_clStrAryKeywords);
    const QString clStrText = m_pclKeyword->text();
    // Adding ignores case, changing does not: with a row "Abc" the text "ABC" cannot be added as a
    // second row, but it can replace the selected one.
    m_pclKeywordAdd->setEnabled(fEnabled && !clStrText.isEmpty() && !clStrAryRows.contains(clStrText, Qt::CaseInsensitive));
    m_pclKeywordChange->setEnabled(fEnabled && !clStrText.isEmpty() && aiSelected.size() == 1 &&
                                   !clStrAryRows.contains(clStrText, Qt::CaseSensitive));
    if (m_pclKeywordAdd->hasFocus() || m_pclKeywordChange->hasFocus())
        m_pclKeyword->setFocus();
    vCheckStatus();
}

void CDokumentEigenschaften::OnHinzufuegen()
{
    QStringList clStrAryRows = clStrAryKeywordRows();
    const QList<int> aiSelected = aiGetSelectedRows();
    // The new keyword goes below the lowest selected row, or to the end without a selection. With
    // rows 1 and 3 selected it becomes row 4. It is then selected itself, so keywords added one
    // after another keep their order.
    const int iAt = aiSelected.isEmpty() ? static_cast<int>(clStrAryRows.size()) : aiSelected.last() + 1;
    clStrAryRows.insert(iAt, m_pclKeyword->text());
    vSetKeywordRows(clStrAryRows, {iAt});
    vCheckKeyWords();
}

void CDokumentEigenschaften::OnAendern()
{
    QStringList clStrAryRows = clStrAryKeywordRows();
    const QList<int> aiSelected = aiGetSelectedRows();
    if (aiSelected.isEmpty())
        return;
    // The button is enabled for exactly one selected row, so the first is the one meant. Passing
    // the selection on keeps that row selected.
    clStrAryRows[aiSelected.first()] = m_pclKeyword->text();
    vSetKeywordRows(clStrAryRows, aiSelected);
    vCheckKeyWords();
}

void CDokumentEigenschaften::OnEntfernen()
{
    QStringList clStrAryRows = clStrAryKeywordRows();
    const QList<int> aiSelected = aiGetSelectedRows();
    if (aiSelected.isEmpty())
        return;
    // Removed from the bottom up, so that the row numbers still to come stay valid.
    for (auto it = aiSelected.crbegin(); it != aiSelected.crend(); ++it)
        clStrAryRows.removeAt(*it);
    // Selects the row that followed the lowest removed one. Removing rows 1 and 3 of five gives 3
    // - 2 + 1 = 2, the former row 4. Removing the last rows would point past the end and is set
    // back to the new last row; an emptied list gives -1 and no selection.
    int iNext = aiSelected.last() - static_cast<int>(aiSelected.size()) + 1;
    if (iNext >= clStrAryRows.size())
        iNext = static_cast<int>(clStrAryRows.size()) - 1;
    vSetKeywordRows(clStrAryRows, iNext >= 0 ? QList<int>{iNext} : QList<int>{});
    if (iNext >= 0)
        m_pclKeywordRemove->setFocus();
    else
        m_pclKeyword->setFocus();
    vCheckKeyWords();
}

void CDokumentEigenschaften::vMoveItemEntry(bool fUp)
{
    QStringList clStrAryRows = clStrAryKeywordRows();
    const QList<int> aiSelected = aiGetSelectedRows();
    if (aiSelected.isEmpty())
        return;
    const int iFrom = aiSelected.first();
    const int iTo = fUp ? iFrom - 1 : iFrom + 1;
    // The topmost row cannot go up and the lowest cannot go down.
    if (iTo < 0 || iTo >= clStrAryRows.size())
        return;
    clStrAryRows.move(iFrom, iTo);
    vSetKeywordRows(clStrAryRows, {iTo});
    vCheckKeyWords();
    // vCheckKeyWords may just have disabled the pressed arrow because the row reached the end of
    // the list. The focus then goes to the opposite arrow, otherwise the key or click can be
    // repeated.
    QToolButton* pclPressed = fUp ? m_pclUp : m_pclDown;
    (pclPressed->isEnabled() ? pclPressed : (fUp ? m_pclDown : m_pclUp))->setFocus();
}

void CDokumentEigenschaften::vCheckStatus()
{
    if (!m_pclApplikationInterface)
        return;
    CApplikationInterface& clApp = *m_pclApplikationInterface;
    // The current states are read first so that the toolbar is called only when something differs,
    // as this method runs on each typed letter.
    const int iApply = clApp.iGetToolbarButtonState(TOOLBAR_APPLY);
    const int iRestore = clApp.iGetToolbarButtonState(TOOLBAR_RESTORE);
    if (m_iChangeMask == 0) {
        if (iApply != s_iButtonsDisabled || iRestore != s_iButtonsDisabled)
            clApp.vShowToolbarButtons(TOOLBAR_APPLY | TOOLBAR_RESTORE, s_iButtonsDisabled);
    } else if (m_fRestoreAllowed) {
        if (iApply != s_iButtonsEnabled || iRestore != s_iButtonsEnabled)
            clApp.vShowToolbarButtons(TOOLBAR_APPLY | TOOLBAR_RESTORE, s_iButtonsEnabled);
    } else if (iApply != s_iButtonsEnabled) {
        // After a group was deleted, Restore is not offered: the deletion is already in the
        // database and reloading would not bring the group back.
        clApp.vShowToolbarButtons(TOOLBAR_APPLY, s_iButtonsEnabled);
    }
}

// Writes only the fields marked in the mask, so the other columns of the record are not touched.
// The mask is cleared after the write; if it throws, the marks remain and the exception goes on to
// the caller.
void CDokumentEigenschaften::vClickUebernehmen()
{
    if (!fPositionDocument())
        return;
    CDB& clRecord = clDocument();
    clRecord.Edit();
    try {
        if (m_iChangeMask & CHANGED_TITLE)
            clRecord.SetFieldValue(QStringLiteral("Title"), clTextValue(m_pclTitle->text()));
        if (m_iChangeMask & CHANGED_DESCRIPTION)
            clRecord.SetFieldValue(QStringLiteral("Description"), clTextValue(m_pclDescription->toPlainText()));
        if (m_iChangeMask & CHANGED_AUTHOR)
            clRecord.SetFieldValue(QStringLiteral("Author"), clTextValue(m_pclAuthor->text()));
        if (m_iChangeMask & CHANGED_LANGUAGE)
            clRecord.SetFieldValue(QStringLiteral("Language"),
                                   COleVariant(m_clStrAryLanguageCodes.value(static_cast<int>(m_pclLanguage->currentData().toLongLong()))));
        if (m_iChangeMask & CHANGED_GROUP)
            clRecord.SetFieldValue(QStringLiteral("DocumentGroupId"), COleVariant(lSelectedGroupId()));
        bool fRebuild = false;
        if (m_iChangeMask & CHANGED_KEYWORDS) {
            m_clStrAryKeywords.clear();
            for (const QString& clStrRow : clStrAryKeywordRows()) {
                const QString clStrKeyword = cStrStoredKeyword(clStrRow);
                // A comma left inside a row splits it when the column is read back, so the rows
                // shown have to be rebuilt: "x,y" is stored as it stands and becomes the rows "x"
                // and "y".
                fRebuild = fRebuild || clStrKeyword.contains(u',');
                m_clStrAryKeywords.append(clStrKeyword);
            }
            clRecord.SetFieldValue(QStringLiteral("Keywords"), clTextValue(m_clStrAryKeywords.join(u',')));
        }
        clRecord.Update();
        if (fRebuild) {
            // A row that held a comma becomes a row per part, as the column reads back.
            m_clStrAryKeywords = clStrAryKeywordsOf(m_clStrAryKeywords.join(u','));
            vSetKeywordRows(m_clStrAryKeywords, {0});
        } else if (m_iChangeMask & CHANGED_KEYWORDS) {
            // Shows the rows in their stored form, without the removed blanks and commas. The
            // selection is read before the rows are replaced and so survives.
            vSetKeywordRows(m_clStrAryKeywords, aiGetSelectedRows());
        }
    } catch (...) {
        // An edit still open would stay pending on the shared recordset. If Update already closed
        // it, there is nothing to cancel.
        if (clRecord.GetEditMode() != dbEditNone)
            clRecord.CancelUpdate();
        throw;
    }
    clRecord.vInvalidate();
    clRecord.vUpdateInvalideRecords();
    if (m_pclApplikationInterface)
        m_pclApplikationInterface->vSendChanges();
    m_iChangeMask = 0;
    m_fRestoreAllowed = true;
    // Runs for documents of every kind and passes through vCheckStatus, which switches the toolbar
    // buttons off once no bit is left.
    vCheckKeyWords();
}

// Reloads the stored values first and then drops the marks, so that the toolbar is updated for a
// page without changes.
void CDokumentEigenschaften::vClickWiederherstellen()
{
    vShowAktDokument();
    m_iChangeMask = 0;
    vCheckStatus();
}

// Decides whether the page may be left. Without changes it may. With changes and fStay set it may
// not, and no question is asked. Otherwise the changes are saved, after a question unless
// automatic saving is on; Cancel keeps the page, and No leaves it without writing.
bool CDokumentEigenschaften::fIsHideAble(bool fStay)
{
    if (m_iChangeMask == 0)
        return true;
    if (fStay)
        return false;
    CDefaultSettingsAccess* pclSettings = m_pclApplikationInterface ? m_pclApplikationInterface->m_pclSettings : nullptr;
    // Without access to the settings the user is asked, as if automatic saving were off.
    if (!pclSettings || pclSettings->dwGetDWord(DBSetting::AutoSaving) == 0) {
        const int iAnswer = CInteraction::instance().iMessageBox(
            QStringLiteral("Die aktuellen Änderungen sind noch nicht gespeichert!\r\n\r\nWollen Sie die Änderungen übernehmen <Ja>,\r\n"
                           "die Änderungen NICHT übernehmen <Nein>,\r\noder den Vorgang abbrechen <Abbrechen> ?"),
            MB_YESNOCANCEL);
        if (iAnswer == IDCANCEL)
            return false;
        if (iAnswer == IDNO)
            return true;
    }
    // What could not be written stays on the page: the page is not left.
    try {
        vClickUebernehmen();
    } catch (const CException& e) {
        CKestrumException(QStringLiteral("Fehler Manager Eigenschaften"), e).ReportError(MB_OK);
        return false;
    }
    return true;
}

void CDokumentEigenschaften::OnBTGroup()
{
    CDBDocumentGroup clGroup(m_pclDaoDatabase);
    clGroup.vInit(m_pclDaoDatabase, m_pclApplikationInterface);
    // The result 0 means that no group was created; combo and document then stay as they were.
    const long lNewId = clGroup.lNew(this);
    if (lNewId == 0)
        return;
    fPositionDocument();
    CDBDocumentGroup clDocGroup(m_pclDaoDatabase);
    clDocGroup.vInit(m_pclDaoDatabase, m_pclApplikationInterface);
    // The name is read back from the database because lNew returns just the id.
    clDocGroup.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM DOCUMENTGROUP WHERE ID = %1").arg(lNewId));
    if (!KESTRUM_CHECK(!clDocGroup.IsEmpty()))
        return;
    {
        const QSignalBlocker clQuiet(m_pclGroup);
        m_pclGroup->addItem(clDocGroup.GetFieldValue(QStringLiteral("Name")).cStrGetText(), QVariant::fromValue(static_cast<qlonglong>(lNewId)));
        vSortCombo(m_pclGroup);
        m_pclGroup->setCurrentIndex(iFindData(m_pclGroup, lNewId));
    }
    // The signals were blocked and activated does not fire for code, so the bit, the group buttons
    // and the toolbar are updated by this call.
    OnSelchangeCBGroup();
    m_pclGroupNew->setFocus();
}

void CDokumentEigenschaften::OnGruppeAendern()
{
    const long lGroupId = lSelectedGroupId();
    const int iEntry = m_pclGroup->currentIndex();
    // Reads the name as stored now. It is called before and after the dialog, since a difference
    // between the two is how this method learns of a new name.
    const auto cStrGroupName = [this, lGroupId] {
        CDaoRecordset clGroup(m_pclDaoDatabase);
        clGroup.Open(dbOpenSnapshot, QStringLiteral("SELECT Name FROM DOCUMENTGROUP WHERE ID=%1").arg(lGroupId));
        return clGroup.IsEOF() ? QString() : clGroup.GetFieldValue(0).cStrGetText();
    };
    const QString clStrOldName = cStrGroupName();
    CDBDocumentGroup clGroup(m_pclDaoDatabase);
    clGroup.vInit(m_pclDaoDatabase, m_pclApplikationInterface);
    clGroup.vChange(lGroupId);
    m_pclGroupEdit->setFocus();
    const QString clStrNewName = cStrGroupName();
    if (clStrNewName != clStrOldName && iEntry >= 0) {
        const QSignalBlocker clQuiet(m_pclGroup);
        // iEntry is valid only until the combo is sorted. The item data stays with the entry, so
        // the group is found again by its id.
        m_pclGroup->setItemText(iEntry, clStrNewName);
        vSortCombo(m_pclGroup);
        m_pclGroup->setCurrentIndex(iFindData(m_pclGroup, lGroupId));
    }
}

void CDokumentEigenschaften::OnGruppeLoeschen()
{
    const long lGroupId = lSelectedGroupId();
    if (!fPositionDocument())
        return;
    CDaoRecordset clOthers(m_pclDaoDatabase);
    // The own document is left out, so the answer tells whether others use the group. It affects
    // only the wording of the question, not what is deleted.
    clOthers.Open(dbOpenSnapshot,
                  QStringLiteral("SELECT ID FROM DOCUMENT WHERE DocumentGroupId=%1 AND ID <> %2").arg(QString::number(lGroupId), QString::number(m_pclInfo->lRecordId)));
    const bool fUsedByOthers = !clOthers.IsEOF();
    clOthers.Close();
    QString clStrQuestion;
    if (fUsedByOthers)
        clStrQuestion = QStringLiteral("Die akt. Dokumentengruppe wird noch von anderen Dokumenten verwendet.\r\n");
    clStrQuestion += QStringLiteral("Soll die Gruppe gelöscht werden und ");
    clStrQuestion += fUsedByOthers ? QStringLiteral("denn betreffenden Dokumenten ") : QStringLiteral("diesem Dokument ");
    clStrQuestion += QStringLiteral("die Defaultgruppe \"Allgemein\" zugewiesen werden?");
    if (CInteraction::instance().iMessageBox(clStrQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        m_pclGroupDelete->setFocus();
        return;
    }
    const long lDefaultGroupId = clDocument().lGetDefaultDocumentGroupId();
    vDeleteGroup(lGroupId, lDefaultGroupId);
    // vDeleteGroup changed the documents through a recordset of its own, so the shared one is read
    // again. That loses the position, which is set anew before the columns are compared.
    clDocument().Requery();
    fPositionDocument();
    {
        const QSignalBlocker clQuiet(m_pclGroup);
        m_pclGroup->removeItem(iFindData(m_pclGroup, lGroupId));
        m_pclGroup->setCurrentIndex(iFindData(m_pclGroup, lDefaultGroupId));
    }
    m_pclGroupNew->setFocus();
    // Has to be set before OnSelchangeCBGroup, which ends in vCheckStatus and uses the flag there.
    m_fRestoreAllowed = false;
    OnSelchangeCBGroup();
}

// Moves the documents of the group to the default group and then deletes the group, in this order
// so that no document refers to a missing group. Both belong to one transaction, and vCommit is
// reached only if no step throws.
void CDokumentEigenschaften::vDeleteGroup(long lGroupId, long lDefaultGroupId)
{
    CDataModelTransaction clTransaction(m_pclDaoDatabase, m_pclApplikationInterface);
    std::unique_ptr<CDB> pclDocuments = CDB::GetInstanceFromId(DBD_Document, m_pclDaoDatabase, m_pclApplikationInterface);
    pclDocuments->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM DOCUMENT WHERE DocumentGroupId=%1").arg(lGroupId));
    for (; !pclDocuments->IsEOF(); pclDocuments->MoveNext()) {
        pclDocuments->Edit();
        pclDocuments->SetFieldValue(QStringLiteral("DocumentGroupId"), COleVariant(lDefaultGroupId));
        pclDocuments->Update();
    }
    pclDocuments->Close();
    CDBDocumentGroup clGroup(m_pclDaoDatabase);
    clGroup.vInit(m_pclDaoDatabase, m_pclApplikationInterface);
    clGroup.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM DOCUMENTGROUP WHERE ID=%1").arg(lGroupId));
    // If the group no longer exists there is nothing to delete, and the moved documents are
    // committed all the same.
    if (!clGroup.IsEmpty())
        clGroup.Delete();
    clGroup.Close();
    clTransaction.vCommit();
}
