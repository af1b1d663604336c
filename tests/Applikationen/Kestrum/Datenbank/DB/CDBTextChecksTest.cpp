/*
 * Checks the functions that judge a text and, in most cases, correct it on the spot. A correcting
 * check returns true when the text was fine and false when it had to change it or, for an empty
 * file name, could not accept it. The helper therefore compares both the answer and the text
 * afterwards. The rules differ per function: one drops control characters, one spells out umlauts
 * for file names, and one keeps umlauts and puts underscores elsewhere.
 */
#include "Applikationen/Kestrum/Datenbank/DB/CDBTextChecks.h"
#include "Applikationen/Kestrum/Datenbank/DB/CKestrumNameAlphabet.h"

#include <gtest/gtest.h>

namespace {

// A check that corrects its text: the answer and the text afterwards.
struct CCorrectionCase {
    QString clStrText;
    bool fExpected;
    QString clStrAfter;
};

// The check is a template parameter, so functions from different classes can be passed. It gets a
// copy, because it changes its argument while the row is still needed for the comparison.
template <class FnCheck>
void vExpectCorrections(FnCheck fnCheck, std::initializer_list<CCorrectionCase> aclCases)
{
    for (const CCorrectionCase& c : aclCases) {
        QString clStrText = c.clStrText;
        EXPECT_EQ(fnCheck(clStrText), c.fExpected) << c.clStrText.toStdString();
        EXPECT_EQ(clStrText, c.clStrAfter) << c.clStrText.toStdString();
    }
}

} // namespace

TEST(CDBTextChecks, ControlCharactersAreFilteredOut)
{
    // Tab, carriage return and line feed are kept. Other control characters vanish without a
    // replacement, which is why two spaces remain where U+0081 stood between them.
    vExpectCorrections(&CDBTextChecks::IsNotBinary, {
        {QString(), true, QString()},
        {QStringLiteral("Zeile\tmit Tab\r\nund Umbruch äß"), true, QStringLiteral("Zeile\tmit Tab\r\nund Umbruch äß")},
        {QStringLiteral("Klingel\aton"), false, QStringLiteral("Klingelton")},
        {QString::fromUtf16(u"\u0001a\u000Bb\u001Fc"), false, QStringLiteral("abc")},
        // C1 controls are dropped; the printable characters Windows-1252 keeps
        // at 128 to 159 (euro sign, low quotes) are text.
        {QString::fromUtf16(u"\u201EPreis\u201C \u0081 5 \u20AC"), false, QString::fromUtf16(u"\u201EPreis\u201C  5 \u20AC")},
        {QString::fromUtf16(u"\u00A0no-break"), true, QString::fromUtf16(u"\u00A0no-break")},
    });
}

TEST(CDBTextChecks, FileNamesMustBeWebFileNames)
{
    // Umlauts and sharp s become two letters, while a space or bracket becomes one underscore
    // each: "Über uns (neu).htm" turns into "Ueber_uns__neu_.htm". An empty name is refused but
    // gets no substitute.
    vExpectCorrections(&CDBTextChecks::IsValidFileName, {
        {QString(), false, QString()},
        {QStringLiteral("start_1-a.htm"), true, QStringLiteral("start_1-a.htm")},
        {QStringLiteral("Über uns (neu).htm"), false, QStringLiteral("Ueber_uns__neu_.htm")},
        {QStringLiteral("Größe.gif"), false, QStringLiteral("Groesse.gif")},
    });
}

TEST(CKestrumNameAlphabet, NamesOutsideTheAlphabetGetUnderscores)
{
    // Umlauts and spaces may stay here, unlike in file names. The dot may not, so "é.txt" loses
    // two characters to underscores. An empty name passes.
    vExpectCorrections(&CKestrumNameAlphabet::CheckName, {
        {QStringLiteral("Äpfel & Öl über Maß"), true, QStringLiteral("Äpfel & Öl über Maß")},
        {QStringLiteral("a/b:c"), false, QStringLiteral("a_b_c")},
        {QStringLiteral("Mail@Firma ~(1)! $*'-_"), true, QStringLiteral("Mail@Firma ~(1)! $*'-_")},
        {QStringLiteral("é.txt"), false, QStringLiteral("__txt")},
        {QString(), true, QString()},
    });
}

TEST(CKestrumNameAlphabet, TheNameEditTakesNameCharactersUpToFifty)
{
    struct Case {
        QString clStrText;
        bool fValid;
    };
    // The limit counts characters, not bytes: fifty "ä" pass, though each takes two bytes in
    // UTF-8, and fifty-one "a" do not.
    const Case aclCases[] = {
        {QStringLiteral("Index"), true},
        {QStringLiteral("Index/"), false},
        {QString(50, u'ä'), true},
        {QString(51, u'a'), false},
        {QString(), true},
    };
    // The row is const, so this check can only answer; it cannot correct the text.
    for (const Case& c : aclCases)
        EXPECT_EQ(CKestrumNameAlphabet::fIsValidNameEditText(c.clStrText), c.fValid) << c.clStrText.toStdString();
}
