/*
 * Lists the resources of one type, or of every type but 0, as reference values and draws them with
 * the icon of their type. vInit adds the icons to the list, vFillList builds the entries together
 * with a map from resource id to type, and vDrawIcon reads that map. Choosing the first entry
 * opens the selection dialog in pChooseValue, which then rebuilds both list and map. The record
 * object has to be set before the first fill.
 */
#include "Applikationen/Kestrum/Manager/Taglinker/CResourceRow.h"

#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CTagPropertyList.h"
#include "Applikationen/Kestrum/Manager/Taglinker/TaglinkerPictures.h"

namespace {

// The icons by resource type 0 to 6: a reference, any other value.
constexpr int s_aiReferenceIcons[] = {160, 174, 176, 178, 184, 182, 180};
constexpr int s_aiOtherIcons[] = {168, 175, 177, 179, 185, 183, 181};

} // namespace

const QString CResourceRow::s_clStrSelectEntry = QStringLiteral("(.. Ressource auswählen)");

CResourceRow::CResourceRow(const SParameterRowArgs& clArgs, int iResourceType)
    : CParameterRow(clArgs, 5, IPC_ICON | IPC_BUTTON | IPC_LIST | IPC_EDIT), m_iResourceType(iResourceType)
{
}

void CResourceRow::vInit()
{
    CParameterRow::vInit();
    // A repeated vInit must not add the fourteen pictures a second time.
    if (m_fImagesAdded)
        return;
    m_fImagesAdded = true;
    // Only the first index of the run is kept. vDrawIcon adds the type to it, so type 4 of a
    // reference takes the fifth picture, 184; this relies on the pictures getting consecutive
    // indexes in table order.
    for (int i = 0; i < 7; ++i) {
        const int iImage = pclGetList()->iAddBitmap(TaglinkerPictures::cStrPicture(s_aiReferenceIcons[i]), TaglinkerPictures::s_crMask);
        if (i == 0)
            m_iFirstReferenceImage = iImage;
    }
    for (int i = 0; i < 7; ++i) {
        const int iImage = pclGetList()->iAddBitmap(TaglinkerPictures::cStrPicture(s_aiOtherIcons[i]), TaglinkerPictures::s_crMask);
        if (i == 0)
            m_iFirstOtherImage = iImage;
    }
}

void CResourceRow::vFillList()
{
    if (m_fListFilled)
        return;
    m_fListFilled = true;
    vClearList();
    CIPCValue clSelect(QStringLiteral("0"));
    clSelect.vSetDisplayText(s_clStrSelectEntry);
    clSelect.vSetReference(true);
    clGetValueList().pAdd(clSelect);
    m_clTypeById.clear();
    if (!m_pclResources || !m_pclResources->IsOpen())
        return;
    // Type 0 of the row means no restriction, yet records that themselves have type 0 are left
    // out.
    const QString clStrFilter = m_iResourceType == 0 ? QStringLiteral("TYPE <> 0") : QStringLiteral("TYPE = %1").arg(m_iResourceType);
    for (bool fFound = m_pclResources->FindFirst(clStrFilter); fFound; fFound = m_pclResources->FindNext(clStrFilter)) {
        CIPCValue clEntry(QString::number(m_pclResources->m_lID));
        clEntry.vSetDisplayText(m_pclResources->m_clStrName);
        clEntry.vSetReference(true);
        clGetValueList().pAdd(clEntry);
        m_clTypeById.insert(m_pclResources->m_lID, m_pclResources->m_lType);
    }
}

CIPCValue* CResourceRow::pChooseValue(CIPCValue* pclEntry)
{
    // Only the select entry, a reference with value 0, opens the dialog; a real resource is taken
    // as it is.
    if (!pclEntry || !pclEntry->fIsReference() || pclEntry->iGetInt() != 0 || !m_pclResources)
        return pclEntry;
    CDBResource clSelection(nullptr);
    clSelection.vInit(m_pclResources->m_pDatabase, m_pclResources->pcGetApplicationInterfaceOfRecord());
    vSetSkipNextFocusLoss(true);
    const long lChosen = clSelection.lSelect(window(), nullptr, static_cast<OP_RESOURCETYPE>(m_iResourceType));
    if (lChosen <= 0) {
        // Without a choice the entry takes the row's present value, so "(.. Ressource auswählen)"
        // never becomes the value.
        pclEntry->vAssign(clGetValue());
        return pclEntry;
    }
    // The dialog may have added the resource: the list is read anew.
    m_pclResources->Requery();
    // vFillList returns at once while this mark is set.
    m_fListFilled = false;
    vFillList();
    for (int i = 0; i < clGetValueList().iGetSize(); ++i) {
        if (clGetValueList().pGetAt(i)->iGetInt() == lChosen) {
            pclEntry->vAssign(*clGetValueList().pGetAt(i));
            break;
        }
    }
    return pclEntry;
}

void CResourceRow::vDrawIcon(const CIPCValue& clValue, QPainter& clDC, const QRect& clRect, unsigned uiState)
{
    if (clValue.fIsReference() && clValue.iGetInt() == 0) {
        vDrawImage(-1, clDC, clRect, uiState);
        return;
    }
    const long lType = m_clTypeById.value(clValue.iGetInt(), 0);
    // An id the map does not know, or a type outside 0 to 6, falls back to type 0, so the index
    // stays within its run of seven.
    const int iType = lType >= 0 && lType <= 6 ? static_cast<int>(lType) : 0;
    const int iFirst = clValue.fIsReference() ? m_iFirstReferenceImage : m_iFirstOtherImage;
    vDrawImage(iFirst < 0 ? -1 : iFirst + iType, clDC, clRect, uiState);
}
