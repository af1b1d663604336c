// The date lines of answers: English names, UTC, the fixed layout of every
// "Date" and "Last-Modified" header.
#include "Portwarden/WebServer/CHttpAnswer.h"

#include <gtest/gtest.h>

TEST(CHttpAnswer, HttpDateTable)
{
    struct Case {
        qint64 iSeconds;
        const char* pszText;
    };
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
    EXPECT_EQ(CHttpAnswer::clHttpDate(QDateTime::fromSecsSinceEpoch(1007373600)), "Mon, 03 Dec 2001 10:00:00 GMT");
}
