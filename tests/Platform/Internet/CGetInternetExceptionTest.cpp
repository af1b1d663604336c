/*
 * Checks the German texts of the exception for Internet errors. The text depends on the error code
 * and on what InternetThreadState holds for the current thread: the server's last reply and the
 * last error number. The tests therefore set this state first and construct the exception
 * afterwards. They cover the kinds of code, the meaning of code 0, the extra line that names a
 * file, and the trimming of long or unprintable replies.
 */
#include "Exception/CGetLastErrorException.h"
#include "Platform/Internet/CGetInternetException.h"
#include "Platform/Internet/InternetThreadState.h"
#include "support/GermanSystemMessages.h"

#include <gtest/gtest.h>

namespace {

// Expected when the error number itself is 0; an unknown code other than 0 gets a similar sentence
// that names its number.
const QString s_clStrNoNumber = QStringLiteral(
    "Es ist ein Fehler bei einer Funktion der Internet-Schnittstelle aufgetreten. Die Fehlermeldung der "
    "Internet-Schnittstelle konnte jedoch nicht ermittelt werden.");

// Looks the expected text up instead of spelling it out, so the cases test that the system's text
// is used and not how it is worded.
QString clStrSystemText(unsigned long ulCode)
{
    QString clStrText;
    vGetSystemErrorText(clStrText, ulCode);
    return clStrText;
}

} // namespace

TEST(CGetInternetException, TheTextOfACodeFollowsItsKind)
{
    const CGermanSystemMessages clGerman;
    struct Case {
        const char* pszWhat;
        unsigned long ulCode;
        QString clStrLastReply;
        QString clStrExpected;
    };
    // The reply is the whole text for 12003 and is appended for 12014, but it is left out for
    // system codes and for unknown ones such as 12345. 12003 without a reply falls back to the
    // sentence for unknown codes.
    const Case aCases[] = {
        {"12003 is the server's last reply as it came", 12003, QStringLiteral("550-Nein.\r\n550 Datei fehlt.\r\n"),
         QStringLiteral("550-Nein.\r\n550 Datei fehlt.\r\n")},
        {"a system code has the system's text", 2, QString(), clStrSystemText(2)},
        {"a system code ignores a reply", 13, QStringLiteral("226 ok\r\n"), clStrSystemText(13)},
        {"a system code without a text", 5000, QString(), clStrSystemText(5000)},
        {"a name not resolved has our text", 12007, QString(),
         QStringLiteral("Der Name des Servers konnte nicht aufgelöst werden.")},
        {"our text is followed by the reply that came", 12014, QStringLiteral("530 Authentication failed.\r\n"),
         QStringLiteral("Die Anmeldung am Server wurde abgelehnt: Benutzername oder Kennwort ist falsch.\r\n"
                        "530 Authentication failed.\r\n")},
        {"an unknown code", 12345, QStringLiteral("200 ok\r\n"),
         QStringLiteral("Es ist ein Fehler mit der Nummer <12345> bei einer Funktion der Internet-Schnittstelle "
                        "aufgetreten. Die Fehlermeldung der Internet-Schnittstelle konnte jedoch nicht ermittelt werden.")},
        {"12003 without a reply", 12003, QString(),
         QStringLiteral("Es ist ein Fehler mit der Nummer <12003> bei einer Funktion der Internet-Schnittstelle "
                        "aufgetreten. Die Fehlermeldung der Internet-Schnittstelle konnte jedoch nicht ermittelt werden.")},
    };
    for (const Case& c : aCases) {
        // Set in each round, even to an empty string, because the reply stays with the thread:
        // "200 ok" from the case of 12345 would otherwise become the text of the 12003 case after
        // it.
        InternetThreadState::vSetLastReply(c.clStrLastReply);
        const CGetInternetException cl(nullptr, c.ulCode);
        EXPECT_EQ(cl.cStrGetMessage(), c.clStrExpected) << c.pszWhat;
        EXPECT_EQ(cl.ulGetCode(), c.ulCode) << c.pszWhat;
    }
    // Gives the cases above their weight: if each code had the same fallback text, a mix-up of
    // codes would go unnoticed.
    EXPECT_NE(clStrSystemText(2), clStrSystemText(5000)) << "code 2 has a text of its own";
}

TEST(CGetInternetException, CodeZeroIsTheThreadsLastInternetError)
{
    InternetThreadState::vSetLastReply(QStringLiteral("550 Kein Zugriff.\r\n"));
    InternetThreadState::vSetLastError(12003);
    // The argument 0 stands for the number stored just before, so the exception reports 12003 and,
    // as for that code, the reply.
    const CGetInternetException clLast(nullptr, 0);
    EXPECT_EQ(clLast.ulGetCode(), 12003u);
    EXPECT_EQ(clLast.cStrGetMessage(), QStringLiteral("550 Kein Zugriff.\r\n"));

    // Another thread has errors of its own.
    unsigned long ulOtherThread = 1;
    // The variable starts at 1, so a 0 proves that the new thread wrote it. join() has to come
    // before the check, as the lambda writes to a local variable.
    std::thread([&] { ulOtherThread = CGetInternetException(nullptr, 0).ulGetCode(); }).join();
    EXPECT_EQ(ulOtherThread, 0u);

    // The reply from above is still set here, but without an error number it must not show up in
    // the text.
    InternetThreadState::vSetLastError(0);
    EXPECT_EQ(CGetInternetException(nullptr, 0).cStrGetMessage(), s_clStrNoNumber);
}

TEST(CGetInternetException, WithANameTheFirstLineNamesIt)
{
    InternetThreadState::vSetLastReply(QStringLiteral("550 No such file or directory.\r\n"));
    // The name contains "%1" on purpose: it has to come out unchanged and must not be taken for a
    // placeholder when the message is put together.
    const CGetInternetException clNamed(QStringLiteral("Über uns %1.html"), std::make_unique<CExceptionPosition>(BORVANE_POSITION), 12003);
    EXPECT_EQ(clNamed.cStrGetMessage(), QStringLiteral("Fehler in Verbindung mit dem Verzeichnis/der Datei 'Über uns %1.html'.\r\n"
                                                       "550 No such file or directory.\r\n"));
    ASSERT_NE(clNamed.pclGetCause(), nullptr);

    // A null name brings no first line. The reply is emptied because it would follow the text for
    // 12007.
    InternetThreadState::vSetLastReply(QString());
    const CGetInternetException clNull(QString(), nullptr, 12007);
    EXPECT_EQ(clNull.cStrGetMessage(), QStringLiteral("Der Name des Servers konnte nicht aufgelöst werden."));
}

TEST(CGetInternetException, TheLastReplyIsCutToAFewLinesAndShowsItsControlCharactersEscaped)
{
    // This line has 304 characters and is shown as its first 200 plus "…". Of the 101 lines in the
    // long reply five remain, and one more "…" stands for the other 96.
    const QString clStrLine = QStringLiteral("226-") + QString(300, u'y');
    // In the last case a tab and the closing CR LF stay as they are, while NUL, a lone CR and
    // other control characters are written as \x and two hex digits.
    const struct {
        QString clStrReply;
        QString clStrShown;
    } aCases[] = {
        {QStringLiteral("550 No such file.\r\n"), QStringLiteral("550 No such file.\r\n")},
        {QString(5000, u'x'), QString(200, u'x') + u'…'},
        {(clStrLine + QStringLiteral("\r\n")).repeated(100) + QStringLiteral("226 Fertig\r\n"),
         (clStrLine.left(200) + QStringLiteral("…\r\n")).repeated(5) + u'…'},
        {QStringLiteral("550 Nein%1hier\x07\tda\rdort\x7f\r\n").arg(QChar(0)),
         QStringLiteral("550 Nein\\x00hier\\x07\tda\\x0Ddort\\x7F\r\n")},
    };
    for (const auto& c : aCases) {
        InternetThreadState::vSetLastReply(c.clStrReply);
        EXPECT_EQ(InternetThreadState::cStrGetLastReply(), c.clStrShown) << c.clStrReply.left(40).toStdString();
    }
}
