/*
 * Puts named binary formats and plain text on the system clipboard and reads them back. Setters
 * and getters fetch the clipboard through pclSystemClipboard and return false when there is none.
 * A getter that returns false leaves the caller's buffer as it was.
 */
#include "UiTools/Dialoge/CSystemClipboard.h"

#include "Applikationen/Kestrum/Datenbank/DB/CKestrumNameAlphabet.h"
#include "Platform/System/CCodePage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

QString CSystemClipboard::cStrMimeType(const QString& clStrFormat)
{
    QString clStrName = clStrFormat;
    // The mapping changes its argument, hence the copy. Writing and reading both come through
    // here, so they agree on the type; names that differ only in case share one.
    CKestrumNameAlphabet::vMap2InternetFilename(clStrName);
    return QStringLiteral("application/x-") + clStrName.toLower();
}

namespace {

// None without a graphical application.
QClipboard* pclSystemClipboard()
{
    // The cast gives null for a plain QCoreApplication and for no application at all, where asking
    // for the clipboard is not possible.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

bool CSystemClipboard::fSetData(const QString& clStrFormat, const QByteArray& baData)
{
    QClipboard* pclClipboard = pclSystemClipboard();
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
    QClipboard* pclClipboard = pclSystemClipboard();
    const QMimeData* pclData = pclClipboard ? pclClipboard->mimeData() : nullptr;
    const QString clStrMime = cStrMimeType(clStrFormat);
    if (!pclData || !pclData->hasFormat(clStrMime))
        return false;
    baData = pclData->data(clStrMime);
    return true;
}

bool CSystemClipboard::fSetText(const QByteArray& baText)
{
    QClipboard* pclClipboard = pclSystemClipboard();
    if (!pclClipboard)
        return false;
    // Setting text replaces the whole content, so a named format stored before is gone afterwards.
    pclClipboard->setText(CCodePage::clStrFromAnsi(baText));
    return true;
}

bool CSystemClipboard::fGetText(QByteArray& baText) const
{
    QClipboard* pclClipboard = pclSystemClipboard();
    const QMimeData* pclData = pclClipboard ? pclClipboard->mimeData() : nullptr;
    if (!pclData || !pclData->hasText())
        return false;
    baText = CCodePage::baToAnsi(pclData->text());
    return true;
}
