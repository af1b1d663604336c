/*
 * Common base of the parameter rows: it keeps the parameter's properties, type and index and ties
 * them to the general property row. vInit lets the derived class fill its list and then matches
 * the stored value against the entries to find its display text. The type and properties also
 * steer which characters the editor accepts and which values are valid. The list a row belongs to
 * must be a CTagPropertyList, through which the owner is reached.
 */
#include "Applikationen/Kestrum/Manager/Taglinker/CParameterRow.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CTagPropertyList.h"
#include "UiTools/PropertyList/CIPCEdit.h"
#include "UiTools/PropertyList/InPlaceColors.h"

namespace {

// "  01 - Bild " for the first row of "Bild (Links)": the text before the
// first "(", empty when there is none.
QString cStrIndexedName(const QString& clStrName, int iIndex)
{
    const qsizetype iParen = clStrName.indexOf(u'(');
    const QString clStrStem = iParen < 0 ? QString() : clStrName.left(iParen);
    return QStringLiteral("  %1 - %2").arg(iIndex + 1, 2, 10, QLatin1Char('0')).arg(clStrStem);
}

} // namespace

// Indexed rows show a numbered name, while m_clStrParameterName keeps the full one.
CParameterRow::CParameterRow(const SParameterRowArgs& clArgs, int iType, int iFlags)
    : CPropertyRow(clArgs.clStrIndexName.isEmpty() ? clArgs.clStrName : cStrIndexedName(clArgs.clStrName, clArgs.iIndex),
                   clArgs.clStrGroup, clArgs.clStrToolTip, clArgs.clValue, iFlags, clArgs.iPosition, clArgs.pclList),
      m_clStrProperties(clArgs.clStrProperties), m_clStrIndexName(clArgs.clStrIndexName),
      m_clStrParameterName(clArgs.clStrName), m_iIndex(clArgs.iIndex), m_pclDatabase(clArgs.pclDatabase), m_iType(iType)
{
}

bool CParameterRow::fShowAt(const QRect& clCell)
{
    // The editor's legal characters are set for this row's type and properties before it is shown.
    QString clStrLegal = pclGetEdit()->cStrGetLegalChars();
    CDBCodingParameter::vGetLegalChars(&clStrLegal, m_clStrProperties, m_iType);
    pclGetEdit()->vSetLegalChars(clStrLegal);
    return CPropertyRow::fShowAt(clCell);
}

void CParameterRow::vInit()
{
    // The fill comes first because vNormaliseValue searches the list. It runs here and not in the
    // constructor, where a virtual call would not reach the derived class.
    if (fHasDropDown()) {
        vFillList();
        vNormaliseValue();
    }
}

void CParameterRow::vNormaliseValue()
{
    CIPCValue* pclValue = pGetValue();
    // Values without a display part, or with a text already set, are left as they are.
    if (!pclValue->fHasDisplay() || !pclValue->cStrGetDisplayText().isEmpty())
        return;
    CIPCValueArray& clList = clGetValueList();
    for (int i = 0; i < clList.iGetSize(); ++i) {
        if (clList.pGetAt(i)->fEquals(*pclValue)) {
            // Takes over the whole entry, so the value gets its display text along with it.
            pclValue->vAssign(*clList.pGetAt(i));
            return;
        }
    }
    // A stored reference whose object is gone stays visible as such: taking
    // the first entry instead would rebind the label at the next apply.
    pclValue->vSetDisplayText(InPlaceColors::cStrInvalidValue());
}

bool CParameterRow::fIsUnresolved() const
{
    // Recognises the marker that vNormaliseValue sets when no entry matches.
    return clGetValue().fHasDisplay() && clGetValue().cStrGetDisplayText() == InPlaceColors::cStrInvalidValue();
}

bool CParameterRow::fIsValid(const CIPCValue& clValue)
{
    // The reference flag is passed along, so the check knows whether the text is a typed value or
    // a number.
    return CDBCodingParameter::fIsValid(clValue.pcGetValue(), m_clStrProperties, m_iType, nullptr, true,
                                        clValue.fIsReference());
}

QString CParameterRow::cStrGetKey() const
{
    // A plain row is identified by its name. In an indexed group the index and the row's own
    // position follow as eight hex digits: "Bilder" with index 0 and position 10 gives
    // "Bilder.00000000.0000000a".
    if (m_clStrIndexName.isEmpty())
        return cStrGetName();
    // One pass: a "%1" in the parameter's name stays as typed.
    return QStringLiteral("%1.%2.%3")
        .arg(m_clStrIndexName, QStringLiteral("%1").arg(static_cast<uint>(m_iIndex), 8, 16, QLatin1Char('0')),
             QStringLiteral("%1").arg(static_cast<uint>(m_iOwnPosition), 8, 16, QLatin1Char('0')));
}

CTagPropertyList* CParameterRow::pclGetTagList() const
{
    // The cast is unchecked, so a row of this class may be placed only in a CTagPropertyList.
    return static_cast<CTagPropertyList*>(pclGetList());
}

CTagListOwner* CParameterRow::pclGetOwner() const
{
    // Needs a row that is already in a list, since the pointer is used without a check.
    return pclGetTagList()->pclGetOwner();
}
