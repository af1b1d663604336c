// Commands to the data server and its replies.
#include "Applikationen/Kestrum/Rowsmith/Core/CDataServerClient.h"

#include "Exception/CKestrumException.h"
#include "Platform/Internet/CHttpConnection.h"
#include "Platform/Internet/CHttpFile.h"
#include "Platform/Internet/CInternetSession.h"
#include "Platform/System/CCodePage.h"

#include <QRegularExpression>

namespace {

// The whole body, refused when it is longer than a reply may be.
QByteArray baReadReply(CHttpFile& clRequest)
{
    QByteArray baReply;
    char acBuffer[8192];
    for (;;) {
        const qint64 iRead = clRequest.iRead(acBuffer, sizeof acBuffer);
        if (iRead <= 0)
            return baReply;
        // Tested before appending, so the buffer never grows past the limit: a reply of exactly
        // 131072 bytes passes, one byte more is refused.
        if (baReply.size() + iRead > CDataServerClient::s_iMaxReplyBytes)
            THROW_KESTRUM(QStringLiteral("Die Antwort des Datenservers ist zu lang."));
        baReply.append(acBuffer, static_cast<qsizetype>(iRead));
    }
}

} // namespace

QStringList CDataServerClient::clReplyFields(const QByteArray& baReply)
{
    QStringList clFields;
    qsizetype iStart = 0;
    // The body "OK", zero, "12", zero gives the fields "OK" and "12". The closing zero adds no
    // empty field, because iStart then equals the size and the loop ends. Two zeros in a row do
    // give an empty field, and an empty body gives an empty list, which clSendCommand reports as
    // an error.
    while (iStart < baReply.size()) {
        qsizetype iEnd = baReply.indexOf('\0', iStart);
        if (iEnd < 0)
            iEnd = baReply.size();  // the last field may lack its zero
        clFields << CCodePage::clStrFromAnsi(baReply.mid(iStart, iEnd - iStart));
        iStart = iEnd + 1;
    }
    return clFields;
}

QString CDataServerClient::cStrReadable(const QString& clStrField)
{
    QString clStr = clStrField;
    // Has to come before the tag removal, which would otherwise swallow the line breaks:
    // "Fehler<BR><b>12</b>" becomes "Fehler", a line break and "12". The match is case-sensitive,
    // so "<br>" is just removed as a tag.
    clStr.replace(QStringLiteral("<BR>"), QStringLiteral("\r\n"));
    static const QRegularExpression s_clTag(QStringLiteral("<[^>]*>"));
    clStr.remove(s_clTag);
    return clStr;
}

QStringList CDataServerClient::clSendCommand(CHttpConnection& clConnection, const QString& clStrObject, const QString& clStrForm,
                                             const QByteArray* pbaData)
{
    try {
        // Converted to bytes first, so that the raw data can be joined on and size() below counts
        // bytes instead of characters.
        QByteArray baBody = CCodePage::baToAnsi(clStrForm);
        if (pbaData)
            baBody += QByteArrayLiteral("&data=") + *pbaData;
        std::unique_ptr<CHttpFile> pclRequest = clConnection.pclOpenRequest(QStringLiteral("POST"), clStrObject);
        pclRequest->vAddRequestHeaders(QStringLiteral("Content-Length : %1\r\nContent-Type: application/x-www-form-urlencoded").arg(baBody.size()));
        pclRequest->vSendRequest(baBody);
        if (pclRequest->iGetStatusCode() != 200)
            THROW_KESTRUM(QStringLiteral("Fehlermeldung vom Datenserver :\r\n%1 %2").arg(QString::number(pclRequest->iGetStatusCode()), pclRequest->cStrGetStatusText()));
        const QStringList clFields = clReplyFields(baReadReply(*pclRequest));
        pclRequest->Close();
        if (clFields.isEmpty())
            THROW_KESTRUM(QStringLiteral("Kein Ergebnis"));
        if (clFields.first() != QLatin1String("OK"))
            THROW_KESTRUM(cStrReadable(clFields.first()));
        // Drops the "OK" field. A reply of "OK" alone therefore gives an empty list and is no
        // error.
        return clFields.mid(1);
    } catch (const CException& e) {
        // The errors thrown inside the block pass through here too, so the caller sees the same
        // outer message with the particular cause inside.
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Senden eines Befehls an den Datenserver"), e);
    }
}

QStringList CDataServerClient::clEnumerate(CInternetSession& clSession, const QString& clStrHost, quint16 usPort, const FnLog& fnLog)
{
    // The log function is called without a test, so it must be set: an empty std::function throws
    // when called.
    fnLog(QStringLiteral("Verbinde mit \"http://%1:%2\"\r\n").arg(clStrHost, QString::number(usPort)));
    std::unique_ptr<CHttpConnection> pclConnection = clSession.pclGetHttpConnection(clStrHost, usPort);
    fnLog(QStringLiteral("Hole Informationen über verfügbare Datensichten vom Datenserver\r\n"));
    // The fields are handed back uninterpreted, in the groups of three that SyncEntries::vMerge
    // expects. If the command fails, the exception leaves before the closing "Ok." is logged.
    const QStringList clFields =
        clSendCommand(*pclConnection, QStringLiteral("/qkServerDB/EnumerateTables.php?"), QStringLiteral("uid=%1").arg(s_iUserId));
    fnLog(QStringLiteral("Ok.\r\n\r\n"));
    return clFields;
}

void CDataServerClient::vConnect(CInternetSession& clSession, const QString& clStrHost, quint16 usPort, const FnLog& fnLog)
{
    fnLog(QStringLiteral("Verbinde mit \"http://%1:%2\"\r\n").arg(clStrHost, QString::number(usPort)));
    // The returned connection is not kept and ends with this statement; what counts here is
    // whether the call throws.
    clSession.pclGetHttpConnection(clStrHost, usPort);
    fnLog(QStringLiteral("Ok.\r\n\r\n"));
}
