/*
 * Turns manager commands into page operations. A notification copies the navigation node, asks its
 * record for an array holding a kind and an information block, and passes that array to the page
 * of that kind, which is created on first use. The block belongs to the view until a page takes
 * the array. Toolbar commands go to the active page, and m_fIgnoreNextNotifyIn links the page's
 * own write with the notification that follows it. Reported data changes are compared with the
 * node and the list ids last shown, and a hit posts a new notification.
 */
#include "Applikationen/Kestrum/Manager/Eigenschaften/CEigenschaftenView.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "Applikationen/Kestrum/Manager/Eigenschaften/CDokumentEigenschaften.h"
#include "Applikationen/Kestrum/Manager/Eigenschaften/CElementEigenschaften.h"
#include "Applikationen/Kestrum/Manager/Eigenschaften/CGruppenTypeListe.h"
#include "Applikationen/Kestrum/Manager/Eigenschaften/CPresentationTemplateEigenschaften.h"
#include "Applikationen/Kestrum/Manager/Eigenschaften/CShownEntryChange.h"
#include "Applikationen/Kestrum/ManagerFrame/CManagerModulApp.h"
#include "Applikationen/Kestrum/ManagerFrame/ManagerGuard.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "BasicTools/CVarDatum.h"
#include "BasicTools/CVarDatumArray.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Exception/CheckReport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStackedLayout>

namespace {

constexpr int s_iButtonsShownEnabled = 2;

const char* const s_apszResourceTypeNames[] = {
    "Alle Ressourcen", "Bild (Image)", "Javaprogramm (Applet)", "Sonstiges", "Audio-/Video (Sound/Movie)",
    "Bibliothek (JS, VB, CSS)", "Textbasierte Ressource",
};

QString cStrResourceTypeName(long lType)
{
    // The table has seven names, so type 6 gives "Textbasierte Ressource" while 7 or -1 gives an
    // empty string.
    return lType >= 0 && lType < long(std::size(s_apszResourceTypeNames)) ? QString::fromUtf8(s_apszResourceTypeNames[lType]) : QString();
}

QFont clMakeFont(const char* pszFamily, int iTenthsOfPoint, int iWeight, bool fFixedPitch)
{
    QFont clFont(QString::fromLatin1(pszFamily));
    // Sizes come in tenths of a point: 100 becomes 10 pt and 90 becomes 9 pt. Weights from 700 up
    // become bold, and everything below becomes thin, including the 100 used for the two text
    // fonts.
    clFont.setPointSizeF(iTenthsOfPoint / 10.0);
    clFont.setWeight(iWeight >= 700 ? QFont::Bold : QFont::Thin);
    clFont.setFixedPitch(fFixedPitch);
    if (fFixedPitch)
        clFont.setStyleHint(QFont::TypeWriter);
    return clFont;
}

QList<long> alClientIds(const CTreeViewEntry& clEntry)
{
    return QList<long>(clEntry.m_clDwAryIds.cbegin(), clEntry.m_clDwAryIds.cend());
}

} // namespace

CEigenschaftenView::CEigenschaftenView(QWidget* pclParent)
    : QWidget(pclParent),
      m_clTitleFont(clMakeFont("MS Sans Serif", 100, 700, false)),
      m_clFixedFont(clMakeFont("Courier New", 90, 100, true)),
      m_clTextFont(clMakeFont("Courier New", 90, 100, false))
{
    setObjectName(QStringLiteral("EigenschaftenView"));
    m_pclPages = new QStackedLayout(this);
    m_pclPages->setContentsMargins(0, 0, 2, 2);
    // Each kind starts with a null page; fShowPage replaces it when the kind is first shown.
    for (long lKind = RIT_FileInfo; lKind <= RIT_DescriptionInfo; ++lKind)
        m_clPageMap.insert(lKind, nullptr);
    vSubclassWindow(this);
    // Installed on the application, not on the pages, so key releases in a page's child controls
    // are seen too. eventFilter therefore has to sort out foreign widgets itself.
    qApp->installEventFilter(this);
}

CEigenschaftenView::~CEigenschaftenView()
{
    qApp->removeEventFilter(this);
}

int CEigenschaftenView::HR_GetHelpTopic(QString* pclStrTopic)
{
    *pclStrTopic = m_clStrHelpTopic;
    return 0;
}

int CEigenschaftenView::HR_ManagerCommand(CManagerCommand* pclCommand)
{
    vRunManagerGuarded(CManagerModulApp::clGet(), [&] { vRunCommand(*pclCommand); });
    // The result is 0 whatever the command did, so a caller cannot tell a failed command from it.
    return 0;
}

void CEigenschaftenView::vRunCommand(CManagerCommand& clCommand)
{
    // Read before the switch, so that the command arriving with these parameters can already use
    // the database and the presentations. Element 0 is the database and element 2 the
    // presentations object.
    if (clCommand.fHasInitPara == 1) {
        m_pclDaoDatabase = static_cast<CDaoDatabase*>(clCommand.clVDAryInitPara.GetAt(0)->pvGetPointer());
        m_pclAllPresentationsHandling = static_cast<CAllPresentationsHandling*>(clCommand.clVDAryInitPara.GetAt(2)->pvGetPointer());
    }
    CVarDatumArray& clParameters = clCommand.clVDAryAllPara;
    switch (clCommand.iCommand) {
    case 0:
    case CMD_INIT:
        m_pclApplikationInterface = static_cast<CApplikationInterface*>(clParameters.GetAt(0)->pvGetPointer());
        break;
    case CMD_SHOW:
        vResetButtons();
        break;
    case CMD_NOTIFY:
        vNotify(*static_cast<const CTreeViewEntry*>(clParameters.GetAt(0)->pvGetPointer()));
        break;
    case CMD_DbChanged:
        if (fIsShownEntryChanged())
            vPostRenotify();
        break;
    case CMD_ISHIDEABLE:
        // Element 0 receives the answer and element 1 carries the stay flag. Without an active
        // page there is nothing to hold back, so hiding is allowed.
        if (KESTRUM_CHECK(clCommand.clVDAryAllPara.GetSize() >= 2))
            clParameters.GetAt(0)->AssignBool(m_pclAktPage ? m_pclAktPage->fIsHideAble(clParameters.GetAt(1)->fGetBool()) : true);
        break;
    case CMD_TOOLBAR: {
        if (!m_pclAktPage)
            break;
        const int iBit = clParameters.GetAt(0)->iGetInt();
        if (iBit == TOOLBAR_RESTORE) {
            // Set before the page acts, because its write can lead to a notification for the same
            // node, which vNotify then swallows. The page holds a pointer to this flag and can
            // change it during the call.
            m_fIgnoreNextNotifyIn = true;
            m_pclAktPage->vClickWiederherstellen();
        } else if (iBit == TOOLBAR_APPLY) {
            m_fIgnoreNextNotifyIn = true;
            m_pclAktPage->vClickUebernehmen();
        } else if (iBit == TOOLBAR_REFRESH) {
            // A refresh must rebuild the page, so a flag left from an earlier restore or apply is
            // cleared before the notification is posted.
            m_fIgnoreNextNotifyIn = false;
            vPostRenotify();
        }
        break;
    }
    default:
        break;
    }
}

void CEigenschaftenView::vResetButtons()
{
    if (m_pclAktPage)
        m_pclAktPage->vRetsetUebernehmenWiederherstellen();
    if (m_pclApplikationInterface)
        m_pclApplikationInterface->vShowToolbarButtons(TOOLBAR_REFRESH, s_iButtonsShownEnabled);
}

void CEigenschaftenView::vNotify(const CTreeViewEntry& clEntry)
{
    // The notification that follows a page's own write must not rebuild the page.
    if (m_fIgnoreNextNotifyIn) {
        // The flag covers one notification only; the next one builds the page again. The buttons
        // are still brought up to date.
        m_fIgnoreNextNotifyIn = false;
        vResetButtons();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Copied before a page is filled, since the pages keep a pointer to this member and read the
    // current node through it.
    m_clAktTreeViewEntry = clEntry;
    CVarDatumArray clInfo;
    // fGetRecordInfo only appends to this list, so the ids of the previous node have to go first.
    m_alIds.clear();
    const QList<long> alIds = alClientIds(clEntry);
    const bool fInfo = fGetRecordInfo(clEntry.m_lTableId, clEntry.m_lRecordId, &alIds, clInfo);
    // When fShowPage returns true, the page has been given the array and with it the block. When
    // it returns false nobody has taken the block, so it is deleted here; deleting it in both
    // cases would free it twice.
    if (fInfo && !fShowPage(clInfo) && clInfo.GetSize() >= 2)
        delete static_cast<CRecordInfoBlock*>(clInfo.GetAt(1)->pvGetPointer());
    QApplication::restoreOverrideCursor();
    if (fInfo)
        vResetButtons();
}

bool CEigenschaftenView::fGetRecordInfo(long lTableId, long lRecordId, const QList<long>* palIds, CVarDatumArray& clInfo)
{
    if (!KESTRUM_CHECK(lTableId > DBD_First && lTableId < DBD_Last) || !m_pclAllPresentationsHandling)
        return false;
    // A resource node that carries client ids stands for a resource type within a group. Its kind,
    // RIT_FileList, is placed at element 0 before the record is asked, and vDescribeResourceType
    // checks for it there.
    const bool fResourceType = lTableId == DBD_Resource && palIds && !palIds->isEmpty();
    if (fResourceType)
        clInfo.iAddLong(RIT_FileList);
    CAllPresentationsHandling::CIdList clIds;
    if (palIds)
        for (const long lId : *palIds)
            clIds.Add(lId);
    std::unique_ptr<CDB> pclRecord =
        m_pclAllPresentationsHandling->pclGetRecordById(static_cast<En_DbDataType>(lTableId), lRecordId, palIds ? &clIds : nullptr);
    if (!pclRecord)
        return false;
    pclRecord->vGetRecordInfo(&clInfo);
    QString clStrText;
    QString clStrLabel;
    if (fResourceType)
        vDescribeResourceType(*palIds, clInfo, clStrText, clStrLabel);
    // A usable array needs at least the kind at element 0 and the block at element 1.
    if (clInfo.GetSize() < 2)
        return false;
    auto* pclBlock = static_cast<CRecordInfoBlock*>(clInfo.GetAt(1)->pvGetPointer());
    const long lKind = clInfo.GetAt(0)->lGetLong();
    QString clStrHelpTopic;
    // The block's real class decides which fields can be read. The ids collected here are what
    // fIsShownEntryChanged later compares with the reported changes, so a new kind whose rows
    // should react to changes must add its ids too.
    if (auto* pclList = dynamic_cast<CRecordListInfo*>(pclBlock)) {
        if (lKind >= RIT_FileList && lKind <= RIT_SourceTableList)
            m_alIds.append(pclList->alIds);
        clStrHelpTopic = pclList->clStrHelpTopic;
        // A usage label in the list replaces both the text and the label that
        // vDescribeResourceType may have set.
        if (!pclList->clStrUsageLabel.isEmpty()) {
            clStrText = pclList->clStrUsage;
            clStrLabel = pclList->clStrUsageLabel;
        }
    } else if (auto* pclItem = dynamic_cast<CRecordInfoItem*>(pclBlock)) {
        if (lKind == RIT_PresentationInfo || lKind == RIT_TemplateInfo)
            m_alIds.append(pclItem->lRecordId);
        clStrHelpTopic = pclItem->clStrHelpTopic;
    }
    // An empty topic leaves the previous one in force, so help still opens on the last topic that
    // was set.
    if (lKind >= RIT_FileInfo && lKind <= RIT_DocumentInfo && !clStrHelpTopic.isEmpty())
        m_clStrHelpTopic = clStrHelpTopic;
    // The text is appended even when empty, so that a label, if there is one, always comes
    // directly after it.
    clInfo.iAddText(clStrText);
    if (!clStrLabel.isEmpty())
        clInfo.iAddText(clStrLabel);
    return true;
}

void CEigenschaftenView::vDescribeResourceType(const QList<long>& alIds, CVarDatumArray& clInfo, QString& clStrText,
                                               QString& clStrLabel)
{
    CDB* pclResources = m_pclAllPresentationsHandling->m_clDBResource.get();
    CDB* pclGroups = m_pclAllPresentationsHandling->m_clResourceGroup.get();
    // Only the first id is looked up; its type and group stand for the whole node. The search
    // moves the position of the shared resource set, and the field reads below depend on that
    // position. On a failed check the text and label stay as the caller passed them.
    if (!KESTRUM_CHECK(0 != pclResources->FindFirstValue(QStringLiteral("ID"), alIds.first())))
        return;
    const long lType = static_cast<long>(pclResources->GetFieldValue(QStringLiteral("Type")).dGetDouble());
    const long lGroupId = static_cast<long>(pclResources->GetFieldValue(QStringLiteral("ResourceGroupId")).dGetDouble());
    if (!KESTRUM_CHECK(0 != pclGroups->FindFirstValue(QStringLiteral("ID"), lGroupId)))
        return;
    if (!KESTRUM_CHECK(clInfo.GetSize() >= 2 && RIT_FileList == clInfo.GetAt(0)->lGetLong()))
        return;
    const QString clStrGroup = pclGroups->GetFieldValue(QStringLiteral("Name")).cStrGetText();
    auto* pclList = dynamic_cast<CRecordListInfo*>(static_cast<CRecordInfoBlock*>(clInfo.GetAt(1)->pvGetPointer()));
    if (pclList) {
        pclList->clStrCaption = QStringLiteral("Alle Ressourcen des Types '%1' der Gruppe '%2'").arg(cStrResourceTypeName(lType), clStrGroup);
        pclList->clStrHelpTopic =
            QStringLiteral("meigenschaft.chm::/hlp_extern/area_manager/eigenschaften/ressourcen/eigen_ressourcen_15.htm");
    }
    clStrText = pclGroups->GetFieldValue(QStringLiteral("Description")).cStrGetText();
    clStrLabel = QStringLiteral("&Beschreibung der Resourcengruppe '%1'").arg(clStrGroup);
}

bool CEigenschaftenView::fShowPage(CVarDatumArray& clInfo)
{
    const long lKind = clInfo.GetAt(0)->lGetLong();
    // No page exists for this kind. Returning false leaves the block with vNotify, which frees it.
    if (lKind == RIT_DescriptionInfo)
        return false;
    if (!KESTRUM_CHECK(RIT_First < lKind && lKind < RIT_Last))
        return false;
    CEigenschaftenDialogBasis* pclPage = m_clPageMap.value(lKind);
    if (!pclPage) {
        pclPage = pclCreatePage(lKind);
        pclPage->setObjectName(QStringLiteral("EigenschaftenManager%1").arg(lKind));
        vSubclassWindow(pclPage);
        m_pclPages->addWidget(pclPage);
        // Runs once per page. The node and the ignore flag are passed by address, so a page reused
        // for a later node sees their current values without another call.
        pclPage->vInitEigenschaftenDialog(m_pclDaoDatabase, m_pclApplikationInterface, m_pclAllPresentationsHandling,
                                          m_pclApplikationInterface ? m_pclApplikationInterface->m_pclPathHandler : nullptr,
                                          &m_clAktTreeViewEntry, this, &m_fIgnoreNextNotifyIn);
        m_clPageMap.insert(lKind, pclPage);
    }
    // The page is filled before it is brought to the front. If filling throws, the previous page
    // stays visible and active.
    pclPage->vSetDialogParameter(&clInfo);
    m_pclPages->setCurrentWidget(pclPage);
    m_pclAktPage = pclPage;
    return true;
}

CEigenschaftenDialogBasis* CEigenschaftenView::pclCreatePage(long lKind)
{
    // The structure is local, but the base class copies it; the fonts it points to are members of
    // the view, which is the parent of the pages.
    const CEigenschaftenFonts clFonts{&m_clTitleFont, &m_clFixedFont, &m_clTextFont};
    switch (lKind) {
    case RIT_FileInfo: return new CElementEigenschaften(this, clFonts);
    // The three list kinds share a class but not an instance, because the page map is keyed by
    // kind. A kind not named in this switch gets the document page.
    case RIT_FileList:
    case RIT_CodingList:
    case RIT_SourceTableList: return new CGruppenTypeListe(this, clFonts);
    case RIT_PresentationInfo:
    case RIT_TemplateInfo: return new CPresentationTemplateEigenschaften(this, clFonts);
    default: return new CDokumentEigenschaften(this, clFonts);
    }
}

bool CEigenschaftenView::fIsShownEntryChanged()
{
    if (!m_pclApplikationInterface || !m_pclAllPresentationsHandling)
        return false;
    CShownEntry clShown;
    clShown.lTableId = m_clAktTreeViewEntry.m_lTableId;
    clShown.lRecordId = m_clAktTreeViewEntry.m_lRecordId;
    clShown.alClientIds = alClientIds(m_clAktTreeViewEntry);
    clShown.alListIds = m_alIds;
    // The cast gives null for any other page and when no page is active; the flag is then false.
    auto* pclList = dynamic_cast<CGruppenTypeListe*>(m_pclAktPage);
    clShown.fSeveralTypesShown = pclList && pclList->fSeveralTypesShown();
    CShownEntryRecords clRecords(*m_pclAllPresentationsHandling);
    return CShownEntryChange(clShown, clRecords)
        .fIsShownEntryChanged({m_pclApplikationInterface->m_clAryChangeKind, m_pclApplikationInterface->m_clAryChangeTable,
                               m_pclApplikationInterface->m_clAryChangeId});
}

void CEigenschaftenView::vPostRenotify()
{
    // The queued call runs from the event loop, after the current command has returned. With this
    // as context object, Qt drops the call if the view is destroyed first. It needs its own guard
    // because HR_ManagerCommand's guard has ended by then.
    QMetaObject::invokeMethod(
        this,
        [this] {
            vRunManagerGuarded(CManagerModulApp::clGet(), [this] {
                if (m_pclApplikationInterface)
                    m_pclApplikationInterface->vRenotifyManager();
            });
        },
        Qt::QueuedConnection);
}

bool CEigenschaftenView::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    // The filter sees the events of the whole application, so everything but key releases for the
    // active page or its descendants is let through unchanged.
    if (pclEvent->type() != QEvent::KeyRelease || !m_pclAktPage || !pclWatched->isWidgetType())
        return false;
    auto* pclWidget = static_cast<QWidget*>(pclWatched);
    if (!m_pclAktPage->isAncestorOf(pclWidget) && pclWidget != m_pclAktPage)
        return false;
    // Starts as false so that a key whose handling fails is not consumed and still reaches its
    // control.
    bool fConsumed = false;
    vRunManagerGuarded(CManagerModulApp::clGet(), [&] { fConsumed = m_pclAktPage->fKeyUp(static_cast<QKeyEvent*>(pclEvent)); });
    return fConsumed;
}
