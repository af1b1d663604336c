// A share of the server that its connections draw on and give back: how many
// connections are open, how many programs run, how many request bytes are
// held in memory. A share that would pass its ceiling is refused, and the
// connection answers "503 Service Unavailable".
#pragma once

#include <QtGlobal>

class CCapacity {
public:
    explicit CCapacity(qint64 iCeiling)
        : m_iCeiling(iCeiling)
    {
    }

    bool fTake(qint64 iAmount = 1)
    {
        if (iAmount > m_iCeiling - m_iUsed)
            return false;
        m_iUsed += iAmount;
        return true;
    }
    void vGive(qint64 iAmount = 1) { m_iUsed -= iAmount; }
    qint64 iGetUsed() const { return m_iUsed; }

private:
    qint64 m_iCeiling;
    qint64 m_iUsed = 0;
};
