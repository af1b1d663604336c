#include "BasicTools/CScriptedInteraction.h"
#include "Exception/CFileAccessException.h"
#include "Exception/CGetLastErrorException.h"
#include "Exception/CKestrumException.h"
#include "Exception/CheckReport.h"
#include "support/GermanSystemMessages.h"
#include "support/TempDirFixture.h"

#include <QDir>

#include <cerrno>
#include <clocale>
#include <string>
#include <gtest/gtest.h>

namespace {

// A framework exception that is not a member of the family.
class CForeignException : public CException {
public:
    bool GetErrorMessage(QString& clStrOut, int iCapacity, unsigned* puiHelpContext) const override
    {
        vCopyMessage(clStrOut, QStringLiteral("fremd"), iCapacity);
        if (puiHelpContext)
            *puiHelpContext = 0;
        return true;
    }
    BORVANE_EXCEPTION_CLASS(CForeignException)
};

} // namespace

TEST(CPellmoorException, AddPositionKeepsAnExistingPositionRecord)
{
    CKestrumException cl(QStringLiteral("oben"), CKestrumException(QStringLiteral("mitte"), CExceptionPosition(QStringLiteral("a.cpp"), 1)));
    cl.vAddPosition(QStringLiteral("b.cpp"), 2);
    EXPECT_EQ(cl.cStrGetFullText(), QStringLiteral("oben\r\nmitte\r\n[ a.cpp#1 ]\r\n"));
}

TEST(CPellmoorException, AddPositionPutsTheRecordFirstWhenThereIsNone)
{
    CKestrumException cl(QStringLiteral("oben"), CKestrumException(QStringLiteral("mitte")));
    cl.vAddPosition(QStringLiteral("x/b.cpp"), 7);
    EXPECT_EQ(cl.cStrGetFullText(), QStringLiteral("oben\r\n[ b.cpp#7 ]\r\nmitte\r\n"));
}

TEST(CPellmoorException, AddPositionInsertsBeforeAForeignCause)
{
    CPellmoorException cl(QStringLiteral("oben"), CForeignException());
    cl.vAddPosition(QStringLiteral("c.cpp"), 3);
    EXPECT_EQ(cl.cStrGetFullText(), QStringLiteral("oben\r\n[ c.cpp#3 ]\r\nfremd\r\n"));
}

TEST(CPellmoorException, FullTextStopsAfterTheFirstForeignMember)
{
    CKestrumException cl(QStringLiteral("Meldung"), CExceptionPosition(QStringLiteral("d.cpp"), 9));
    EXPECT_EQ(cl.cStrGetFullText(), QStringLiteral("Meldung\r\n[ d.cpp#9 ]\r\n"));
}

TEST(CPellmoorException, TheMessageTextLeavesTheSourcePositionsToTheDetails)
{
    struct Case {
        const char* pszWhat;
        CPellmoorException clException;
        QString clStrMessages;
        QString clStrDetails;
    };
    const Case aclCases[] = {
        {"wrapped import error",
         CKestrumException(QStringLiteral("Fehler während des Imports"),
                           CExceptionPosition(std::make_unique<CKestrumException>(QStringLiteral("Das Archiv ist beschädigt"),
                                                                                  CExceptionPosition(QStringLiteral("src/CArchiveStream.cpp"), 5)),
                                              QStringLiteral("src/CDBImport.cpp"), 28)),
         QStringLiteral("Fehler während des Imports\r\nDas Archiv ist beschädigt\r\n"),
         QStringLiteral("[ CDBImport.cpp#28 ]\r\n[ CArchiveStream.cpp#5 ]\r\n")},
        {"foreign cause", CPellmoorException(QStringLiteral("oben"), CForeignException()), QStringLiteral("oben\r\nfremd\r\n"), QString()},
        {"no position", CPellmoorException(QStringLiteral("allein")), QStringLiteral("allein\r\n"), QString()},
    };
    for (const Case& c : aclCases) {
        EXPECT_EQ(c.clException.cStrGetMessageText(), c.clStrMessages) << c.pszWhat;
        EXPECT_EQ(c.clException.cStrGetSourceDetails(), c.clStrDetails) << c.pszWhat;
        EXPECT_FALSE(c.clException.cStrGetMessageText().contains(QStringLiteral(".cpp#"))) << c.pszWhat;
    }
}

TEST(CPellmoorException, PositionShowsTheNameAloneEveryTime)
{
    CExceptionPosition cl(QStringLiteral("C:\\src\\lib\\Datei.cpp"), 42);
    EXPECT_EQ(cl.cStrGetErrorMessage(), QStringLiteral("[ Datei.cpp#42 ]"));
    EXPECT_EQ(cl.cStrGetErrorMessage(), QStringLiteral("[ Datei.cpp#42 ]"));
    EXPECT_EQ(CPellmoorException::iGetMarker(&cl), 2222u);
}

TEST(CPellmoorException, MessageIsCutToTheCapacityAndMarked)
{
    CPellmoorException cl(QStringLiteral("abcdef"));
    QString clStr;
    unsigned uiHelp = 0;
    EXPECT_TRUE(cl.GetErrorMessage(clStr, 3, &uiHelp));
    EXPECT_EQ(clStr, QStringLiteral("abc"));
    EXPECT_EQ(uiHelp, 1111u);
    EXPECT_FALSE(fIsFamilyException(nullptr));
    CForeignException clForeign;
    EXPECT_FALSE(fIsFamilyException(&clForeign));
}

TEST(CPellmoorException, CopiesAndRethrowsKeepTheChainAndTheClass)
{
    try {
        try {
            THROW_KESTRUM(QStringLiteral("innen"));
        } catch (const CException& e) {
            THROW_KESTRUM_WRAPPED(QStringLiteral("außen"), e);
        }
    } catch (const CKestrumException& e) {
        const QString clStr = e.cStrGetFullText();
        // The wrapped chain already holds a position record, so no second one is added.
        EXPECT_TRUE(clStr.startsWith(QStringLiteral("außen\r\ninnen\r\n[ CPellmoorExceptionTest.cpp#"))) << clStr.toStdString();
        EXPECT_EQ(clStr.count(QStringLiteral("[ ")), 1);
        std::unique_ptr<CException> pclCopy = e.pclClone();
        EXPECT_THROW(pclCopy->vThrow(), CKestrumException);
        return;
    }
    FAIL() << "nothing was thrown";
}

TEST(CGetLastErrorException, NamesTheFileAndTheSystemText)
{
    QString clStrSystem;
    vGetSystemErrorText(clStrSystem, ENOENT);
    CGetLastErrorException cl(QStringLiteral("fehlt.txt"), nullptr, ENOENT);
    EXPECT_EQ(cl.cStrGetMessage(), QStringLiteral("Fehler in Verbindung mit dem Verzeichnis/der Datei 'fehlt.txt'.\r\n") + clStrSystem);
    errno = EACCES;
    CGetLastErrorException clLast(nullptr, 0);
    QString clStrAccess;
    vGetSystemErrorText(clStrAccess, EACCES);
    EXPECT_EQ(clLast.cStrGetMessage(), clStrAccess);
    EXPECT_EQ(clLast.ulGetCode(), static_cast<unsigned long>(EACCES));
}

TEST(CGetLastErrorException, UnknownCodeGetsTheFallbackText)
{
    const QString clStrFallback = QStringLiteral("Es ist ein Fehler mit der Nummer <987654> bei einer Funktion des Betriebssystemes "
                                                 "aufgetreten. Die Fehlermeldung des Betriebssystemes konnte jedoch nicht ermittelt werden.");
    QString clStr;
    vGetSystemErrorText(clStr, 987654);
    EXPECT_EQ(clStr, clStrFallback);
    // Under German messages the system's text of an unknown code is German too.
    const CGermanSystemMessages clGerman;
    vGetSystemErrorText(clStr, 987654);
    EXPECT_EQ(clStr, clStrFallback);
    QString clStrKnown;
    EXPECT_TRUE(fGetSystemMessage(clStrKnown, ENOENT));
    EXPECT_FALSE(clStrKnown.isEmpty());
}

// The texts a user meets when a file or a connection fails are German on a
// machine whose C library speaks English (LANG=C.UTF-8, no German locale),
// and a number without a text of ours keeps its number.
TEST(CGetLastErrorException, FileAndNetworkErrorsReadGermanUnderAnyLocale)
{
    const std::string strOld = std::setlocale(LC_MESSAGES, nullptr);
    std::setlocale(LC_MESSAGES, "C.UTF-8");
    const struct {
        int iCode;
        const char* pszText;
    } aclCases[] = {
        {EACCES, "Zugriff verweigert."},
        {ENOENT, "Die Datei oder das Verzeichnis wurde nicht gefunden."},
        {ENOSPC, "Der Datenträger ist voll."},
        {EROFS, "Der Datenträger ist schreibgeschützt."},
        {ENAMETOOLONG, "Der Dateiname ist zu lang."},
        {ECONNREFUSED, "Die Verbindung wurde abgelehnt."},
        {ETIMEDOUT, "Das Zeitlimit für die Verbindung wurde überschritten."},
        {EHOSTUNREACH, "Der Zielrechner ist nicht erreichbar."},
        {ENOTUNIQ, "Es ist ein Fehler mit der Nummer <76> bei einer Funktion des Betriebssystemes aufgetreten. "
                   "Die Fehlermeldung des Betriebssystemes konnte jedoch nicht ermittelt werden."},
    };
    for (const auto& clCase : aclCases) {
        QString clStr;
        vGetSystemErrorText(clStr, static_cast<unsigned long>(clCase.iCode));
        EXPECT_EQ(clStr, QString::fromUtf8(clCase.pszText)) << clCase.iCode;
    }
    std::setlocale(LC_MESSAGES, strOld.c_str());
}

class CFileAccessExceptionTest : public TempDirFixture {};

TEST_F(CFileAccessExceptionTest, MessageSaysWhatIsMissing)
{
    writeFile(QStringLiteral("da.dll"), "x");
    const QString clStrDir = path() + QLatin1Char('/');
    struct Case { QString clStrPath; QString clStrExpected; };
    const Case aCases[] = {
        {clStrDir + "fehlt/a.dll", QStringLiteral("Das Verzeichnis %1fehlt/\r\nmit der Datei a.dll ist nicht vorhanden.").arg(clStrDir)},
        {clStrDir + "da.dll", QStringLiteral("Die Datei da.dll in dem Verzeichnis\r\n%1 ist beschädigt, liegt in der falschen Version vor "
                                             "oder benötigt noch weitere nichtvorhandene Module aus dem Shared-Verzeichnis.").arg(clStrDir)},
        {clStrDir + "weg.dll", QStringLiteral("Die Datei weg.dll ist in dem Verzeichnis\r\n%1 nicht vorhanden").arg(clStrDir)},
        {QStringLiteral("nirgends.dll"), QStringLiteral("Die Datei nirgends.dll ist nicht vorhanden")},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(CFileAccessException(c.clStrPath, nullptr).cStrGetMessage(), c.clStrExpected) << c.clStrPath.toStdString();
}

TEST(CheckReport, AbortAsksToQuitWithExitCodeTwo)
{
    CScriptedInteraction clInteraction;
    clInteraction.vQueueAnswer(IDABORT);
    EXPECT_FALSE(PELLMOOR_CHECK(1 + 1 == 3));
    ASSERT_EQ(clInteraction.m_aclReports.size(), 1);
    EXPECT_EQ(clInteraction.m_aclReports[0].uiType, static_cast<unsigned>(MB_ABORTRETRYIGNORE));
    EXPECT_TRUE(clInteraction.m_aclReports[0].clStrText.startsWith(QStringLiteral("Unerwartetes Ereignis:\r\n1 + 1 == 3 \r\n[ ")));
    EXPECT_EQ(clInteraction.m_aiQuitRequests, QList<int>{2});

    KESTRUM_UNDEFINED_STATE();
    ASSERT_EQ(clInteraction.m_aclReports.size(), 2);
    EXPECT_TRUE(clInteraction.m_aclReports[1].clStrText.startsWith(QStringLiteral("Undefinierter Zustand:\r\n \r\n[ ")));
    EXPECT_EQ(clInteraction.m_aiQuitRequests.size(), 1) << "Ignorieren goes on without quitting";
}
