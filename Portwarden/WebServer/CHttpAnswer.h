// Builds the bytes of an answer: the status line with the server's "Server"
// and "Date" lines, header lines and error answers, appended to the send
// buffer of a connection. The status texts are the server's own.
#pragma once

#include <QByteArray>
#include <QDateTime>

class CRequestInfo;

namespace CHttpAnswer {

// "200 OK", "404 Not Found", …; empty for a code the server has no text for.
QByteArray clStatusText(int iCode);
// "Mon, 03 Dec 2001 10:00:00 GMT" (English names, UTC).
QByteArray clHttpDate(const QDateTime& clTime);
QByteArray clHttpDate(qint64 iSecondsSinceEpoch);

// "HTTP/1.0 <text>\r\n", "Server: …\r\n", "Date: …\r\n"; stores the code as the request's status.
void vAppendStatus(QByteArray& clBuffer, int iCode, CRequestInfo& clRequest);
// The status line of a text given by a program ("HTTP/1.0 <text>"), status unchanged.
void vAppendStatusText(QByteArray& clBuffer, const QByteArray& clText);
// Status and an empty line; error answers have no body.
void vAppendError(QByteArray& clBuffer, int iCode, CRequestInfo& clRequest);
void vAppendHeader(QByteArray& clBuffer, const QByteArray& clName, const QByteArray& clValue);
void vAppendHeader(QByteArray& clBuffer, const QByteArray& clName, qint64 iValue);
// The head of a file's answer: status 200 with "Server" and "Date", "Content-type" (unless
// empty), "Content-length", "Last-Modified" and the empty line; stores the status.
void vAppendFileHeaders(QByteArray& clBuffer, CRequestInfo& clRequest, const QByteArray& clType, qint64 iSize,
                        qint64 iModified);

} // namespace CHttpAnswer
