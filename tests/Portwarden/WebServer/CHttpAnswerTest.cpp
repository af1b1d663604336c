// The date lines of answers: English names, UTC, the fixed layout of every
// "Date" and "Last-Modified" header.
#include "Portwarden/WebServer/CHttpAnswer.h"
#include "Portwarden/WebServer/CRequestInfo.h"

#include <gtest/gtest.h>

TEST(CHttpAnswer, HttpDateTable)
{
    struct Case {
        qint64 iSeconds;
        const char* pszText;
    };
    // The table covers a time before 1970, the leap day of 2000 and the step into a year with five
    // digits. There the text grows from 29 to 30 characters instead of being cut.
    const Case aCases[] = {
        {0, "Thu, 01 Jan 1970 00:00:00 GMT"},
        {-86400, "Wed, 31 Dec 1969 00:00:00 GMT"},
        {951782400, "Tue, 29 Feb 2000 00:00:00 GMT"},
        {1007373600, "Mon, 03 Dec 2001 10:00:00 GMT"},
        {253402300799, "Fri, 31 Dec 9999 23:59:59 GMT"},
        {253402300800, "Sat, 01 Jan 10000 00:00:00 GMT"},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(CHttpAnswer::clHttpDate(c.iSeconds), c.pszText) << c.iSeconds;
    // fromSecsSinceEpoch gives a local time, so this overload must convert to UTC to reach the
    // same text in every time zone.
    EXPECT_EQ(CHttpAnswer::clHttpDate(QDateTime::fromSecsSinceEpoch(1007373600)), "Mon, 03 Dec 2001 10:00:00 GMT");
}

TEST(CHttpAnswer, FileHeadersAreTheLinesOfTheServerInOrder)
{
    const QByteArray clLongType = "application/x-" + QByteArray(600, 't');
    // An empty type leaves out the Content-type line. The type of more than 600 bytes must come
    // through whole.
    for (const QByteArray& clType : {QByteArray(), QByteArray("text/html"), clLongType}) {
        CRequestInfo clRequest;
        // The text already in the buffer has to survive, because the headers are appended.
        QByteArray clBuffer = "before";
        CHttpAnswer::vAppendFileHeaders(clBuffer, clRequest, clType, 4096, 1007373600);
        EXPECT_EQ(clRequest.m_iStatus, 200);
        // The Date line is the time of the answer: it is checked for its form only.
        const qsizetype iDate = clBuffer.indexOf("Date: ");
        ASSERT_GT(iDate, 0);
        const qsizetype iDateEnd = clBuffer.indexOf("\r\n", iDate);
        // 6 characters for "Date: " and 29 for the date.
        EXPECT_EQ(iDateEnd - iDate, 6 + 29);
        // Takes out the Date line with its line break, so the remaining bytes can be compared
        // exactly.
        const QByteArray clWithoutDate = clBuffer.left(iDate) + clBuffer.mid(iDateEnd + 2);
        const QByteArray clTypeLine = clType.isEmpty() ? QByteArray() : "Content-type: " + clType + "\r\n";
        EXPECT_EQ(clWithoutDate, "beforeHTTP/1.0 200 OK\r\nServer: MS-MFC-HttpSvr/1.0\r\n" + clTypeLine
                                     + "Content-length: 4096\r\nLast-Modified: Mon, 03 Dec 2001 10:00:00 GMT\r\n\r\n")
            << clType.left(20).constData();
    }
    QByteArray clError;
    CRequestInfo clRequest;
    CHttpAnswer::vAppendError(clError, 404, clRequest);
    EXPECT_TRUE(clError.startsWith("HTTP/1.0 404 Not Found\r\nServer: MS-MFC-HttpSvr/1.0\r\nDate: "));
    // The blank line follows the date directly: this call adds neither further headers nor a body.
    EXPECT_TRUE(clError.endsWith(" GMT\r\n\r\n"));
    EXPECT_EQ(clRequest.m_iStatus, 404);
    QByteArray clHeader;
    // A negative number is written with its sign. vAppendHeader ends its own line only, so the
    // blank line that closes the headers is left to the caller.
    CHttpAnswer::vAppendHeader(clHeader, "Content-length", -12);
    CHttpAnswer::vAppendHeader(clHeader, "Location", "http://localhost/");
    EXPECT_EQ(clHeader, "Content-length: -12\r\nLocation: http://localhost/\r\n");
}
