/*
 * Checks copy functions that know the size of their target: what fits is copied silently, what
 * does not is reported and cut. Each copy goes into a small buffer followed by guard bytes, and
 * the collected report is compared by the condition it names.
 */
#include "BasicTools/CScriptedInteraction.h"
#include "BasicTools/GuardedCopy.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A target buffer of eight bytes with guard bytes after it, so an overflow shows.
struct SGuardedBuffer {
    // The guard must directly follow the target, so that the first byte written too far lands in
    // it.
    char acTarget[8];
    char acGuard[8];

    explicit SGuardedBuffer(const char* pszStart = "")
    {
        // The fill has to come before the start text, which it would otherwise erase. The start
        // text may have at most seven characters plus its zero.
        std::memset(this, '#', sizeof *this);
        std::strcpy(acTarget, pszStart);
    }
    bool fGuardIntact() const { return std::all_of(std::begin(acGuard), std::end(acGuard), [](char c) { return c == '#'; }); }
};

QString cStrReport(const CScriptedInteraction& clInteraction)
{
    // The second line of the latest report holds the failed condition with a trailing blank, hence
    // the blank added in the comparison below.
    return clInteraction.m_aclReports.isEmpty() ? QString() : clInteraction.m_aclReports.last().clStrText.section(QStringLiteral("\r\n"), 1, 1);
}

} // namespace

TEST(GuardedCopy, CopiesThatFitAreMadeWithoutAReport)
{
    CScriptedInteraction clInteraction;
    SGuardedBuffer clCopy;
    EXPECT_STREQ(pszCopyChecked(clCopy.acTarget, "1234567", 8), "1234567");
    SGuardedBuffer clConcat("abc");
    EXPECT_STREQ(pszConcatChecked(clConcat.acTarget, "defg", 8), "abcdefg");
    SGuardedBuffer clCounted;
    EXPECT_STREQ(pszCopyCountChecked(clCounted.acTarget, "abcdefghij", 3, 8), "abc");
    SGuardedBuffer clBytes;
    pvCopyBytesChecked(clBytes.acTarget, "ab", 5, 8);
    EXPECT_EQ(std::memcmp(clBytes.acTarget, "ab\0\0\0###", 8), 0) << "zero-filled up to the count, the rest untouched";
    EXPECT_TRUE(clInteraction.m_aclReports.isEmpty());
}

TEST(GuardedCopy, CopiesThatDoNotFitReportAndStayInsideTheBuffer)
{
    struct Case {
        const char* pszName;
        std::function<void(char*)> vCopy;
        const char* pszCondition;
        const char* pszTarget;
    };
    // A cut text keeps seven characters, as the eighth byte is for the zero: "abcde" plus "fghij"
    // ends as "abcdefg".
    const Case aCases[] = {
        {"copy too long", [](char* p) { pszCopyChecked(p, "123456789", 8); }, "lstrlen(pszQuelle) <= (int) iZielLen", "1234567"},
        // Eight characters and the zero need nine bytes.
        {"copy without room for the zero", [](char* p) { pszCopyChecked(p, "12345678", 8); }, "lstrlen(pszQuelle) <= (int) iZielLen", "1234567"},
        {"concatenation too long", [](char* p) { std::strcpy(p, "abcde"); pszConcatChecked(p, "fghij", 8); },
         "(lstrlen(pszQuelle) + lstrlen(pszZiel)) <= (int) iZielLen", "abcdefg"},
        {"count beyond the buffer", [](char* p) { pszCopyCountChecked(p, "abcdefghij", 9, 8); }, "iMaxLength <= iZielLength", "abcdefg"},
    };
    for (const Case& c : aCases) {
        // A fresh interaction for each row keeps an earlier row's report from passing as this
        // one's.
        CScriptedInteraction clInteraction;
        SGuardedBuffer clBuffer;
        c.vCopy(clBuffer.acTarget);
        EXPECT_EQ(cStrReport(clInteraction), QString::fromLatin1(c.pszCondition) + QLatin1Char(' ')) << c.pszName;
        EXPECT_STREQ(clBuffer.acTarget, c.pszTarget) << c.pszName;
        EXPECT_TRUE(clBuffer.fGuardIntact()) << c.pszName;
    }

    CScriptedInteraction clInteraction;
    SGuardedBuffer clBytes;
    pvCopyBytesChecked(clBytes.acTarget, "abcdefghijkl", 12, 8);
    EXPECT_EQ(cStrReport(clInteraction), QStringLiteral("iCount <= iZielLen "));
    // Bytes are cut at eight without a closing zero, so they are compared by memory and not as a
    // string.
    EXPECT_EQ(std::memcmp(clBytes.acTarget, "abcdefgh", 8), 0);
    EXPECT_TRUE(clBytes.fGuardIntact());
}
