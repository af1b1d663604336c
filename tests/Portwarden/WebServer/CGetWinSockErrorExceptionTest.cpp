// The socket error exception: the message built from function name, port and
// error text, the text of each code, and the codes of the system's and Qt's
// errors.
#include "Portwarden/WebServer/CGetWinSockErrorException.h"

#include <QSet>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// The text for a code that has none of its own. It contains no line break, which the table test
// below relies on to tell it from the others.
const char s_szFallback[] = "Es ist ein Fehler bei einer Funktion der Winsock-Schnittstelle aufgeteten. Die Fehlermeldung der "
                            "Winsock-Schnittstelle konnte jedoch nicht ermittelt werden.";

// Returns the text that vGetWinSockErrorText writes into its first argument, so the tests can use
// it inside an expression.
QString cStrText(int iCode)
{
    QString clStrText;
    CGetWinSockErrorException::vGetWinSockErrorText(clStrText, iCode);
    return clStrText;
}

} // namespace

TEST(CGetWinSockErrorExceptionTest, TheQuotedCodesHaveTheirTextsAndOthersTheGeneralOne)
{
    // A text consists of a title, the separator "\r\n " and an explanation. 10059 lies between two
    // known codes and still gets the general text, so the codes are looked up singly and not by
    // range.
    const struct {
        int iCode;
        const char* pszText;
    } aclCases[] = {
        {10013, "Zugriff verweigert.\r\n Es wurde versucht auf einem von der Zugriffserlaubnis verbotenem Wege, Zugang auf den "
                "Socket zu bekommen. Ein Beispiel dafür ist das Benutzen einer Rundrufadresse zum Senden ohne das eine "
                "Sendeerlaubnis für das Benutzen der Rundrufadresse mit der Funktion setsocket(SO_BROADCAST) gesetzt wurde."},
        {10048, "Adresse wird bereits verwendet.\r\n Normalerweise wird die Verwendung einer Socket-Adresse nur einmal erlaubt. "
                "Dieser Fehler tritt auf, wenn eine Anwendung versucht einen Socket an eine IP-Adresse und Port zu binden, "
                "welche bereits für einen bestehende Socket benutzt wurden, oder wenn ein Socket nicht richtig geschlossen "
                "wurde,bzw. wenn er sich gerade im Schliessprozess befindet."},
        {10060, "Verbindung wurde durch ein überschrittenes Zeitlimit getrennt.\r\n Eine Verbindungs-Versuch scheiterte, weil "
                "keine Antwort von der verbundene Partei nach einer Zeit-Periode kam, oder die bestehende Verbindung "
                "scheiterte weil der verbundene Zielrechner nicht geantwortet hat."},
        {10061, "Verbindung abgelehnt.\r\n Es konnte keine Verbindung hergestellt werden da der Zielrechner sie abgewiesen "
                "hat. Dies resultiert normalerweise durch den Versuch, mit einem Dienst zu verbinden, der auf einem fremden "
                "Zielrechner nicht unterstützt wird, bzw. auf dem keine Server-Anwendungen läuft."},
        {10059, s_szFallback},
        {0, s_szFallback},
        {-1, s_szFallback},
    };
    // The literals contain umlauts, so they have to be read as UTF-8; fromLatin1 would turn each
    // one into two characters.
    for (const auto& clCase : aclCases)
        EXPECT_EQ(cStrText(clCase.iCode), QString::fromUtf8(clCase.pszText)) << clCase.iCode;
}

TEST(CGetWinSockErrorExceptionTest, EveryCodeOfTheTableHasATitleAndAnExplanationOfItsOwn)
{
    const int aiCodes[] = {6,     8,     87,    995,   996,   997,   10004, 10013, 10014, 10022, 10024, 10035, 10036,
                           10037, 10038, 10039, 10040, 10041, 10042, 10043, 10044, 10045, 10046, 10047, 10048, 10049,
                           10050, 10051, 10052, 10053, 10054, 10055, 10056, 10057, 10058, 10060, 10061, 10064, 10065,
                           10067, 10091, 10092, 10093, 10101, 10107, 10109, 11001, 11002, 11003, 11004};
    // Ties the list to the 50 different texts expected at the end. Whoever adds a code here has to
    // change both numbers.
    ASSERT_EQ(std::size(aiCodes), 50u);
    QSet<QString> clTexts;
    for (const int iCode : aiCodes) {
        const QString clStrText = cStrText(iCode);
        const qsizetype iBreak = clStrText.indexOf(QStringLiteral("\r\n "));
        // Fails for -1, when the separator is missing as in the general text, and for 0, when the
        // title is empty.
        EXPECT_GT(iBreak, 0) << iCode;
        EXPECT_TRUE(clStrText.left(iBreak).endsWith(u'.')) << iCode;
        // The separator takes 3 characters, so more than 17 must follow it. A title with a bare
        // line break would not pass.
        EXPECT_GT(clStrText.size(), iBreak + 20) << iCode;
        clTexts.insert(clStrText);
    }
    // A set keeps equal texts only once, so two codes sharing a text would bring the size below
    // 50.
    EXPECT_EQ(clTexts.size(), 50);
}

TEST(CGetWinSockErrorExceptionTest, TheMessageNamesTheFunctionAndThePortThatAreGiven)
{
    // Taken from the class itself, since its wording is checked further up. The cases here test
    // only what is put in front of it.
    const QString clStrRefused = cStrText(10061);
    // The port appears in decimal and in hexadecimal: 8080 = 1 * 4096 + 15 * 256 + 9 * 16, hence
    // 1f90h. An empty function name or port 0 leaves out its part of the sentence, and if both are
    // missing the whole first line goes.
    const struct {
        const char* pszFunction;
        unsigned uiPort;
        QString clStrMessage;
    } aclCases[] = {
        {"GetPeerName", 8080,
         QStringLiteral("Fehler in Verbindung mit der Winsock-Funktion 'GetPeerName' und dem Port 8080 (1f90h).\r\n") + clStrRefused},
        {"GetPeerName", 0, QStringLiteral("Fehler in Verbindung mit der Winsock-Funktion 'GetPeerName'.\r\n") + clStrRefused},
        {"", 80, QStringLiteral("Fehler in Verbindung mit dem Port 80 (50h).\r\n") + clStrRefused},
        {"", 0, clStrRefused},
    };
    for (const auto& clCase : aclCases) {
        const CGetWinSockErrorException clError(QString::fromLatin1(clCase.pszFunction), clCase.uiPort, 10061);
        EXPECT_EQ(clError.cStrGetMessage(), clCase.clStrMessage) << clCase.pszFunction << " " << clCase.uiPort;
    }
}

TEST(CGetWinSockErrorExceptionTest, SystemAndQtErrorsMapOntoTheirCodes)
{
    // An errno without a socket code, such as ENOENT, gives 0. The text lookup answers 0 with the
    // general text, so the result can be passed on without a check.
    const struct {
        int iErrno;
        int iCode;
    } aclErrnos[] = {{EACCES, 10013}, {EADDRINUSE, 10048}, {EADDRNOTAVAIL, 10049}, {ECONNREFUSED, 10061},
                     {ETIMEDOUT, 10060},  {EMFILE, 10024},     {ENOBUFS, 10055},       {EAGAIN, 10035},
                     {ENOENT, 0}};
    for (const auto& clCase : aclErrnos)
        EXPECT_EQ(CGetWinSockErrorException::iWinSockErrorOfErrno(clCase.iErrno), clCase.iCode) << clCase.iErrno;

    // Qt reports its own error values instead of errno, and both ways must end at the same code: a
    // refused connection is 10061 here as well as above. An unknown error becomes 0 again.
    const struct {
        QAbstractSocket::SocketError eError;
        int iCode;
    } aclQtErrors[] = {{QAbstractSocket::ConnectionRefusedError, 10061},
                       {QAbstractSocket::AddressInUseError, 10048},
                       {QAbstractSocket::SocketAccessError, 10013},
                       {QAbstractSocket::SocketTimeoutError, 10060},
                       {QAbstractSocket::HostNotFoundError, 11001},
                       {QAbstractSocket::UnknownSocketError, 0}};
    for (const auto& clCase : aclQtErrors)
        EXPECT_EQ(CGetWinSockErrorException::iWinSockErrorOf(clCase.eError), clCase.iCode) << int(clCase.eError);

    // Name lookups have an error type of their own, which selects another overload. A host not
    // found gives 11001 just as the socket error does.
    EXPECT_EQ(CGetWinSockErrorException::iWinSockErrorOf(QHostInfo::HostNotFound), 11001);
    // NoError does not become 0 here: it maps to 11004, and only UnknownError gives 0.
    EXPECT_EQ(CGetWinSockErrorException::iWinSockErrorOf(QHostInfo::NoError), 11004);
    EXPECT_EQ(CGetWinSockErrorException::iWinSockErrorOf(QHostInfo::UnknownError), 0);
}
