/*
 * Fills a properties page for a node that stands for several records. vSetDialogParameter takes
 * over the record list, picks a filler by the info kind, lets it fill the list control and writes
 * the counts it gathered as a summary on the left. Selecting a single row fetches that record's
 * description for the right side. Selection, double click, menu and keys find the record through
 * fGetRowRecord, which uses the row's id as a position in m_pclInfo, so that list has to stay in
 * place as long as its rows are shown.
 */
#include "Applikationen/Kestrum/Manager/Eigenschaften/CGruppenTypeListe.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeViewEntry.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Manager/Eigenschaften/CEigenschaftenGuard.h"
#include "Applikationen/Kestrum/Manager/Eigenschaften/CEigenschaftenView.h"
#include "BasicTools/CPathTools.h"
#include "BasicTools/CVarDatum.h"
#include "Exception/CheckReport.h"
#include "UiTools/CListCtrlManager.h"
#include "UiTools/CMenuAdapter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>

namespace {

// The words of the summary for one table id: what is counted, the heading and what a group is
// called. The texts contain umlauts and are read with fromUtf8.
struct CSummaryWords {
    long lTableId;
    const char* pszKind;
    const char* pszHeading;
    const char* pszGroup;
};

constexpr CSummaryWords s_aclSummaryWords[] = {
    {DBD_Resource, "Ressoure(n)", "Gruppen des ausgewählten Eintrages:", "Gruppe"},
    {DBD_Template, "Vorlage(n)", "Gruppen des ausgewählten Eintrages:", "Gruppe"},
    {DBD_Coding, "Aktion(en)", "Gruppen des ausgewählten Eintrages:", "Gruppe"},
    {DBD_FieldBinding, "Datei(en)", "Erstellte Dateien aller Datensichten:", "Datensicht"},
};

// The first record's table id decides for the whole list. An empty list or a table without an
// entry gives nullptr, and the summary then leaves out its part about groups.
const CSummaryWords* pclSummaryWords(const CRecordListInfo& clInfo)
{
    if (clInfo.aeTableIds.isEmpty())
        return nullptr;
    for (const CSummaryWords& clWords : s_aclSummaryWords)
        if (clWords.lTableId == clInfo.aeTableIds.first())
            return &clWords;
    return nullptr;
}

// A count right-aligned to the width the largest count needs.
QString cStrCount(int iCount, int iWidth)
{
    // With a width of 2, the count 7 becomes " 7" and lines up under 12.
    return QStringLiteral("%1").arg(iCount, iWidth);
}

QPlainTextEdit* pclMakeText(QWidget* pclParent, const char* pszId, const QFont* pclFont)
{
    auto* pclText = new QPlainTextEdit(pclParent);
    pclText->setObjectName(QString::fromLatin1(pszId));
    pclText->setReadOnly(true);
    if (pclFont)
        pclText->setFont(*pclFont);
    return pclText;
}

QLabel* pclMakeLabel(QWidget* pclParent, const char* pszId, const QString& clStrText, const QFont* pclFont = nullptr)
{
    auto* pclLabel = new QLabel(clStrText, pclParent);
    pclLabel->setObjectName(QString::fromLatin1(pszId));
    if (pclFont)
        pclLabel->setFont(*pclFont);
    return pclLabel;
}

} // namespace

CGruppenTypeListe::CGruppenTypeListe(QWidget* pclParent, const CEigenschaftenFonts& clFonts)
    : CEigenschaftenDialogBasis(pclParent, clFonts)
{
    auto* pclLayout = new QGridLayout(this);
    pclLayout->addWidget(pclMakeCaption(), 0, 0, 1, 2);
    m_pclListLabel = pclMakeLabel(this, "1011", QStringLiteral("Datei&Liste"));
    pclLayout->addWidget(m_pclListLabel, 1, 0, 1, 2);
    m_pclList = new CListCtrlManager(this);
    m_pclList->setObjectName(QStringLiteral("1013"));
    m_pclList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pclList->vSetAutoColumnWidth(true);
    m_pclList->vSetSortable(true);
    // Stays hidden until vSetDialogParameter has rows to show.
    m_pclList->hide();
    m_pclListLabel->setBuddy(m_pclList);
    pclLayout->addWidget(m_pclList, 2, 0, 1, 2);
    pclLayout->setRowStretch(2, 2);
    m_pclFolder = pclMakeLabel(this, "1017", QString());
    // Plain text, so that characters such as "<" or "&" in a folder name are not taken for markup.
    m_pclFolder->setTextFormat(Qt::PlainText);
    pclLayout->addWidget(m_pclFolder, 3, 0, 1, 2);
    m_pclLeftLabel = pclMakeLabel(this, "1016", QString(), clFonts.pclText);
    m_pclRightLabel = pclMakeLabel(this, "1015", QString(), clFonts.pclText);
    pclLayout->addWidget(m_pclLeftLabel, 4, 0);
    pclLayout->addWidget(m_pclRightLabel, 4, 1);
    m_pclLeftText = pclMakeText(this, "1010", clFonts.pclFixed);
    m_pclRightText = pclMakeText(this, "1009", clFonts.pclFixed);
    pclLayout->addWidget(m_pclLeftText, 5, 0);
    pclLayout->addWidget(m_pclRightText, 5, 1);
    pclLayout->setRowStretch(5, 1);
    // Labels with a buddy show their "&" as the mnemonic.
    m_pclLeftLabel->setBuddy(m_pclLeftText);
    m_pclRightLabel->setBuddy(m_pclRightText);
    connect(m_pclList, &QTreeWidget::itemSelectionChanged, this, [this] { vRunEigenschaftenGuarded([this] { OnItemchangedGruppenTypeListe(); }); });
    connect(m_pclList, &QTreeWidget::itemDoubleClicked, this, [this] { vRunEigenschaftenGuarded([this] { OnDblclkGruppenTypeListe(); }); });
    // The mouse's menu comes to the rows' viewport, the keyboard's to the list.
    m_pclList->installEventFilter(this);
    m_pclList->viewport()->installEventFilter(this);
}

void CGruppenTypeListe::vSetDialogParameter(CVarDatumArray* pclRecordInfo)
{
    const long lKind = lInfoKind(pclRecordInfo);
    // A failed check leaves the page as it was, since nothing has been cleared yet.
    if (!KESTRUM_CHECK(pclRecordInfo->GetSize () >= 2)
        || !KESTRUM_CHECK(lKind == RIT_FileList || lKind == RIT_CodingList || lKind == RIT_SourceTableList))
        return;
    // Holds back the list's signals until the method returns, so neither the refill nor
    // fSelectFirst runs the selection handler on a half-built page. That is why the handler is
    // called by hand at the end.
    const QSignalBlocker clQuiet(m_pclList);
    // Has to be switched on again on both ways out: at the end of this method, and in vShowNoInfo
    // when there is no info.
    m_pclList->setUpdatesEnabled(false);
    m_pclList->vSetAutoColumnWidth(false);
    m_pclList->vDeleteAllEntries();
    vSetCaption(QString());
    m_pclListLabel->clear();
    m_pclLeftLabel->clear();
    m_pclLeftText->clear();
    m_pclRightText->clear();
    m_pclRightLabel->setText(QStringLiteral("&Informationen:"));
    m_fSeveralTypesShown = false;
    // The page owns the list from here on. The previous one is released, which is possible because
    // its rows have already been deleted above.
    m_pclInfo = pclTakeInfo<CRecordListInfo>(pclRecordInfo);
    if (!m_pclInfo) {
        vShowNoInfo();
        return;
    }
    vSetCaption(m_pclInfo->clStrCaption);
    m_pclListLabel->setText(m_pclInfo->clStrText.isEmpty() ? QStringLiteral("&Liste aller Dateien des im Navigationsfenster ausgewählten Eintrages:")
                                                           : m_pclInfo->clStrText);
    if (!m_pclInfo->clStrListLabel.isEmpty())
        m_pclRightLabel->setText(m_pclInfo->clStrListLabel);
    // The list label's text, without its mnemonic: the caption has no control to lead to.
    if (m_pclInfo->clStrCaption.isEmpty())
        vSetCaption(QStringLiteral("DateiListe"));
    const qsizetype n = m_pclInfo->aclStrPaths.size();
    const qsizetype m = m_pclInfo->aclStrManufacturers.size();
    QString clStrFolder;
    CFillListCtrlBasic* pclFiller = &m_clFileFiller;
    if (lKind == RIT_CodingList) {
        // Replaces the label text set above, even one that came with the record list. The number
        // is that of the manufacturers: with three of them the text reads "aller 3 Aktionen", with
        // one or none it has no number.
        m_pclListLabel->setText(m < 2 ? QStringLiteral("&Liste aller Aktionen des im Navigationsfenster ausgewählten Eintrages:")
                                      : QStringLiteral("&Liste aller %1 Aktionen des im Navigationsfenster ausgewählten Eintrages:").arg(m));
        pclFiller = &m_clCodingFiller;
    } else {
        // A single file keeps the label set above; from two files on the text with the number
        // replaces it.
        if (n > 1)
            m_pclListLabel->setText(lKind == RIT_SourceTableList
                                        ? QStringLiteral("&Liste aller %1 erstellten Dateien mit den Quelldaten der ausgewählten Eintrages:").arg(n)
                                        : QStringLiteral("&Liste aller %1 Dateien des im Navigationsfenster ausgewählten Eintrages:").arg(n));
        if (lKind == RIT_SourceTableList)
            pclFiller = &m_clSourceFiller;
        // The folder line shows the folder of the first path; the other paths are not looked at.
        if (n > 0)
            clStrFolder = CPathTools::cStrGetFolder(m_pclInfo->aclStrPaths.first());
    }
    pclFiller->vFillList(*m_pclList, m_pclInfo.get());
    // Valid only after vFillList, which resets the filler's flag and counts the types anew.
    m_fSeveralTypesShown = pclFiller->m_fSeveralTypes;
    m_pclList->vSetAutoColumnWidth(true);
    m_pclList->fSelectFirst();
    m_pclList->vFitColumns();
    // An earlier vShowNoInfo may have hidden these widgets.
    for (QWidget* pclShown : {static_cast<QWidget*>(m_pclList), static_cast<QWidget*>(m_pclListLabel), static_cast<QWidget*>(m_pclLeftLabel),
                              static_cast<QWidget*>(m_pclRightLabel), static_cast<QWidget*>(m_pclLeftText), static_cast<QWidget*>(m_pclRightText)})
        pclShown->show();
    m_pclFolder->setText(QStringLiteral("Verzeichnis = ") + clStrFolder);
    m_pclFolder->setVisible(!clStrFolder.isEmpty());
    // Entry 2 of the array is the node's text, used by the summary. Entry 3 is the label of the
    // left text and is read when the array has exactly four entries.
    m_pclLeftLabel->setText(pclRecordInfo->GetSize() == 4 ? pclRecordInfo->GetAt(3)->cStrGetText()
                                                          : QStringLiteral("Beschreibung des ausgewählten Ein&trages:"));
    m_pclLeftText->setPlainText(cStrSummary(*pclFiller, pclRecordInfo));
    m_pclList->setUpdatesEnabled(true);
    OnItemchangedGruppenTypeListe();
}

// Writes one line per group and per type, in the order of their names, because QMap iterates by
// key. Two resource groups A and B with 3 and 12 rows give the heading, then " 3 Ressoure(n) der
// Gruppe 'A'" and "12 Ressoure(n) der Gruppe 'B'". clFiller has to be the one that filled the list
// last, since the counts are taken from it.
QString CGruppenTypeListe::cStrSummary(const CFillListCtrlBasic& clFiller, CVarDatumArray* pclRecordInfo) const
{
    const QString clStrNodeText = pclRecordInfo->GetSize() > 2 ? pclRecordInfo->GetAt(2)->cStrGetText() : QString();
    QString clStrText;
    const CSummaryWords* pclWords = pclSummaryWords(*m_pclInfo);
    if (clFiller.m_fSeveralGroups && KESTRUM_CHECK(!clFiller.m_clMapGruppeNameToEntrys.isEmpty()) && pclWords) {
        clStrText = QString::fromUtf8(pclWords->pszHeading);
        const QString clStrLineEnd = QStringLiteral(" der %1 '").arg(QString::fromUtf8(pclWords->pszGroup));
        for (auto it = clFiller.m_clMapGruppeNameToEntrys.cbegin(); it != clFiller.m_clMapGruppeNameToEntrys.cend(); ++it)
            clStrText += QStringLiteral("\r\n") + cStrCount(it.value(), clFiller.m_iGroupCountWidth) + u' ' +
                         QString::fromUtf8(pclWords->pszKind) + clStrLineEnd + it.key() + u'\'';
    }
    if (clFiller.m_fSeveralTypes && KESTRUM_CHECK(!clFiller.m_clMapTypeNameToEntrys.isEmpty())) {
        // With several groups the type lines are appended to the group lines; otherwise the text
        // starts with the node's description.
        if (!clFiller.m_fSeveralGroups)
            clStrText = pclRecordInfo->GetSize() > 2 ? QStringLiteral("Beschreibung:\r\n") + clStrNodeText : QString();
        clStrText += QStringLiteral("\r\n");
        if (!clStrNodeText.isEmpty())
            clStrText += QStringLiteral("\r\n");
        clStrText += QStringLiteral("Ressourcetypen des ausgewählten Eintrages:");
        for (auto it = clFiller.m_clMapTypeNameToEntrys.cbegin(); it != clFiller.m_clMapTypeNameToEntrys.cend(); ++it)
            clStrText += QStringLiteral("\r\n") + cStrCount(it.value(), clFiller.m_iTypeCountWidth) + QStringLiteral(" Ressource(n) des Types '") +
                         it.key() + u'\'';
    } else if (!clFiller.m_fSeveralGroups) {
        // When neither groups nor types differ there is nothing to count up, and the node's own
        // text stands alone.
        clStrText += clStrNodeText;
    }
    return clStrText;
}

void CGruppenTypeListe::vShowNoInfo()
{
    if (m_pclCaption->text().isEmpty())
        vSetCaption(QStringLiteral("Keine Dateiinformationen vorhanden"));
    m_pclListLabel->hide();
    m_pclFolder->hide();
    m_pclRightLabel->hide();
    m_pclRightText->hide();
    m_pclList->hide();
    // A left label or text that is still filled stays visible. When vSetDialogParameter calls
    // this, both have just been cleared, so both disappear.
    if (m_pclLeftLabel->text().isEmpty()) {
        m_pclLeftLabel->hide();
        if (m_pclLeftText->toPlainText().isEmpty())
            m_pclLeftText->hide();
    }
    // Ends the update stop that vSetDialogParameter began before it came here.
    m_pclList->setUpdatesEnabled(true);
}

// Goes by the row's id and not by its number, because sorting moves rows while the id keeps the
// position in the record list: the third record, sorted to the top, is row 0 but still has id 2. A
// negative id, or one beyond either list, gives false and leaves both out parameters unchanged.
bool CGruppenTypeListe::fGetRowRecord(int iRow, long& lTableId, long& lRecordId) const
{
    const qint64 lPosition = m_pclList->lGetItemId(iRow);
    if (!m_pclInfo || lPosition < 0 || lPosition >= m_pclInfo->aeTableIds.size() || lPosition >= m_pclInfo->alIds.size())
        return false;
    lTableId = m_pclInfo->aeTableIds.at(lPosition);
    lRecordId = m_pclInfo->alIds.at(lPosition);
    return true;
}

// Shows the description of a single selected row, or just the number of selected rows when there
// are none or several. Also called directly by vSetDialogParameter, whose signal blocker keeps the
// list from doing it.
void CGruppenTypeListe::OnItemchangedGruppenTypeListe()
{
    QList<qint64> aiSelected;
    m_pclList->vGetSelectedIds(aiSelected);
    if (aiSelected.size() != 1) {
        m_pclRightText->setPlainText(QStringLiteral("%1 Einträge selektiert").arg(aiSelected.size()));
        return;
    }
    long lTableId = 0;
    long lRecordId = 0;
    if (!fGetRowRecord(m_pclList->iGetFirstSelected(), lTableId, lRecordId))
        return;
    CVarDatumArray clInfo;
    // The first entry tells fGetRecordInfo which kind of info is wanted; the kind is checked again
    // before the answer is taken out.
    clInfo.iAddLong(RIT_DescriptionInfo);
    if (!m_pclView->fGetRecordInfo(lTableId, lRecordId, nullptr, clInfo))
        return;
    QString clStrText;
    if (KESTRUM_CHECK(RIT_DescriptionInfo == (EN_RecordInfoType)lInfoKind(&clInfo))) {
        if (std::unique_ptr<CRecordUsageInfo> pclUsage = pclTakeInfo<CRecordUsageInfo>(&clInfo)) {
            // The heading "Beschreibung:" appears only if a usage text follows; a description
            // alone stands without it. With an empty description and the usage U the lines are
            // "Beschreibung:", a blank one, "Verwendung:" and U.
            if (!pclUsage->clStrUsage.isEmpty())
                clStrText = QStringLiteral("Beschreibung:\r\n");
            clStrText += pclUsage->clStrDescription;
            if (!pclUsage->clStrUsage.isEmpty())
                clStrText += (pclUsage->clStrDescription.isEmpty() ? QStringLiteral("\r\n") : QStringLiteral("\r\n\r\n")) +
                             QStringLiteral("Verwendung:\r\n") + pclUsage->clStrUsage;
        }
    }
    m_pclRightText->setPlainText(clStrText);
}

void CGruppenTypeListe::OnDblclkGruppenTypeListe()
{
    // A double click with Ctrl held can leave no row or several rows selected; it then opens
    // nothing.
    if (m_pclList->selectedItems().size() != 1 || !m_pclApplikationInterface)
        return;
    long lTableId = 0;
    long lRecordId = 0;
    if (!fGetRowRecord(m_pclList->iGetFirstSelected(), lTableId, lRecordId))
        return;
    CVarDatumArray clRequest;
    clRequest.iAddInt(9);
    clRequest.iAddLong(lTableId);
    clRequest.iAddLong(lRecordId);
    // Templates and actions add a fourth entry to the request; for other tables it ends with the
    // record id.
    if (lTableId == DBD_Template)
        clRequest.iAddText(QStringLiteral("Pagepane"));
    else if (lTableId == DBD_Coding)
        clRequest.iAddText(QStringLiteral("Actiondesk"));
    m_pclApplikationInterface->iRequest(&clRequest);
}

// Makes a node for the selected rows by copying the current node and putting the rows' table and
// record ids in place of its own. The out entry is written only after all tests have passed, so on
// false it is unchanged. The context menu and the shortcuts both act on this node.
bool CGruppenTypeListe::fGetCreateNewTreeViewEntryForSelectedItem(CTreeViewEntry* pclTreeViewEntryInOut)
{
    if (!KESTRUM_CHECK(pclTreeViewEntryInOut != NULL) || !m_pclAktTreeViewEntry)
        return false;
    if (m_pclAktTreeViewEntry->m_lTableId == DBD_SourceTable || m_pclAktTreeViewEntry->m_lTableId == DBD_FieldBinding)
        return false;
    const int iFirst = m_pclList->iGetFirstSelected();
    long lFirstTable = 0;
    long lFirstId = 0;
    if (iFirst < 0 || !fGetRowRecord(iFirst, lFirstTable, lFirstId))
        return false;
    *pclTreeViewEntryInOut = *m_pclAktTreeViewEntry;
    // The copied record id belongs to the node's own table and would mean a different record in
    // the rows' table, so it is set to 0.
    if (pclTreeViewEntryInOut->m_lTableId != lFirstTable) {
        pclTreeViewEntryInOut->m_lRecordId = 0;
        pclTreeViewEntryInOut->m_lTableId = lFirstTable;
    }
    DWordArray clIds;
    for (QTreeWidgetItem* pclItem : m_pclList->selectedItems()) {
        long lTableId = 0;
        long lRecordId = 0;
        if (fGetRowRecord(m_pclList->indexOfTopLevelItem(pclItem), lTableId, lRecordId))
            clIds.append(static_cast<std::uint32_t>(lRecordId));
    }
    // One row goes into m_lRecordId with the id list emptied, several go into the id list: the
    // record id 12 alone gives m_lRecordId 12, while 12 and 15 give the list 12, 15. In the second
    // case m_lRecordId keeps the copied value, or the 0 set above.
    if (clIds.size() == 1) {
        pclTreeViewEntryInOut->m_lRecordId = static_cast<long>(clIds.first());
        pclTreeViewEntryInOut->m_clDwAryIds.clear();
    } else {
        pclTreeViewEntryInOut->m_clDwAryIds = clIds;
    }
    return true;
}

// Returning false lets Qt deliver the event as usual; true ends it here, so the watched widget
// does not handle the menu request a second time.
bool CGruppenTypeListe::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    if (pclEvent->type() != QEvent::ContextMenu || (pclWatched != m_pclList && pclWatched != m_pclList->viewport()))
        return false;
    auto* pclMenuEvent = static_cast<QContextMenuEvent*>(pclEvent);
    const bool fFromKeyboard = pclMenuEvent->reason() == QContextMenuEvent::Keyboard;
    // OnContextMenu expects viewport coordinates, whichever of the two widgets the event came to;
    // visualItemRect uses the same ones.
    const QPoint clPoint = m_pclList->viewport()->mapFromGlobal(pclMenuEvent->globalPos());
    vRunEigenschaftenGuarded([&] { OnContextMenu(clPoint, fFromKeyboard); });
    return true;
}

void CGruppenTypeListe::OnContextMenu(const QPoint& clPoint, bool fFromKeyboard)
{
    QPoint clAt = clPoint;
    // A menu opened by key has no meaningful mouse position, so it appears at the middle of the
    // first selected row and not at all without a selection.
    if (fFromKeyboard) {
        const int iFirst = m_pclList->iGetFirstSelected();
        if (iFirst < 0)
            return;
        clAt = m_pclList->visualItemRect(m_pclList->topLevelItem(iFirst)).center();
    } else if (!m_pclList->viewport()->rect().contains(clPoint)) {
        // A right click on the column header, for example, lies outside the rows.
        return;
    }
    CTreeViewEntry clEntry;
    if (!fGetCreateNewTreeViewEntryForSelectedItem(&clEntry) || !m_pclApplikationInterface)
        return;
    std::unique_ptr<CMenu> pclMenu = m_pclApplikationInterface->pclGetNodeMenu(&clEntry);
    if (!pclMenu) {
        QApplication::beep();
        return;
    }
    // Commands from 40000 to 40500, both included, are posted to the application; others have no
    // effect.
    QMenu* pclPopup = pclCreateModelMenu(*pclMenu, QString(), this, [this](unsigned uiCommand) {
        if (uiCommand >= 40000 && uiCommand <= 40500)
            m_pclApplikationInterface->vPostMenuCommand(static_cast<int>(uiCommand));
    });
    pclPopup->setObjectName(QStringLiteral("EigenschaftenListMenu"));
    // exec returns once the menu is closed, so the popup can be deleted right after it, and
    // pclMenu and clEntry live as long as it is open.
    pclPopup->exec(m_pclList->viewport()->mapToGlobal(clAt));
    delete pclPopup;
}

// The arrow keys move within the list and are not offered as shortcuts. Other keys go to the
// application together with the node of the selected rows; without such a node the key counts as
// not handled.
bool CGruppenTypeListe::fKeyUp(QKeyEvent* pclKey)
{
    switch (pclKey->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: return false;
    default: break;
    }
    CTreeViewEntry clEntry;
    if (!m_pclApplikationInterface || !fGetCreateNewTreeViewEntryForSelectedItem(&clEntry))
        return false;
    return m_pclApplikationInterface->fHandleNodeKey(pclKey->keyCombination(), &clEntry);
}
