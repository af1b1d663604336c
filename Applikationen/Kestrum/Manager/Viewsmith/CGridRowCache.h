// The rows of the grid over a record set: one count when attached, every
// cell read only when it is shown, one extra row after the last record for
// a new one, and one row at a time held as texts while it is edited and
// written back when the user leaves it. A write that fails asks whether to
// correct it (Retry, the row stays) or to drop the change (Cancel); a second
// failure within 100 ms asks nothing and counts as Retry, so one slip does
// not bring up a stack of questions. Nothing the user typed is lost by a
// refused write.
#pragma once

#include "Platform/Dao/COleVariant.h"
#include "Platform/Dao/DaoInfo.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class CDaoRecordset;
class CException;

class CGridRowCache {
public:
    // Retry (true) or Cancel (false), asked with the question and its cause.
    using Question = std::function<bool(const QString& clStrQuestion, const CException& clCause)>;
    // Milliseconds of a steady clock.
    using Clock = std::function<qint64()>;

    CGridRowCache(Question fnAsk, Clock fnNow, QString clStrCurrencyCode);

    // Takes the record set's fields and its record count. The value types
    // (FIELDBINDING Type per column) format the cells; without them a cell
    // shows a number or a text as it is stored.
    void vAttach(CDaoRecordset* pclRecordset, std::vector<long> alValueTypes = {});
    long lValueType(int iColumn) const { return iColumn < static_cast<int>(m_alValueTypes.size()) ? m_alValueTypes[iColumn] : 0; }
    // The code amount cells show after their value (setting 7).
    void vSetCurrencyCode(const QString& clStrCurrencyCode) { m_clStrCurrencyCode = clStrCurrencyCode; }
    // Forgets the record set (and a held row) without writing anything.
    void vDetach();
    bool fIsAttached() const { return m_pclRecordset != nullptr; }
    long lRecordCount() const { return m_lRecordCount; }
    // The records and the new-record row.
    long lRowCount() const { return m_lRecordCount + 1; }
    int iColumnCount() const { return static_cast<int>(m_clFields.size()); }
    const CDaoFieldInfo& clField(int iColumn) const { return m_clFields[iColumn]; }

    QString cStrCellText(long lRow, int iColumn);
    // The stored fields of a record as plain texts, as the search compares them.
    QStringList cStrAryRecordTexts(long lRow);
    // Starts holding the row (after writing back a held other one) and keeps the text.
    void vWriteCell(long lRow, int iColumn, const QString& clStrText);
    // Writes the held row back; false when the user chose to stay on it.
    bool fWriteRowCache();
    // Drops the held row's texts: its cells show what is stored again.
    void vForgetCachedRow();
    long lCachedRow() const { return m_lCachedRow; }
    // Whether the cell belongs to the held row and its text differs from the
    // one the row had when it began to be held: a change not yet written.
    bool fCellChanged(long lRow, int iColumn) const;
    // Deletes the record of the row.
    void vDeleteRow(long lRow);
    // Whether a record was written or deleted since the flag was last cleared.
    bool fChanged() const { return m_fChanged; }
    void vClearChanged() { m_fChanged = false; }

private:
    void vPosition(long lRow);
    QString cStrStoredText(long lRow, int iColumn);
    QString cStrNewRowText(int iColumn) const;
    void vCheckRequired() const;
    // The values of the held row's changed cells, by column; throws the
    // refusal of the first that its field cannot take, whose name is left
    // in clStrWritingField.
    std::vector<std::pair<int, COleVariant>> clChangedValues(QString& clStrWritingField) const;

    Question m_fnAsk;
    Clock m_fnNow;
    QString m_clStrCurrencyCode;
    CDaoRecordset* m_pclRecordset = nullptr;
    std::vector<CDaoFieldInfo> m_clFields;
    std::vector<long> m_alValueTypes;
    long m_lRecordCount = 0;
    long m_lPositionedRow = -1;
    long m_lCachedRow = -1;
    QStringList m_clStrAryCache;
    // The held row's texts as they were when it began to be held.
    QStringList m_clStrAryHeldFrom;
    bool m_fChanged = false;
    bool m_fAsked = false;
    qint64 m_llLastQuestion = 0;
};
