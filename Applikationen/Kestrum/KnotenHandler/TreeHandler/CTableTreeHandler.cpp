/*
 * Carries the life of one tree level, from attaching through filling to refreshing, and gives
 * derived handlers their shared tools. vSetParameters has to come before vAttach, because the
 * tree, the record sets and the picture table are all reached through m_clParameters. vAttach
 * either fills at once or registers the handler with the tree, which then calls vFillChildren.
 * m_fFilled lets the fill run once and decides whether vRefreshTree applies changes or leaves them
 * to a later fill. The remaining helpers insert and find entries, form preview addresses and read
 * fields of the current record.
 */
#include "Applikationen/Kestrum/KnotenHandler/TreeHandler/CTableTreeHandler.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeCtrlNavigationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/KnotenHandler/TreeHandler/CKnotenHandlerModule.h"
#include "Applikationen/Kestrum/KnotenHandler/TreeHandler/CTreeCtrlErrorExeption.h"
#include "Exception/CPellmoorException.h"

CTableTreeHandler::~CTableTreeHandler() = default;

void CTableTreeHandler::vAttach(HTREEITEM hParentItem, long lId, const QString* pclStrFolder, long lSecondId, bool fLazy)
{
    m_hParentItem = hParentItem;
    m_lId = lId;
    // A null folder leaves the one set before untouched.
    if (pclStrFolder)
        m_clStrFolder = *pclStrFolder;
    m_lSecondId = lSecondId;
    // Waiting needs a parent entry that can be expanded, so a level at the top, with a null
    // parent, is filled at once even when lazy was asked for.
    if (fLazy && hParentItem && fMayHaveEntries()) {
        clTree().vSetLazyChildren(hParentItem, this);
        return;
    }
    m_fFilled = true;
    vFill();
}

void CTableTreeHandler::vFillChildren(CTreeCtrlNavigationInterface&, HTREEITEM)
{
    if (m_fFilled)
        return;
    // Set before the fill, so a call that comes in while vFill runs returns at once. It also stays
    // set when vFill throws, so the next expansion does not start a second fill over the entries
    // already inserted.
    m_fFilled = true;
    // The expansion comes from the tree, not from a command of the pane:
    // an error is reported here as the command would report it.
    try {
        vFill();
    } catch (const CException& clError) {
        m_clParameters.pclKnotenHandlerInterface->vReportError(clError);
    }
}

void CTableTreeHandler::vRefreshTree()
{
    if (!m_fFilled) {
        // A fill reads the records as they are now, the changes included.
        if (fFillForChanges()) {
            m_fFilled = true;
            vFill();
        }
        return;
    }
    // Only children that exist before vRefresh are notified. One that vRefresh creates does not
    // get the same queue applied in this round.
    vNotifyChildren();
    vRefresh();
}

HTREEITEM CTableTreeHandler::hInsertEntry(HTREEITEM hAfter, const QString& clStrText, int iPicture,
                                          int iSelectedPicture, const QString& clStrPreview, long lTableId,
                                          long lRecordId, const DWordArray& clManagerTypen)
{
    // Picture numbers become image-list indexes here, so callers pass numbers. m_clStrInfoPage and
    // m_clStrHelpTopic are taken as they stand, which is why vFill sets them before its first
    // insertion.
    return clTree().hInsertItem(m_hParentItem, hAfter, clStrText, iImage(iPicture), iImage(iSelectedPicture),
                                m_clStrInfoPage, m_clStrHelpTopic, clStrPreview, lTableId, lRecordId,
                                m_clParameters.pclKnotenHandlerInterface, clManagerTypen);
}

HTREEITEM CTableTreeHandler::hInsert(HTREEITEM hAfter, const QString& clStrText, int iPicture, int iSelectedPicture,
                                     const QString& clStrPreview, long lTableId, long lRecordId,
                                     const DWordArray& clManagerTypen)
{
    HTREEITEM hItem = hInsertEntry(hAfter, clStrText, iPicture, iSelectedPicture, clStrPreview, lTableId, lRecordId,
                                   clManagerTypen);
    // Turns the null of a refused insertion into an exception, so callers of hInsert can use the
    // result without a check.
    if (!hItem)
        throw CTreeCtrlErrorExeption(clStrText, clTree(), m_hParentItem);
    return hItem;
}

int CTableTreeHandler::iImage(int iPicture) const
{
    const QList<int>& clImages = *m_clParameters.pclDWAryImageIndex;
    // A number outside the table gives the same -1 as a picture that did not load.
    return iPicture >= 0 && iPicture < clImages.size() ? clImages[iPicture] : -1;
}

HTREEITEM CTableTreeHandler::hFindEntry(long lTableId, long lRecordId) const
{
    return clTree().hFindChildItem(m_hParentItem, lTableId, lRecordId);
}

void CTableTreeHandler::vDeleteEntry(HTREEITEM hItem)
{
    clTree().vDeleteItem(hItem);
}

void CTableTreeHandler::vSetRecordList(HTREEITEM hItem, const QList<long>& clIds)
{
    DWordArray clList;
    clList.reserve(clIds.size());
    // The tree's list holds 32-bit unsigned values, so each id is converted on the way.
    for (long lId : clIds)
        clList.append(static_cast<std::uint32_t>(lId));
    clTree().vModifyItem(hItem, nullptr, nullptr, nullptr, nullptr, &clList, -1, -1, -1);
}

void CTableTreeHandler::vPublishRecordList()
{
    // A level at the top has no parent entry to carry the list.
    if (m_hParentItem)
        vSetRecordList(m_hParentItem, m_clDWAryIds);
}

QString CTableTreeHandler::cStrPreviewFolder(const QString& clStrFolder) const
{
    // Guards the reads of the first two characters below, and makes an empty or one-character
    // folder give an empty preview.
    if (clStrFolder.size() < 2)
        return QString();
    // A leading slash, or a backslash or colon in second place, marks an absolute path: "C:/Out"
    // is returned unchanged, while "Out" becomes "//localhostP/Out/".
    if (clStrFolder[0] == u'/' || clStrFolder[1] == u'\\' || clStrFolder[1] == u':')
        return clStrFolder;
    return QStringLiteral("//localhostP/") + clStrFolder + u'/';
}

QString CTableTreeHandler::cStrPreviewAddress(const QString& clStrAddress) const
{
    CApplikationInterface* pclInterface = pclApplikationInterface();
    if (!pclInterface)
        return clStrAddress;
    const QString clStrServer = QStringLiteral("http://localhost") + pclInterface->cStrGetPortSuffix('P') + u'/';
    if (!clStrAddress.startsWith(clStrServer, Qt::CaseInsensitive))
        return clStrAddress;
    return QStringLiteral("//localhostP/") + clStrAddress.mid(clStrServer.size());
}

// Adds a separator only where none is there: "a" and "b" give "a/b", "a/" and "b" give the same,
// and an empty first part gives "/b".
QString CTableTreeHandler::cStrJoinAddress(const QString& clStrFirst, const QString& clStrName)
{
    if (clStrFirst.isEmpty())
        return u'/' + clStrName;
    if (clStrFirst.endsWith(u'/') || clStrFirst.endsWith(u'\\'))
        return clStrFirst + clStrName;
    return clStrFirst + u'/' + clStrName;
}

CApplikationInterface* CTableTreeHandler::pclApplikationInterface() const
{
    return m_clParameters.pclKnotenHandlerInterface->m_pclApplikationInterface;
}

// Returns the live list of the application interface, not a copy, and needs that interface to be
// bound. The kinds, tables and ids are read with one common index per report.
const QList<long>& CTableTreeHandler::clChangeKinds() const
{
    return pclApplikationInterface()->m_clAryChangeKind;
}

const QList<long>& CTableTreeHandler::clChangeTables() const
{
    return pclApplikationInterface()->m_clAryChangeTable;
}

const QList<long>& CTableTreeHandler::clChangeIds() const
{
    return pclApplikationInterface()->m_clAryChangeId;
}

// A null column reads as 0, so callers cannot tell it from a stored 0. Other values pass through a
// double, and any fraction is cut off.
long CTableTreeHandler::lField(CDB& clRecord, const char* pszColumn)
{
    const COleVariant clValue = clRecord.GetFieldValue(QString::fromLatin1(pszColumn));
    return clValue.IsNull() ? 0 : static_cast<long>(clValue.dGetDouble());
}

// A null column gives a null string, which isEmpty treats like an empty text.
QString CTableTreeHandler::cStrField(CDB& clRecord, const char* pszColumn)
{
    const COleVariant clValue = clRecord.GetFieldValue(QString::fromLatin1(pszColumn));
    return clValue.IsNull() ? QString() : clValue.cStrGetText();
}

// A missing or empty set counts as not found, so a caller may use pclSet after true. The search
// moves the shared set's current row, so fields should be read before anything else searches the
// same set.
bool CTableTreeHandler::fFindId(CDB* pclSet, long lId)
{
    return pclSet && pclSet->GetRecordCount() > 0 && pclSet->FindFirstValue(QStringLiteral("ID"), lId);
}
