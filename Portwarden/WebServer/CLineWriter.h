// Text lines gathered in one piece of memory and appended to a buffer at once:
// answers and log lines are made of many short pieces, and each append to a
// growing buffer costs more than the copy itself.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

class CLineWriter {
public:
    explicit CLineWriter(QByteArray& clBuffer);
    ~CLineWriter();
    CLineWriter(const CLineWriter&) = delete;
    CLineWriter& operator=(const CLineWriter&) = delete;

    CLineWriter& operator<<(QByteArrayView clText);
    CLineWriter& operator<<(qint64 iValue);
    // The value with at least iDigits digits, zeros in front ("%03d").
    CLineWriter& vPadded(qint64 iValue, int iDigits);

private:
    void vFlush();

    QByteArray& m_clBuffer;
    char m_aText[512];
    qsizetype m_iUsed = 0;
};
