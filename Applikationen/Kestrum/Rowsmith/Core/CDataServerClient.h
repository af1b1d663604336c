// The data server of the data-view synchronisation, over HTTP: each command
// is a POST of a form text (and optionally "&data=" and raw bytes) to a path
// of the server; the reply is a sequence of zero-terminated fields, the
// first "OK" or an error text that may hold HTML. Runs on the worker thread
// and touches no widget: progress goes to the log function.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class CHttpConnection;
class CInternetSession;

class CDataServerClient {
public:
    // The longest reply read; a longer one is refused.
    static constexpr qsizetype s_iMaxReplyBytes = 131072;
    static constexpr int s_iUserId = 38;

    using FnLog = std::function<void(const QString& clStrText)>;

    // The fields after "OK". Errors, each inside "Fehler beim Senden eines
    // Befehls an den Datenserver": "Fehlermeldung vom Datenserver :\r\n<code>
    // <text>" for a status other than 200, "Die Antwort des Datenservers ist
    // zu lang.", "Kein Ergebnis" for an empty reply, and the readable error
    // field ("<BR>" a line break, tags removed).
    static QStringList clSendCommand(CHttpConnection& clConnection, const QString& clStrObject, const QString& clStrForm,
                                     const QByteArray* pbaData = nullptr);

    // Asks the server which data views it holds (action 1): the reply fields,
    // with the log lines of the run. The session's cancel ends it at once.
    static QStringList clEnumerate(CInternetSession& clSession, const QString& clStrHost, quint16 usPort, const FnLog& fnLog);

    // Action 2 ("Zum Server >>"): the connection, nothing sent over it yet.
    static void vConnect(CInternetSession& clSession, const QString& clStrHost, quint16 usPort, const FnLog& fnLog);

    // The zero-terminated fields of a reply body.
    static QStringList clReplyFields(const QByteArray& baReply);
    // An error field as text: "<BR>" becomes "\r\n", every tag goes.
    static QString cStrReadable(const QString& clStrField);
};
