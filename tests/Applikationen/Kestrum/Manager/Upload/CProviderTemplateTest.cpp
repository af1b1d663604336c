// The FTP wizard's providers as "Provider.txt" holds them: the templates in
// file order with their questions, "\n" as a line break, the 255 characters a
// value may have, a missing or unreadable file giving no provider, and a
// damaged template leaving out only itself.
#include "Applikationen/Kestrum/Manager/Upload/CProviderTemplate.h"

#include "support/TempDirFixture.h"

#include <QDir>

namespace {

// Gives the tests a provider file of their own in a temporary folder.
class CProviderTemplateTest : public TempDirFixture {
protected:
    // Writes the bytes unchanged and reads them back through the real reader. Each call replaces
    // the file of the call before, so a test can run through several contents.
    QList<CProviderTemplate> aclRead(const QByteArray& baFile)
    {
        return CProviderTemplate::aclReadAll(writeFile(QStringLiteral("Provider.txt"), baFile));
    }
};

} // namespace

// The sections are written in reverse, provider2 before Provider1, and Netzhaus is still expected
// first: the number in the section name sets the order, not the place in the file. The lower-case
// "[provider2]" and "name" must be found as well.
TEST_F(CProviderTemplateTest, TemplatesInFileOrderWithTheirQuestions)
{
    // Longer than the 255 characters a value may have, so the second title must come back cut and
    // not refused.
    const QByteArray baLong(300, 'x');
    const QList<CProviderTemplate> aclTemplates = aclRead(
        "[Provider]\r\nAnzahl=2\r\n"
        "[provider2]\r\nname=Ohne Fragen\r\nOutput=ServerAddress=\"ftp.example.org\"\r\n"
        "[Provider1]\r\nName=Netzhaus\r\nParameter=2\r\n"
        "Titel1=Ihre Kundennummer:\\nsiehe Vertrag\r\nStandard1=0815\r\nTyp1=N:1-5\r\n"
        "Titel2=" + baLong + "\r\nTyp2=C\r\n"
        "Output=ServerAddress=\"ftp.\" & P1 & \".example.org\"\\nUserName=P1\r\n");
    ASSERT_EQ(aclTemplates.size(), 2);
    const CProviderTemplate& clFirst = aclTemplates.at(0);
    EXPECT_EQ(clFirst.clStrName, QStringLiteral("Netzhaus"));
    ASSERT_EQ(clFirst.aclQuestions.size(), 2);
    // The file holds a backslash and an n, which the reader turns into a carriage return and line
    // feed.
    EXPECT_EQ(clFirst.aclQuestions.at(0).clStrTitle, QStringLiteral("Ihre Kundennummer:\r\nsiehe Vertrag"));
    EXPECT_EQ(clFirst.aclQuestions.at(0).clStrDefault, QStringLiteral("0815"));
    EXPECT_EQ(clFirst.aclQuestions.at(0).clStrType, QStringLiteral("N:1-5"));
    EXPECT_EQ(clFirst.aclQuestions.at(1).clStrTitle, QString(255, u'x'));
    // Question 2 has no Standard2 entry; that leaves an empty default and does not damage the
    // template.
    EXPECT_EQ(clFirst.aclQuestions.at(1).clStrDefault, QString());
    EXPECT_EQ(clFirst.clStrOutput, QStringLiteral("ServerAddress=\"ftp.\" & P1 & \".example.org\"\r\nUserName=P1"));
    EXPECT_EQ(aclTemplates.at(1).clStrName, QStringLiteral("Ohne Fragen"));
    // Without a Parameter entry the question count is 0.
    EXPECT_TRUE(aclTemplates.at(1).aclQuestions.isEmpty());
}

// A count in the file is a claim and not a fact, so the cases set counts against what is really
// written.
TEST_F(CProviderTemplateTest, AMissingFileOffersNoProviderAndADamagedTemplateOnlyLeavesItselfOut)
{
    EXPECT_TRUE(CProviderTemplate::aclReadAll(path(QStringLiteral("fehlt.txt"))).isEmpty());
    // A folder where the file should be cannot be read.
    QDir().mkpath(path(QStringLiteral("Ordner.txt")));
    EXPECT_TRUE(CProviderTemplate::aclReadAll(path(QStringLiteral("Ordner.txt"))).isEmpty());
    // A counted but missing section is skipped and the next one is still read. With Parameter=2
    // and one title, template A is dropped whole instead of being offered with half its questions,
    // and a negative count drops B the same way. The huge count must end after the one template
    // there is. Without a count nothing is read, even though Provider1 exists.
    const struct {
        const char* pszCase;
        QByteArray baFile;
        QStringList clStrAryNames;
    } aclCases[] = {
        {"more templates counted than written", "[Provider]\r\nAnzahl=2\r\n[Provider2]\r\nName=B\r\n", {"B"}},
        {"more questions counted than written",
         "[Provider]\r\nAnzahl=2\r\n[Provider1]\r\nName=A\r\nParameter=2\r\nTitel1=x\r\n[Provider2]\r\nName=B\r\n", {"B"}},
        {"a huge count", "[Provider]\r\nAnzahl=2147483647\r\n[Provider1]\r\nName=A\r\n", {"A"}},
        {"a negative question count",
         "[Provider]\r\nAnzahl=2\r\n[Provider1]\r\nName=A\r\n[Provider2]\r\nName=B\r\nParameter=-1\r\n", {"A"}},
        {"no count", "[Provider1]\r\nName=A\r\n", {}},
    };
    for (const auto& clCase : aclCases) {
        QStringList clStrAryNames;
        for (const CProviderTemplate& clTemplate : aclRead(clCase.baFile))
            clStrAryNames << clTemplate.clStrName;
        EXPECT_EQ(clStrAryNames, clCase.clStrAryNames) << clCase.pszCase;
    }
}
