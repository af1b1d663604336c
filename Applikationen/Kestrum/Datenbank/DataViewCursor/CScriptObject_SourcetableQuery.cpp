// The data-view cursor's queries: fields named by bits, the field walk,
// filter expressions tested record by record in our own code, the walk over
// the matching records, and the sort terms of the data.
#include "Applikationen/Kestrum/Datenbank/DataViewCursor/CScriptObject_Sourcetable.h"

#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"
#include "Platform/Dao/COleVariant.h"
#include "Platform/System/CException.h"

#include <bit>

namespace ScriptObjects {

// While a field walk stands on a bit, that bit is the answer; otherwise it is the lowest selected
// one. A value ANDed with its two's complement keeps only its lowest set bit: 12 (binary 1100)
// gives 4. An empty mask gives 0.
long CScriptObject_Sourcetable::GetMask() const
{
    if (m_lFieldBit != 0)
        return m_lFieldBit;
    const auto uMask = uint32_t(m_lFieldMask);
    return long(int32_t(uMask & (~uMask + 1)));
}

// The filter text and the filter list are emptied together, as Filter extends them together. The
// walk's current bit is left alone; SetFields, Query and Next set it back.
void CScriptObject_Sourcetable::Select(long lMask)
{
    m_clStrFilter.clear();
    m_aclFilters.clear();
    m_lFieldMask = lMask;
}

// Changes the fields without touching the filters, and starts the field walk anew.
void CScriptObject_Sourcetable::SetFields(long lMask)
{
    m_lFieldMask = lMask;
    m_lFieldBit = 0;
}

// Moves to the next selected bit above the current one: with a mask of 10 the calls stop at 2,
// then at 8, then answer false. At the end the bit has been shifted out and is 0, so a further
// call begins the walk again.
bool CScriptObject_Sourcetable::NextField()
{
    const auto uMask = uint32_t(m_lFieldMask);
    auto uBit = m_lFieldBit == 0 ? 1u : uint32_t(m_lFieldBit) << 1;
    while (uBit != 0 && (uBit & uMask) == 0)
        uBit <<= 1;
    // Going through int32_t lets bit 31 be stored in a signed long and come back unchanged through
    // the uint32_t casts.
    m_lFieldBit = long(int32_t(uBit));
    return uBit != 0;
}

// A bit of 0 means the current field as GetMask sees it. The index is the number of zero bits
// below the lowest set one, so 8 gives 3; with nothing selected there is no index, and Get and
// GetTyped answer an empty string.
std::optional<int> CScriptObject_Sourcetable::iFieldOfBit(long lFieldBit) const
{
    const auto uBit = uint32_t(lFieldBit != 0 ? lFieldBit : GetMask());
    if (uBit == 0)
        return std::nullopt;
    return std::countr_zero(uBit);
}

const CScriptObject_Sourcetable::SBinding* CScriptObject_Sourcetable::pclBindingOfBit(long lFieldBit) const
{
    const std::optional<int> iField = iFieldOfBit(lFieldBit);
    return iField ? pclBinding(*iField) : nullptr;
}

QString CScriptObject_Sourcetable::Get(long lFieldBit)
{
    const std::optional<int> iField = iFieldOfBit(lFieldBit);
    return iField ? GetFieldValue(*iField) : QString();
}

QString CScriptObject_Sourcetable::GetTyped(long lFieldBit)
{
    const std::optional<int> iField = iFieldOfBit(lFieldBit);
    return iField ? GetFieldValueAsHtml(*iField) : QString();
}

QString CScriptObject_Sourcetable::GetName(long lFieldBit)
{
    const SBinding* pclFound = pclBindingOfBit(lFieldBit);
    return pclFound ? pclFound->clStrName : QString();
}

long CScriptObject_Sourcetable::GetType(long lFieldBit)
{
    const SBinding* pclFound = pclBindingOfBit(lFieldBit);
    return pclFound ? pclFound->lType : 0;
}

QString CScriptObject_Sourcetable::GetHTML(long) const
{
    return QString();
}

void CScriptObject_Sourcetable::vAddOrder(long lFieldBit, const char* pszDirection)
{
    if (const SBinding* pclFound = pclBindingOfBit(lFieldBit))
        m_pclDataView->AddOrder(pclFound->clStrFieldName + u' ' + QLatin1String(pszDirection));
}

void CScriptObject_Sourcetable::SortAsc(long lFieldBit)
{
    vAddOrder(lFieldBit, "ASC");
}

void CScriptObject_Sourcetable::SortDesc(long lFieldBit)
{
    vAddOrder(lFieldBit, "DESC");
}

// A bit beyond the last binding names no column: such a filter adds nothing.
void CScriptObject_Sourcetable::Filter(long lFieldBit, const QString& clStrExpression)
{
    const SBinding* pclFound = pclBindingOfBit(lFieldBit);
    if (!pclFound)
        return;
    // FieldType 1 is DAO's Boolean.
    CDataViewFilter clFilter({pclFound->clStrFieldName, pclFound->lType, pclFound->lFieldType == 1}, clStrExpression);
    // An expression that yields no criterion is dropped before either member changes, so text and
    // list keep describing the same filters.
    if (clFilter.cStrCriterion().isEmpty())
        return;
    if (!m_clStrFilter.isEmpty())
        m_clStrFilter += QStringLiteral(" AND ");
    // Each criterion gets its own parentheses, so that an OR inside one cannot reach across the
    // joining AND.
    m_clStrFilter += u'(' + clFilter.cStrCriterion() + u')';
    m_aclFilters.push_back(std::move(clFilter));
}

// Only records where the walk shall start; the positioning is left to the first Next.
void CScriptObject_Sourcetable::Query(long lStart)
{
    clData();
    m_lQueryStart = lStart;
    m_fQueryPending = true;
    m_lFieldBit = 0;
}

// All filters must match, and the first that fails ends the test. An empty list matches every
// record.
bool CScriptObject_Sourcetable::fMatchesFilters()
{
    for (const CDataViewFilter& clFilter : m_aclFilters) {
        COleVariant clValue;
        m_pclDataView->GetFieldValue(clFilter.clColumn().clStrName, clValue);
        if (!clFilter.fMatches(clValue))
            return false;
    }
    return true;
}

bool CScriptObject_Sourcetable::fFindMatching(bool fFromFirst)
{
    CDataView& clView = clData();
    // Taken before any move, as the position to return to when nothing matches.
    const long lStart = clView.GetAbsolutePosition();
    if (fFromFirst) {
        if (clView.IsEmpty())
            return false;
        clView.MoveFirst();
    } else if (!clView.IsEOF()) {
        // Steps off the current record first; otherwise a continued search would find the same
        // record again.
        clView.MoveNext();
    }
    for (; !clView.IsEOF(); clView.MoveNext()) {
        if (fMatchesFilters())
            return true;
    }
    // As a search that finds nothing, the cursor stays where it was.
    if (lStart >= 0)
        clView.SetAbsolutePosition(lStart);
    return false;
}

// A move or search the data refuses ends the walk: Next only answers false.
bool CScriptObject_Sourcetable::Next()
{
    m_lFieldBit = 0;
    try {
        CDataView& clView = clData();
        const bool fFiltered = !m_aclFilters.empty();
        if (m_fQueryPending) {
            if (!fFiltered) {
                clView.Move(m_lQueryStart);
                // Moved past the end is no record either.
                if (clView.IsEOF() || clView.IsBOF())
                    return false;
            } else {
                if (!fFindMatching(true))
                    return false;
                // The start counts matching records, not records of the view: a start of 2 finds
                // the first match and then two more, ending on the third.
                for (long l = 0; l < m_lQueryStart; ++l) {
                    if (!fFindMatching(false))
                        return false;
                }
            }
            // Cleared only once a first record has been found. After a failure the query stays
            // pending, and the next call tries the positioning again.
            m_fQueryPending = false;
            return true;
        }
        if (fFiltered)
            return fFindMatching(false);
        // DAO raises an error when MoveNext is called at the end of the data, so the move is left
        // out there.
        if (!clView.IsEOF())
            clView.MoveNext();
        return !clView.IsEOF();
    } catch (const CException&) {
        return false;
    }
}

} // namespace ScriptObjects
