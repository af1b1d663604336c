// The currency block of the generated script file "qkUtil.js": one line
// "qkCurrFactor["<code>"]= <factor>;    // <name>" per currency between the
// start and the end marker. The file is Windows-1252 bytes and is replaced
// as a whole, atomically.
#include "Applikationen/Kestrum/Applikation/SettingDlg/CUserCurrencyList.h"

#include "Exception/CGetLastErrorException.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/CAtomicFile.h"
#include "Platform/System/CCodePage.h"

#include <QFile>

#include <cerrno>

namespace {

const QByteArray s_baStartMarker = QByteArrayLiteral("// --- Konfigurierbares Array Start");
const QByteArray s_baEndMarker = QByteArrayLiteral("// --- Konfigurierbares Array Ende");

// The code inside a double-quoted JavaScript string.
QString clStrJavaScriptString(const QString& clStrText)
{
    QString clStrEscaped;
    for (const QChar c : clStrText) {
        if (c == u'\\' || c == u'"')
            clStrEscaped += u'\\' + QString(c);
        else if (c.unicode() < 0x20)
            clStrEscaped += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            clStrEscaped += c;
    }
    return clStrEscaped;
}

// The name in a line comment: a line break would end the comment.
QString clStrCommentText(QString clStrText)
{
    return clStrText.replace(u'\r', u' ').replace(u'\n', u' ');
}

bool fReport(const CPellmoorException& clError)
{
    clError.ReportError(MB_OK);
    return false;
}

} // namespace

bool CUserCurrencyList::fWriteCurrencyScript(const QString& clStrFile) const
{
    QFile clFile(clStrFile);
    if (!clFile.exists())
        return fReport(CGetLastErrorException(clStrFile, nullptr, ENOENT));
    errno = 0;
    if (!clFile.open(QIODevice::ReadOnly))
        return fReport(CGetLastErrorException(clStrFile, nullptr, errno ? errno : EACCES));
    const QByteArray baOld = clFile.readAll();
    if (clFile.error() != QFileDevice::NoError)
        return fReport(CGetLastErrorException(clStrFile, nullptr, errno ? errno : EIO));
    clFile.close();

    // The block goes after the start marker; without one (or with at most
    // three bytes after it) there is no place for it, and the file stays.
    const qsizetype iStart = baOld.indexOf(s_baStartMarker);
    const qsizetype iInsert = iStart < 0 ? 0 : iStart + s_baStartMarker.size();
    if (iStart < 0 || baOld.size() - iInsert <= 3)
        return fReport(CKestrumException(
            QStringLiteral("Die Datei \"%1\" enthält die Markierung \"%2\" nicht vor der Markierung \"%3\".\r\n"
                           "Die Währungstabelle wurde nicht geschrieben.")
                .arg(clStrFile, QString::fromLatin1(s_baStartMarker), QString::fromLatin1(s_baEndMarker))));
    const qsizetype iEnd = baOld.indexOf(s_baEndMarker, iInsert);

    QString clStrBlock;
    for (qsizetype i = 0; i < m_clStrAryIsoCode.size(); ++i) {
        const QByteArray baFactor = QByteArray::number(dFactorFromText(m_clStrAryKurs.value(i)), 'f', 6);
        clStrBlock += QStringLiteral("\r\nqkCurrFactor[\"%1\"]= %2;    // %3")
                          .arg(clStrJavaScriptString(m_clStrAryIsoCode[i]), QString::fromLatin1(baFactor),
                               clStrCommentText(m_clStrAryIsoCodeName.value(i)));
    }
    clStrBlock += QStringLiteral("\r\n");

    QByteArray baNew = baOld;
    if (iEnd >= 0)
        baNew.remove(iInsert, iEnd - iInsert);
    baNew.insert(iInsert, CCodePage::baToAnsi(clStrBlock));

    if (const int iError = CAtomicFile::iWriteFile(clStrFile, baNew); iError != 0)
        return fReport(CGetLastErrorException(clStrFile, nullptr, static_cast<unsigned long>(iError)));
    return true;
}
