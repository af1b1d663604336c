/*
 * Offers data views as references and passes the fields of the chosen one on to dependent rows.
 * vInit fills the list through the base class and then opens the set of related field-mask
 * parameters. From then on a change of the value's number in vSetValue reads the field names of
 * the new view and gives them to the matching CFieldMaskRow rows. vSetDataViews has to come before
 * vInit, since the list is filled once. The two recordsets belong to the row, while the data views
 * are a borrowed pointer.
 */
#include "Applikationen/Kestrum/Manager/Taglinker/CDataViewRow.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/CDBFieldBinding.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CFieldMaskRow.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CTagPropertyList.h"
#include "Applikationen/Kestrum/Manager/Taglinker/TagRowWalk.h"
#include "Applikationen/Kestrum/Manager/Taglinker/TaglinkerPictures.h"

namespace {

// Builds a list entry or value that stores the id text, shows the name and is marked as a
// reference, which also decides its icon.
CIPCValue clDataViewReference(const QString& clStrValue, const QString& clStrShown)
{
    CIPCValue clValue(clStrValue);
    clValue.vSetDisplayText(clStrShown);
    clValue.vSetReference(true);
    return clValue;
}

} // namespace

CDataViewRow::CDataViewRow(const SParameterRowArgs& clArgs, long lFixedSourceTableId)
    : CParameterRow(clArgs, 6, IPC_ICON | IPC_BUTTON | IPC_LIST | IPC_SORTED), m_lFixedSourceTableId(lFixedSourceTableId),
      m_pclRelated(std::make_unique<CDBCodingParameter>(clArgs.pclDatabase)),
      m_pclFields(std::make_unique<CDBFieldBinding>(clArgs.pclDatabase))
{
}

CDataViewRow::~CDataViewRow()
{
    // Both recordsets are closed here, before the members themselves are destroyed.
    CDB::CloseAndDeleteDBObject(m_pclRelated);
    CDB::CloseAndDeleteDBObject(m_pclFields);
}

void CDataViewRow::vInit()
{
    CParameterRow::vInit();
    // Opened after the base call, so the fill above cannot reach the field masks yet:
    // vUpdateFieldMasks returns while this set is closed. vRefreshFieldMasks hands over the names
    // later.
    vOpenRelatedFieldMasks();
    m_iImageDataView = pclGetList()->iAddBitmap(TaglinkerPictures::cStrPicture(162), TaglinkerPictures::s_crMask);
}

void CDataViewRow::vFillList()
{
    if (m_fListFilled)
        return;
    m_fListFilled = true;
    const bool fClientDb = CDBCodingParameter::GetPropertyAsInt(cStrGetProperties(), QStringLiteral("clientdb")) != 0;
    // Without a fixed view the user may choose none, stored as "0". With a fixed view the row's
    // value is replaced by that view here.
    if (m_lFixedSourceTableId == 0) {
        CIPCValue clNone(QStringLiteral("0"));
        clNone.vSetDisplayText(QStringLiteral("(Keine)"));
        clGetValueList().pAdd(clNone);
    } else {
        const QString clStrFixed = fClientDb ? QStringLiteral("%1%Js").arg(m_lFixedSourceTableId) : QString::number(m_lFixedSourceTableId);
        // The display text stays empty on purpose: vNormaliseValue runs after the fill and
        // replaces just an empty text with that of the equal list entry. For view 12 the value is
        // "12", or "12%Js" for client-side data.
        pGetValue()->vAssign(clDataViewReference(clStrFixed, QString()));
        // A fixed view leaves one possible value, so the button and the list go. Client-side data
        // keeps them, because the choice between Js and Java remains.
        if (!fClientDb)
            vSetFlags(IPC_ICON);
    }
    if (!m_pclDataViews || m_pclDataViews->IsEmpty())
        return;
    for (m_pclDataViews->MoveFirst(); !m_pclDataViews->IsEOF(); m_pclDataViews->MoveNext()) {
        const long lId = m_pclDataViews->m_lID;
        // With a fixed view the list is limited to the entries of that view.
        if (m_lFixedSourceTableId != 0 && lId != m_lFixedSourceTableId)
            continue;
        const QString& clStrName = m_pclDataViews->m_clStrName;
        // Client-side data gets two entries per view: view 12 appears as "12%Js" and as "12%Java".
        if (fClientDb) {
            clGetValueList().pAdd(clDataViewReference(QStringLiteral("%1%Js").arg(lId), clStrName + QStringLiteral(" (Java Script)")));
            clGetValueList().pAdd(clDataViewReference(QStringLiteral("%1%Java").arg(lId), clStrName + QStringLiteral(" (Java)")));
        } else {
            clGetValueList().pAdd(clDataViewReference(QString::number(lId), clStrName));
        }
    }
}


void CDataViewRow::vOpenRelatedFieldMasks()
{
    m_pclRelated->Open(dbOpenDynaset,
                       QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE (RelatedTo = %1 AND Type=%2)")
                           .arg(QString::number(lGetParameterId()), QString::number(static_cast<long>(CPT_Feldmaske))),
                       dbReadOnly);
    // An empty set is closed at once, so an open set means that there are records and MoveFirst
    // has one to go to.
    if (m_pclRelated->IsEmpty())
        m_pclRelated->Close();
}

void CDataViewRow::vSetValue(const CIPCValue& clValue, bool fFromEdit)
{
    // The old number is read before the base call replaces the value; the masks are updated just
    // when the number differs.
    const int iOldId = clGetValue().iGetInt();
    CParameterRow::vSetValue(clValue, fFromEdit);
    if (clGetValue().iGetInt() != iOldId)
        vUpdateFieldMasks(clGetValue().iGetInt());
}

QStringList CDataViewRow::clStrAryFieldNames(long lDataViewId)
{
    QStringList clStrAryNames;
    // The order by POSITION fixes the place of each name in the list, and a field mask refers to
    // the names by place. A different order would make a stored mask stand for other fields.
    m_pclFields->Open(dbOpenDynaset,
                      QStringLiteral("SELECT * FROM FIELDBINDING WHERE (SourceTableId = %1) ORDER BY POSITION").arg(lDataViewId),
                      dbReadOnly);
    for (; !m_pclFields->IsEOF(); m_pclFields->MoveNext())
        clStrAryNames << m_pclFields->m_clStrName;
    // Closed again so that the next call can open the same object for another view.
    m_pclFields->Close();
    return clStrAryNames;
}

void CDataViewRow::vUpdateFieldMasks(long lDataViewId)
{
    if (!m_pclRelated->IsOpen())
        return;
    // A disabled row hands out an empty list, which makes the field masks show that no data view
    // is defined and disables them.
    const QStringList clStrAryNames = fIsEnabled() ? clStrAryFieldNames(lDataViewId) : QStringList();
    const bool fIndexed = !cStrGetIndexName().isEmpty();
    for (m_pclRelated->MoveFirst(); !m_pclRelated->IsEOF(); m_pclRelated->MoveNext()) {
        const long lRelatedId = m_pclRelated->m_lID;
        // The rows are walked once per related parameter, since an indexed parameter can have
        // several rows with the same id.
        vForEachValueRow(*pclGetList(), [&](CPropertyRow* pclRow, int) {
            auto* pclMask = qobject_cast<CFieldMaskRow*>(pclRow);
            if (!pclMask || pclMask->lGetParameterId() != lRelatedId)
                return;
            // In an indexed group the view of one index must not change the fields of another: the
            // row with index 1 updates the masks with index 1.
            if (fIndexed && pclMask->iGetIndex() != iGetIndex())
                return;
            pclMask->vSetFieldNames(clStrAryNames);
        });
    }
}

void CDataViewRow::vDrawIcon(const CIPCValue& clValue, QPainter& clDC, const QRect& clRect, unsigned uiState)
{
    // Values that are no reference, such as "(Keine)", pass -1 instead of a picture index.
    vDrawImage(clValue.fIsReference() ? m_iImageDataView : -1, clDC, clRect, uiState);
}
