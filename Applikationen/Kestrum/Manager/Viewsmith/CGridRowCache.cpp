#include "Applikationen/Kestrum/Manager/Viewsmith/CGridRowCache.h"

#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"
#include "Applikationen/Kestrum/Datenbank/DataView/FieldDefault.h"
#include "Applikationen/Kestrum/Datenbank/DataView/FieldValueText.h"
#include "Applikationen/Kestrum/Manager/Viewsmith/CGridAmount.h"
#include "Applikationen/Kestrum/Manager/Viewsmith/CGridCellValue.h"
#include "Exception/CKestrumException.h"
#include "Exception/EngineMessages.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/DaoConstants.h"

namespace {

// Two failures closer than this ask only once.
constexpr qint64 s_llQuestionPauseMs = 100;

const char* const s_pszRowQuestion =
    "Fehler beim Schreiben einer nicht vollständigen Zeile in die Datenbank\r\nWählen sie :\r\n- Wiederholen\r\n"
    "  um den Fehler zu beheben oder\r\n- Abbrechen\r\n  um die Änderung der Daten zu verwerfen\r\n";
const char* const s_pszFieldQuestion =
    "Fehler beim Schreiben der Daten für das Feld \"%1\" in die Datenbank\r\nWählen sie :\r\n- Wiederholen\r\n"
    "  um den Fehler zu beheben oder\r\n- Abbrechen\r\n  um die Änderung der Daten zu verwerfen\r\n";

bool fIsText(const CDaoFieldInfo& clField)
{
    return clField.m_nType == dbText || clField.m_nType == dbMemo;
}

} // namespace

CGridRowCache::CGridRowCache(Question fnAsk, Clock fnNow, QString clStrCurrencyCode)
    : m_fnAsk(std::move(fnAsk)), m_fnNow(std::move(fnNow)), m_clStrCurrencyCode(std::move(clStrCurrencyCode))
{
}

void CGridRowCache::vAttach(CDaoRecordset* pclRecordset, std::vector<long> alValueTypes)
{
    m_pclRecordset = pclRecordset;
    m_alValueTypes = std::move(alValueTypes);
    m_clFields.assign(pclRecordset->GetFieldCount(), CDaoFieldInfo());
    for (int i = 0; i < iColumnCount(); ++i)
        pclRecordset->GetFieldInfo(i, m_clFields[i], AFX_DAO_ALL_INFO);
    m_clStrAryCache = QStringList(iColumnCount(), QString());
    m_lCachedRow = -1;
    m_lPositionedRow = -1;
    m_lRecordCount = 0;
    if (!(pclRecordset->IsBOF() && pclRecordset->IsEOF())) {
        // The count a move to the last record would give, without reading
        // every key of a large set before the first page shows.
        m_lRecordCount = pclRecordset->lCountRecords();
        pclRecordset->MoveFirst();
        m_lPositionedRow = 0;
    }
}

void CGridRowCache::vDetach()
{
    m_pclRecordset = nullptr;
    m_clFields.clear();
    m_alValueTypes.clear();
    m_clStrAryCache.clear();
    m_lCachedRow = -1;
    m_lPositionedRow = -1;
    m_lRecordCount = 0;
}

void CGridRowCache::vPosition(long lRow)
{
    if (lRow == m_lPositionedRow || lRow >= m_lRecordCount)
        return;
    m_pclRecordset->SetAbsolutePosition(lRow);
    m_lPositionedRow = lRow;
}

QString CGridRowCache::cStrNewRowText(int iColumn) const
{
    const CDaoFieldInfo& clInfo = m_clFields[iColumn];
    if (clInfo.m_lAttributes & dbAutoIncrField)
        return QStringLiteral("(AutoWert)");
    // The default as the user types such a value. Without one the new
    // record's field stays empty, so it shows empty: a "0" here would show
    // what is not stored.
    const QString clStrDefault = FieldDefault::cStrShown(clInfo.m_strDefaultValue, clInfo.m_nType);
    if (!clStrDefault.isEmpty() && (lValueType(iColumn) == FVT_Amount || clInfo.m_nType == dbCurrency))
        return CGridAmount::cStrCellText(clStrDefault, m_clStrCurrencyCode);
    return clStrDefault;
}

QString CGridRowCache::cStrStoredText(long lRow, int iColumn)
{
    if (lRow >= m_lRecordCount)
        return cStrNewRowText(iColumn);
    vPosition(lRow);
    const COleVariant clValue = m_pclRecordset->GetFieldValue(iColumn);
    // An empty field stays empty: formatting it as "0" would write 0 into it
    // when another cell of the row is edited.
    if (clValue.IsNull())
        return QString();
    // Numbers as the record form shows them and the user types them back,
    // the exact stored value rather than one rounded for a page.
    const long lType = lValueType(iColumn);
    if (QString clStrNumber; FieldValueText::fNumberText(clValue, m_clFields[iColumn].m_nType, clStrNumber))
        return lType == FVT_Amount || m_clFields[iColumn].m_nType == dbCurrency ? CGridAmount::cStrCellText(clStrNumber, m_clStrCurrencyCode)
                                                                               : clStrNumber;
    if (lType != 0) {
        const QString clStrText = CDataView::cStrOleVariant2Kestrum(clValue, static_cast<OP_FIELDVALUETYPE>(lType));
        return lType == FVT_Amount ? CGridAmount::cStrCellText(clStrText, m_clStrCurrencyCode) : clStrText;
    }
    if (m_clFields[iColumn].m_nType == dbCurrency)
        return CGridAmount::cStrCellText(CDataView::cStrOleVariant2Kestrum(clValue, FVT_Amount), m_clStrCurrencyCode);
    if (clValue.vt == VT_I4)
        return QString::number(clValue.lVal);
    if (clValue.vt == VT_BSTR)
        return clValue.bstrVal;
    return QStringLiteral("#DATA#");
}

QString CGridRowCache::cStrCellText(long lRow, int iColumn)
{
    if (lRow == m_lCachedRow)
        return m_clStrAryCache[iColumn];
    try {
        return cStrStoredText(lRow, iColumn);
    } catch (const CException& e) {
        iReportWithoutEngineMessages(QStringLiteral("Fehler beim Lesen aus dem Datensatz"), e);
        return QStringLiteral("#ERROR#");
    }
}

QStringList CGridRowCache::cStrAryRecordTexts(long lRow)
{
    QStringList clStrAryTexts;
    if (lRow < 0 || lRow >= m_lRecordCount)
        return clStrAryTexts;
    vPosition(lRow);
    for (int i = 0; i < iColumnCount(); ++i)
        clStrAryTexts << CDataView::cStrOleVariant2Kestrum(m_pclRecordset->GetFieldValue(i), FVT_Text);
    return clStrAryTexts;
}

void CGridRowCache::vWriteCell(long lRow, int iColumn, const QString& clStrText)
{
    if (lRow != m_lCachedRow) {
        // The held row goes back first; a row the user chose to stay on keeps the cache.
        if (!fWriteRowCache())
            return;
        for (int i = 0; i < iColumnCount(); ++i)
            m_clStrAryCache[i] = cStrCellText(lRow, i);
        m_clStrAryHeldFrom = m_clStrAryCache;
        m_lCachedRow = lRow;
    }
    m_clStrAryCache[iColumn] = clStrText;
}

bool CGridRowCache::fCellChanged(long lRow, int iColumn) const
{
    return lRow == m_lCachedRow && iColumn >= 0 && iColumn < m_clStrAryCache.size()
           && m_clStrAryCache[iColumn] != m_clStrAryHeldFrom.value(iColumn);
}

void CGridRowCache::vCheckRequired() const
{
    for (int i = 0; i < iColumnCount(); ++i) {
        const CDaoFieldInfo& clInfo = m_clFields[i];
        if (!m_clStrAryCache[i].isEmpty() || (clInfo.m_lAttributes & dbAutoIncrField))
            continue;
        if (fIsText(clInfo) ? !clInfo.m_bAllowZeroLength && clInfo.m_bRequired : clInfo.m_bRequired)
            THROW_KESTRUM(QStringLiteral("Sie müssen einen Wert für Feld \"%1\" angeben").arg(clInfo.m_strName));
    }
}

std::vector<std::pair<int, COleVariant>> CGridRowCache::clChangedValues(QString& clStrWritingField) const
{
    // Only the cells the user changed: the others keep their stored values
    // exactly, which a write back from their display texts would not (a
    // double shown with six places, a date shown as text). A new record
    // starts from the defaults, so its unchanged cells stay out as well.
    std::vector<std::pair<int, COleVariant>> clValues;
    for (int i = 0; i < iColumnCount(); ++i) {
        const CDaoFieldInfo& clInfo = m_clFields[i];
        if ((clInfo.m_lAttributes & dbAutoIncrField) || !(clInfo.m_lAttributes & dbUpdatableField)
            || m_clStrAryCache[i] == m_clStrAryHeldFrom.value(i))
            continue;
        clStrWritingField = clInfo.m_strName;
        clValues.emplace_back(i, CGridCellValue::clValue(clInfo, lValueType(i), m_clStrAryCache[i], m_clStrCurrencyCode));
    }
    return clValues;
}

void CGridRowCache::vForgetCachedRow()
{
    m_lCachedRow = -1;
    m_clStrAryCache = QStringList(iColumnCount(), QString());
    m_clStrAryHeldFrom.clear();
}

bool CGridRowCache::fWriteRowCache()
{
    if (m_lCachedRow < 0)
        return true;
    const bool fNew = m_lCachedRow >= m_lRecordCount;
    QString clStrWritingField;
    try {
        vCheckRequired();
        // Every changed cell is converted before anything is written, so a
        // text its field cannot take leaves the whole row unwritten.
        const std::vector<std::pair<int, COleVariant>> clValues = clChangedValues(clStrWritingField);
        clStrWritingField.clear();
        // Cells typed back to what they showed change nothing: no write, and
        // the data views on the database stay as they are.
        if (clValues.empty()) {
            vForgetCachedRow();
            return true;
        }
        try {
            vPosition(m_lCachedRow);
            if (fNew)
                m_pclRecordset->AddNew();
            else
                m_pclRecordset->Edit();
        } catch (const CException& e) {
            iReportWithoutEngineMessages(
                QStringLiteral("Fehler beim %1 eines Datensatzes").arg(fNew ? QStringLiteral("Erstellen") : QStringLiteral("Ändern")), e);
            vForgetCachedRow();
            return true;
        }
        for (const auto& [iColumn, clValue] : clValues) {
            clStrWritingField = m_clFields[iColumn].m_strName;
            m_pclRecordset->SetFieldValue(iColumn, clValue);
        }
        clStrWritingField.clear();
        m_pclRecordset->Update();
        m_pclRecordset->SetBookmark(m_pclRecordset->GetLastModifiedBookmark());
        if (fNew)
            ++m_lRecordCount;
        m_lPositionedRow = m_pclRecordset->GetAbsolutePosition();
        m_fChanged = true;
        vForgetCachedRow();
        return true;
    } catch (const CException& e) {
        const QString clStrQuestion =
            clStrWritingField.isEmpty() ? QString::fromUtf8(s_pszRowQuestion) : QString::fromUtf8(s_pszFieldQuestion).arg(clStrWritingField);
        const qint64 llNow = m_fnNow();
        const bool fAsk = !m_fAsked || llNow - m_llLastQuestion >= s_llQuestionPauseMs;
        const bool fRetry = fAsk ? m_fnAsk(clStrQuestion, e) : true;
        m_fAsked = true;
        m_llLastQuestion = llNow;
        // No edit stays pending in the record set: a retry starts afresh from the held texts.
        if (m_pclRecordset->GetEditMode() != dbEditNone)
            m_pclRecordset->CancelUpdate();
        if (fRetry)
            return false;
        vForgetCachedRow();
        return true;
    }
}

void CGridRowCache::vDeleteRow(long lRow)
{
    if (lRow >= m_lRecordCount)
        return;
    vPosition(lRow);
    m_pclRecordset->Delete();
    --m_lRecordCount;
    // The key set closes the hole the record left, so the rows below move up.
    m_pclRecordset->Requery();
    m_lPositionedRow = m_lRecordCount > 0 ? 0 : -1;
    // The published data files still hold the record until the data view is regenerated.
    m_fChanged = true;
}
