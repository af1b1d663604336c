// The stored window settings record.
#include "Server/RegisterDatenbank/WINDOWSETTINGS.h"

#include <QtEndian>

// QRect counts its right and bottom edge as inside, the record does not, hence the - 1: a stored
// left of 100 and right of 900 give a width of 800. An all-zero record gives the corners (0, 0)
// and (-1, -1), which is Qt's null rectangle.
QRect WINDOWSETTINGS::clGetNormalRect() const
{
    return QRect(QPoint(aiNormal[0], aiNormal[1]), QPoint(aiNormal[2] - 1, aiNormal[3] - 1));
}

// The inverse of clGetNormalRect: the + 1 turns Qt's inclusive edges back into the exclusive ones
// of the record.
void WINDOWSETTINGS::vSetNormalRect(const QRect& clRect)
{
    aiNormal[0] = clRect.left();
    aiNormal[1] = clRect.top();
    aiNormal[2] = clRect.right() + 1;
    aiNormal[3] = clRect.bottom() + 1;
}

QByteArray WINDOWSETTINGS::baToBytes() const
{
    // The order here is the stored format: clFromBytes reads the same fields by index, so both
    // must change together. 14 fields of 4 bytes fill the 56 bytes exactly.
    const std::int32_t aiFields[14] = {iLength,         iPlacementLength,  iFlags,      iShowCmd,
                                       clMinPosition.x(), clMinPosition.y(), clMaxPosition.x(), clMaxPosition.y(),
                                       aiNormal[0],     aiNormal[1],       aiNormal[2], aiNormal[3],
                                       iNavigationExtent, iNavigationState};
    QByteArray baRecord(s_iSize, '\0');
    for (int i = 0; i < 14; ++i)
        qToLittleEndian(aiFields[i], baRecord.data() + 4 * i);
    return baRecord;
}

WINDOWSETTINGS WINDOWSETTINGS::clFromBytes(const QByteArray& baRecord)
{
    QByteArray baFull = baRecord.left(s_iSize);
    // Padding makes each index used below readable. Of a 10-byte record, fields 0 and 1 are read
    // whole and field 2 from two bytes and two zeros.
    baFull.append(QByteArray(s_iSize - baFull.size(), '\0'));
    const auto iAt = [&baFull](int i) { return qFromLittleEndian<std::int32_t>(baFull.constData() + 4 * i); };
    WINDOWSETTINGS clSettings;
    clSettings.iLength = iAt(0);
    clSettings.iPlacementLength = iAt(1);
    clSettings.iFlags = iAt(2);
    clSettings.iShowCmd = iAt(3);
    clSettings.clMinPosition = QPoint(iAt(4), iAt(5));
    clSettings.clMaxPosition = QPoint(iAt(6), iAt(7));
    for (int i = 0; i < 4; ++i)
        clSettings.aiNormal[i] = iAt(8 + i);
    clSettings.iNavigationExtent = iAt(12);
    clSettings.iNavigationState = iAt(13);
    return clSettings;
}

WINDOWSETTINGS WINDOWSETTINGS::clGetDefault(const QSize& clScreen)
{
    WINDOWSETTINGS clSettings;
    clSettings.iLength = s_iSize;
    clSettings.iPlacementLength = s_iPlacementSize;
    clSettings.iShowCmd = SW_SHOWNORMAL;
    clSettings.clMinPosition = QPoint(-1, -1);
    clSettings.clMaxPosition = QPoint(0, 0);
    // Centres one dimension. A screen width of 1920 gives 560 to 1360 for the wanted 800; a width
    // of 640 gives 0 to 640.
    const auto vSpan = [](int iScreen, int iWanted, std::int32_t& iFrom, std::int32_t& iTo) {
        iFrom = iScreen < iWanted ? 0 : (iScreen - iWanted) / 2;
        iTo = iScreen < iWanted ? iScreen : iFrom + iWanted;
    };
    vSpan(clScreen.width(), 800, clSettings.aiNormal[0], clSettings.aiNormal[2]);
    vSpan(clScreen.height(), 600, clSettings.aiNormal[1], clSettings.aiNormal[3]);
    clSettings.iNavigationExtent = 156;
    clSettings.iNavigationState = NavAuf;
    return clSettings;
}
