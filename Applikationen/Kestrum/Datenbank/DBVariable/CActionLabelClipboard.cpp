// The clipboard record of an action-label binding.
#include "Applikationen/Kestrum/Datenbank/DBVariable/CActionLabelClipboard.h"

#include "Applikationen/Kestrum/Datenbank/DBVariable/CClipboard.h"

#include <QtEndian>

QString CActionLabelClipboard::cStrFormatName()
{
    return QStringLiteral("BORVANE - Aktionsmarkenverkn\u00FCpfung");
}

QByteArray CActionLabelClipboard::baEncode(long lVariableId)
{
    QByteArray baData(4, '\0');
    qToLittleEndian<qint32>(static_cast<qint32>(lVariableId), baData.data());
    return baData;
}

long CActionLabelClipboard::lDecode(const QByteArray& baData)
{
    if (baData.size() < 4)
        return 0;
    return qFromLittleEndian<qint32>(baData.constData());
}

bool CActionLabelClipboard::fCopyBinding(CClipboard& clClipboard, long lVariableId)
{
    return clClipboard.fSetData(cStrFormatName(), baEncode(lVariableId));
}

long CActionLabelClipboard::lGetIdFromClipboard(const CClipboard& clClipboard)
{
    QByteArray baData;
    if (!clClipboard.fGetData(cStrFormatName(), baData))
        return 0;
    return lDecode(baData);
}

bool CActionLabelClipboard::fIsPastableOnto(long lClipboardId, long lTargetId)
{
    return lClipboardId >= 1 && lClipboardId != lTargetId;
}
