/*
 * Fills one level with the resources of one group (m_lId) and one type (the second id of the
 * level) and follows their changes. The first file name of a resource decides both its picture and
 * its preview address, so insertion and modification derive both from it. A new or changed
 * resource is matched by group and type together. Leaving the group is the one change not acted on
 * here, because the type level above needs to find the entry to notice it.
 */
#include "Applikationen/Kestrum/KnotenHandler/Archiv/CResourceTree.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeCtrlNavigationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CResourceListing.h"
#include "Exception/CheckReport.h"

#include <QHash>

namespace {

// Default pictures of the types 1 to 6.
constexpr int s_aiResourceTypePictures[] = {0, 19, 28, 18, 21, 25, 20};

struct CResourceExtensionRow {
    int iPicture;
    const char* pszExtensions;
};

// The extensions are in lower case and parted by exactly one blank, since the lookup lowers the
// file's extension and the split cuts at each blank. An extension listed in two rows would get the
// picture of the later one.
constexpr CResourceExtensionRow s_aclResourceExtensions[] = {
    {19, "bmp jpg jif jpeg gif tif tiff png pcd pcx tga cgm cmx cdr lbm cut img hgl kdc fpx pic drw msp psp pbm "
         "pgm ppm sct ct ras gem rle wpg dcx dip au"},
    {20, "txt me bat amn"},
    {21, "wav mid mp3 lam lma la"},
    {22, "mov avi mpg mpeg aif aiff aifc m1v m3d cmr prp lit"},
    {23, "zip lzh rar tar cab arj"},
    {24, "html htm"},
    {25, "js"},
    {26, "css"},
    {27, "vb"},
    {28, "class"},
    {29, "jar"},
};

// The map is built once, at the first call, and then shared by all levels.
const QHash<QString, int>& clResourceExtensionMap()
{
    static const QHash<QString, int> s_clMap = [] {
        QHash<QString, int> clMap;
        for (const CResourceExtensionRow& clRow : s_aclResourceExtensions)
            for (const QString& clStrExtension : QString::fromLatin1(clRow.pszExtensions).split(u' '))
                clMap.insert(clStrExtension, clRow.iPicture);
        return clMap;
    }();
    return s_clMap;
}

// Only a CResourceListing can name the first file. Any other set gives an empty name, which leads
// to the type's default picture and a preview address without a file name.
QString cStrFirstResourceName(CDB& clResource)
{
    auto* pclListing = dynamic_cast<CResourceListing*>(&clResource);
    return pclListing ? pclListing->clGetFirstResourceName() : QString();
}

} // namespace

CResourceTree::CResourceTree() : m_clStrPreviewBase(QStringLiteral("//localhost") + u'R' + u'/') {}

// Type 6 with "Main.CSS" starts at picture 20 and ends at 26, as the extension is compared in
// lower case. "notes.xyz" and a name without a dot keep 20. Only the part after the last dot
// counts, so "a.tar.gz" is looked up as "gz", which has no row, and keeps the default too.
int CResourceTree::iResourcePicture(long lType, const QString& clStrFileName)
{
    const long eResourceTypeIn = lType;
    int iPicture = 18;
    // The check guards the table access as well: a type that fails it keeps 18, which the
    // extension may still replace. A new type needs its own element in the table before the range
    // grows.
    if (KESTRUM_CHECK(eResourceTypeIn > RST_First && eResourceTypeIn < RST_Last))
        iPicture = s_aiResourceTypePictures[eResourceTypeIn];
    const qsizetype iDot = clStrFileName.lastIndexOf(u'.');
    if (iDot >= 0)
        iPicture = clResourceExtensionMap().value(clStrFileName.mid(iDot + 1).toLower(), iPicture);
    return iPicture;
}

void CResourceTree::vFill()
{
    m_clStrInfoPage = m_clParameters.clStrBaseName + QStringLiteral(".HTM");
    m_clStrHelpTopic = QStringLiteral("archiv.chm::/hlp_extern/area_archiv/ressourcen/res_20.htm");
    const long lType = lGetType();
    // Set here and not in the constructor, because the type is not known until the level is
    // attached. An applet gets {10, 25}, a library or text {10, 25, 26}, the other types {10, 25,
    // 3}. Assigning first keeps a repeated fill from adding twice.
    m_clDWAryManagerTypen = {10, 25};
    if (lType != RST_Applet && lType != RST_Library && lType != RST_Text)
        m_clDWAryManagerTypen.append(3);
    if (lType == RST_Library || lType == RST_Text)
        m_clDWAryManagerTypen.append(26);
    CAllPresentationsHandling::CIdList clIds;
    QStringList clNames;
    QStringList clFirstNames;
    const long lGroupId = m_lId;
    clAll().vGetResourcesOfType(lType, &lGroupId, &clIds, &clNames, &clFirstNames);
    m_clDWAryIds = clIds;
    for (qsizetype i = 0; i < clIds.size(); ++i)
        vInsertResource(clNames[i], clFirstNames[i], clIds[i]);
}

void CResourceTree::vInsertResource(const QString& clStrName, const QString& clStrFirstName, long lId)
{
    const int iPicture = iResourcePicture(lGetType(), clStrFirstName);
    hInsert(TVI_SORT, clStrName, iPicture, iPicture, m_clStrPreviewBase + clStrFirstName, DBD_Resource, lId,
            m_clDWAryManagerTypen);
}

// If a resource of this group changes from type 1 to type 6, the level of type 1 deletes its entry
// and the level of type 6 inserts one. A resource that is not shown and does not match both group
// and type is ignored.
void CResourceTree::vResourceChanged(long lId)
{
    CDB* pclResources = clAll().m_clDBResource.get();
    if (!fFindId(pclResources, lId))
        return;
    const bool fInGroup = lField(*pclResources, "ResourceGroupId") == m_lId;
    const bool fOfType = lField(*pclResources, "Type") == lGetType();
    HTREEITEM hItem = hFindEntry(DBD_Resource, lId);
    if (hItem) {
        // Entry and id stay for now: CResourceTypeTree finds the entry, calls vForgetId, deletes
        // the entry and then checks whether the type still has resources.
        if (!fInGroup)
            return;
        if (!fOfType) {
            m_clDWAryIds.removeAll(lId);
            vDeleteEntry(hItem);
            return;
        }
        // The first file may have changed with the record, so picture and preview address are
        // renewed together with the name.
        const QString clStrName = cStrField(*pclResources, "Name");
        const QString clStrFirstName = cStrFirstResourceName(*pclResources);
        const QString clStrPreview = m_clStrPreviewBase + clStrFirstName;
        clTree().vModifyItem(hItem, &clStrName, nullptr, nullptr, &clStrPreview, nullptr, -1,
                             iImage(iResourcePicture(lGetType(), clStrFirstName)), -1);
    } else if (fInGroup && fOfType) {
        vInsertResource(cStrField(*pclResources, "Name"), cStrFirstResourceName(*pclResources), lId);
        m_clDWAryIds.append(lId);
    }
}

void CResourceTree::vRefresh()
{
    const QList<long>& clKinds = clChangeKinds();
    const QList<long>& clTables = clChangeTables();
    const QList<long>& clIds = clChangeIds();
    for (qsizetype i = 0; i < clIds.size(); ++i) {
        if (clTables[i] != DBD_Resource)
            continue;
        const long lId = clIds[i];
        if (clKinds[i] == KoC_New) {
            CDB* pclResources = clAll().m_clDBResource.get();
            // The id test matters when the type level has just created this level for the same
            // change: its fill may already have read the new resource. The search then lets in
            // only resources of this group and type.
            if (!m_clDWAryIds.contains(lId) && pclResources && pclResources->GetRecordCount() > 0
                && pclResources->FindFirst(QStringLiteral("ID = %1 AND Type = %2 AND ResourceGroupId = %3")
                                               .arg(QString::number(lId), QString::number(lGetType()),
                                                    QString::number(m_lId)))) {
                vInsertResource(cStrField(*pclResources, "Name"), cStrFirstResourceName(*pclResources), lId);
                m_clDWAryIds.append(lId);
            }
        } else if (clKinds[i] == KoC_Modified) {
            vResourceChanged(lId);
        } else if (clKinds[i] == KoC_Deleted) {
            m_clDWAryIds.removeAll(lId);
            if (HTREEITEM hItem = hFindEntry(DBD_Resource, lId))
                vDeleteEntry(hItem);
        }
    }
}
