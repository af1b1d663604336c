#include "UiTools/Dialoge/CSystemClipboard.h"

#include "Applikationen/Kestrum/Datenbank/DB/CKestrumNameAlphabet.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

QString CSystemClipboard::cStrMimeType(const QString& clStrFormat)
{
    QString clStrName = clStrFormat;
    CKestrumNameAlphabet::vMap2InternetFilename(clStrName);
    return QStringLiteral("application/x-") + clStrName.toLower();
}

bool CSystemClipboard::fSetData(const QString& clStrFormat, const QByteArray& baData)
{
    QClipboard* pclClipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
    if (!pclClipboard || clStrFormat.isEmpty())
        return false;
    auto* pclData = new QMimeData;
    pclData->setData(cStrMimeType(clStrFormat), baData);
    // The clipboard takes the data; it is the only content.
    pclClipboard->setMimeData(pclData);
    return true;
}

bool CSystemClipboard::fGetData(const QString& clStrFormat, QByteArray& baData) const
{
    QClipboard* pclClipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
    const QMimeData* pclData = pclClipboard ? pclClipboard->mimeData() : nullptr;
    const QString clStrMime = cStrMimeType(clStrFormat);
    if (!pclData || !pclData->hasFormat(clStrMime))
        return false;
    baData = pclData->data(clStrMime);
    return true;
}
