// The values of one data-view field as Windows-1252 bytes, one after another
// in one buffer, with where each ends. A generation of 64,000 records of ten
// fields holds 640,000 values: as strings of their own each would cost an
// allocation, a conversion and a free. Copies share the buffer until one of
// them is changed. The rare value with characters Windows-1252 lacks keeps its
// whole text beside the bytes, for the formats that can carry them.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <utility>

class CAnsiValues {
public:
    CAnsiValues() = default;
    CAnsiValues(const CAnsiValues&) = default;
    CAnsiValues& operator=(const CAnsiValues&) = default;
    // The moved-from list is empty.
    CAnsiValues(CAnsiValues&& other) noexcept { *this = std::move(other); }
    CAnsiValues& operator=(CAnsiValues&& other) noexcept
    {
        m_baRoom = std::exchange(other.m_baRoom, QByteArray());
        m_iBytes = std::exchange(other.m_iBytes, 0);
        m_aiEnds = std::exchange(other.m_aiEnds, QList<qsizetype>());
        m_aclWide = std::exchange(other.m_aclWide, QList<SWide>());
        return *this;
    }

    void vReserve(qsizetype iValues, qsizetype iBytes);
    // Through the one codec: a character without a byte is '?', and so is a
    // surrogate pair; such a value's text is kept as it is (see pclWideText).
    void vAppend(const QString& clStrValue);
    void vAppend(QByteArrayView baBytes);
    // The values of the other list, after these.
    void vAppend(const CAnsiValues& clValues);
    // A value written in place: room for at most iMost bytes, then where the
    // value ends; a value begun and not ended is not added.
    char* pcBeginValue(qsizetype iMost)
    {
        if (m_iBytes + iMost > m_baRoom.size())
            vGrow(m_iBytes + iMost);
        return m_baRoom.data() + m_iBytes;
    }
    void vEndValue(const char* pcEnd);
    // Removes every one of the bytes from the last value.
    void vEraseFromLast(QByteArrayView baBytes);
    void vClear();

    // A value that holds characters without a byte, with its whole text.
    struct SWide {
        qsizetype iIndex;
        QString clStrText;
    };
    // Such values in the order of their indexes.
    const QList<SWide>& clWideValues() const { return m_aclWide; }

    qsizetype iSize() const { return m_aiEnds.size(); }
    qsizetype iBytes() const { return m_iBytes; }
    QByteArrayView baValue(qsizetype i) const
    {
        const qsizetype iStart = i == 0 ? 0 : m_aiEnds.at(i - 1);
        return QByteArrayView(m_baRoom.constData() + iStart, m_aiEnds.at(i) - iStart);
    }

private:
    void vGrow(qsizetype iNeeded);

    // Bytes beyond m_iBytes are room for the next values.
    QByteArray m_baRoom;
    qsizetype m_iBytes = 0;
    QList<qsizetype> m_aiEnds;
    QList<SWide> m_aclWide;
};
