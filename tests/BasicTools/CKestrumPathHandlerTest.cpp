/*
 * Checks how the Kestrum path handler finds its folders and settings. The module path, which has
 * to be set first, decides the root; the settings file and the default folders follow from it, and
 * a stored setting overrides a default. The folder getters create what they answer and remember
 * it, so the tests distinguish what stands in the file, reached directly through CProfile, from
 * what the handler holds. Web server address, external programs and help links are further entries
 * in the same section of that file. The list functions are static, work on texts between bars and
 * need no fixture.
 */
#include "BasicTools/CKestrumPathHandler.h"

#include "Platform/System/CProfile.h"
#include "Platform/System/CProfileException.h"
#include "support/TempDirFixture.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// An installation in a temporary folder: the program in Container, the
// settings file beside Applikationen.
class CKestrumPathHandlerTest : public TempDirFixture {
protected:
    // The root is the part before Container, here the temporary folder itself. The path has to be
    // set before the first getter runs, because folders are kept once they have been read.
    void SetUp() override { m_clHandler.vSetModulePath(path("Container/Pellmoor")); }

    QString ini() const { return path("Applikationen.ini"); }
    // A new CProfile reads the file itself, past anything the handler remembers. The default
    // "(fehlt)" tells a missing key from one that is stored with an empty value.
    QString setting(const char* pszKey) const { return CProfile(ini()).GetString("Kestrum", pszKey, "(fehlt)"); }
    // Writes past the handler, which gets no sign of the change.
    void setSetting(const char* pszKey, const QString& clStrValue) const { CProfile(ini()).WriteString("Kestrum", pszKey, clStrValue); }

    // GoogleTest builds a new fixture object for each test, so a test starts with a handler that
    // has read nothing yet.
    CKestrumPathHandler m_clHandler;
};

} // namespace

TEST_F(CKestrumPathHandlerTest, WithoutSettingsTheFoldersLieBesideTheDatabaseAndAreCreated)
{
    const QString clStrKestrum = path("Applikationen/Kestrum");
    EXPECT_EQ(m_clHandler.cStrGetDatabaseDirectory(), clStrKestrum + "/Datenbank");
    EXPECT_EQ(m_clHandler.cStrGetDatabaseFile(), clStrKestrum + "/Datenbank/Kestrum.mdb");
    EXPECT_EQ(m_clHandler.cStrGetResourceDirectory(), clStrKestrum + "/Ressourcen");
    EXPECT_EQ(m_clHandler.cStrGetTemplateDirectory(), clStrKestrum + "/Vorlagen");
    EXPECT_EQ(m_clHandler.cStrGetDocumentDirectory(), clStrKestrum + "/Dokumente");
    EXPECT_EQ(m_clHandler.cStrGetSdbDirectory(), clStrKestrum + "/DBRessourcen");
    // The getters above made these folders as a side effect; nothing in the test itself creates
    // them.
    for (const char* pszFolder : {"Datenbank", "Ressourcen", "Vorlagen", "Dokumente", "DBRessourcen"})
        EXPECT_TRUE(QFileInfo(clStrKestrum + "/" + pszFolder).isDir()) << pszFolder;
    EXPECT_FALSE(QFileInfo::exists(ini())) << "reading writes nothing";
}

TEST_F(CKestrumPathHandlerTest, FoldersFollowTheDatabaseSetting)
{
    // The stored text has backslashes and a separator at its end. The getter turns the backslashes
    // into slashes but keeps the last separator, and joining the file name must not double it.
    setSetting("DatabaseDirectory", QString(path("Projekte/Web1/Datenbank") + "/").replace('/', '\\'));
    EXPECT_EQ(m_clHandler.cStrGetDatabaseDirectory(), path("Projekte/Web1/Datenbank") + "/");
    EXPECT_EQ(m_clHandler.cStrGetDatabaseFile(), path("Projekte/Web1/Datenbank/Kestrum.mdb"));
    // The other folders are siblings of the database folder: its last component is exchanged, so
    // Projekte/Web1/Datenbank/ leads to Projekte/Web1/Ressourcen.
    EXPECT_EQ(m_clHandler.cStrGetResourceDirectory(), path("Projekte/Web1/Ressourcen"));
    EXPECT_EQ(m_clHandler.cStrGetSdbDirectory(), path("Projekte/Web1/DBRessourcen"));

    // m_clHandler has already read the first database setting, so a fresh handler is needed to see
    // the second one.
    CKestrumPathHandler clDotted;
    clDotted.vSetModulePath(path("Container/Pellmoor"));
    // The whole name Web.1 has to be exchanged for Vorlagen. A cut at the dot would leave a part
    // of Web.1 in the path.
    setSetting("DatabaseDirectory", path("Projekte/Web.1"));
    EXPECT_EQ(clDotted.cStrGetTemplateDirectory(), path("Projekte/Vorlagen")) << "the dot in the name is no separator";
}

TEST_F(CKestrumPathHandlerTest, SettingsWinAndStayCachedUntilASetterChangesThem)
{
    setSetting("ResourceDirectory", path("R1"));
    setSetting("TemplateDirectory", path("T1"));
    EXPECT_EQ(m_clHandler.cStrGetResourceDirectory(), path("R1"));
    EXPECT_EQ(m_clHandler.cStrGetTemplateDirectory(), path("T1"));
    // A folder that comes from the settings is created on reading just like a default one.
    EXPECT_TRUE(QFileInfo(path("R1")).isDir());

    setSetting("ResourceDirectory", path("R2"));    // another program changes the file
    // R1 was remembered by the first call, so R2 in the file goes unnoticed.
    EXPECT_EQ(m_clHandler.cStrGetResourceDirectory(), path("R1"));

    // The setter changes both the file and the remembered value; otherwise the next getter would
    // still answer R1.
    m_clHandler.vSetResourceDirectory(path("R3"));
    EXPECT_EQ(setting("ResourceDirectory"), path("R3"));
    EXPECT_EQ(m_clHandler.cStrGetResourceDirectory(), path("R3"));
    EXPECT_FALSE(QFileInfo::exists(path("R3"))) << "a folder that is set is not created";
    EXPECT_EQ(m_clHandler.cStrGetTemplateDirectory(), path("T1")) << "the other folders stay";

    m_clHandler.vSetTemplateDirectory(path("T2"));
    // The document folder has not been asked for before, so this also covers a setter that runs
    // before the first getter.
    m_clHandler.vSetDocumentDirectory(path("D2"));
    EXPECT_EQ(setting("TemplateDirectory"), path("T2"));
    EXPECT_EQ(setting("DocumentDirectory"), path("D2"));
    EXPECT_EQ(m_clHandler.cStrGetDocumentDirectory(), path("D2"));
}

TEST_F(CKestrumPathHandlerTest, DebugDefaultsLieInTheDemoPresentation)
{
    // The module path holds Server/Debug, which selects the debug layout: the root is Src, and the
    // settings file lies inside Applikationen instead of beside it. The fixture's handler stays
    // unused here.
    CKestrumPathHandler clHandler;
    clHandler.vSetModulePath(path("Src/Server/Debug/Pellmoor"));
    QDir().mkpath(path("Src/Applikationen"));
    CProfile(path("Src/Applikationen/Applikationen.ini")).WriteString("Kestrum", "DatabaseDirectory", path("Woanders"));
    const QString clStrDemo = path("Src/Applikationen/Kestrum/DemoPresentation");
    EXPECT_EQ(clHandler.cStrGetDatabaseDirectory(), path("Woanders"));
    EXPECT_EQ(clHandler.cStrGetResourceDirectory(), clStrDemo + "/Ressourcen") << "does not follow the database";
    EXPECT_EQ(clHandler.cStrGetTemplateDirectory(), clStrDemo + "/Vorlagen");
    EXPECT_EQ(clHandler.cStrGetDocumentDirectory(), clStrDemo + "/Dokumente");
    EXPECT_EQ(clHandler.cStrGetSdbDirectory(), clStrDemo + "/DBRessourcen");
    // The path handed in points to another tree, X, yet the answer is the database folder
    // remembered above and not a default below X.
    EXPECT_EQ(clHandler.cStrGetDatabaseDirectoryDebug(path("X/Server/Debug/p")), path("Woanders"));

    CKestrumPathHandler clDefault;
    // Below Neu there is no settings file. The default database folder lies directly in Kestrum,
    // whereas the other debug defaults lie in DemoPresentation.
    clDefault.vSetModulePath(path("Neu/Server/Debug/Pellmoor"));
    EXPECT_EQ(clDefault.cStrGetDatabaseDirectory(), path("Neu/Applikationen/Kestrum/Datenbank"));
}

TEST_F(CKestrumPathHandlerTest, WebServerAddressIsStoredAsHexadecimalDigits)
{
    EXPECT_EQ(m_clHandler.cStrGetWebServerAddress(), "");
    struct Case { const char* pszAddress; const char* pszStored; };
    // Each character becomes two hexadecimal digits of its Latin-1 code: "Bär" gives 42, E4 and
    // 72. The empty address is stored as "00" and has to come back as an empty text.
    const Case aCases[] = {{"", "00"}, {"127.0.0.1:8080", "3132372E302E302E313A38303830"}, {"Bär", "42E472"}};
    for (const Case& c : aCases) {
        m_clHandler.vSetWebServerAddress(QString::fromUtf8(c.pszAddress));
        EXPECT_EQ(setting("WebServerAdresse"), c.pszStored) << c.pszAddress;
        EXPECT_EQ(m_clHandler.cStrGetWebServerAddress(), QString::fromUtf8(c.pszAddress)) << c.pszAddress;
    }
    // 41 and 42 decode to A and B, the z ends the decoding, and 43 is no longer reached. The new
    // text is seen at once although the handler set the address before, so the address, unlike the
    // folders, is read from the file on each call.
    setSetting("WebServerAdresse", "4142zz43");
    EXPECT_EQ(m_clHandler.cStrGetWebServerAddress(), "AB") << "decoding stops at a character above G";
}

TEST_F(CKestrumPathHandlerTest, ExternalProgramDefinitionsHaveAKeyEach)
{
    // The key is EXTPROGDEF_ followed by the program's name; without an entry the answer is empty.
    EXPECT_EQ(m_clHandler.cStrGetExtProgDef("Editor"), "");
    m_clHandler.vSetExtProgDef("Editor", "\"/usr/bin/gedit\" \"%1\"");
    EXPECT_EQ(setting("EXTPROGDEF_Editor"), "\"/usr/bin/gedit\" \"%1\"");
    // The lookup ignores case, and the quotation marks at both ends of the value survive writing
    // and reading.
    EXPECT_EQ(m_clHandler.cStrGetExtProgDef("editor"), "\"/usr/bin/gedit\" \"%1\"");
}

TEST_F(CKestrumPathHandlerTest, HelpLinksHaveDefaultsAndCanBeCopied)
{
    // The old text shows that the key is emptied for a number that has no link.
    QString clStrKey = "alt";
    EXPECT_EQ(m_clHandler.cStrGetHelpUrlFromIni(0, ini(), &clStrKey), "");
    EXPECT_EQ(clStrKey, "");
    // Links are numbered 1 to 10; 0 and 11 lie just outside and give an empty text.
    EXPECT_EQ(m_clHandler.cStrGetHelpUrl(11), "");
    EXPECT_EQ(m_clHandler.cStrGetHelpUrlFromIni(3, ini(), &clStrKey), "https://www.borvane.de/telluvo/faq.htm");
    EXPECT_EQ(clStrKey, "URL_FAQ");
    EXPECT_EQ(m_clHandler.cStrGetHelpUrl(10), "https://www.borvane.de/");

    setSetting("URL_FAQ", "https://example.org/fragen");
    EXPECT_EQ(m_clHandler.cStrGetHelpUrl(3), "https://example.org/fragen");

    const QString clStrTarget = path("Ziel.ini");
    // The source holds only URL_FAQ, yet the target must receive all ten links: the stored one and
    // the defaults for the rest.
    m_clHandler.vWriteHelpUrls(ini(), clStrTarget);
    // The order is the numbering of the links, shifted by one: link 3 is apszKeys[2], URL_FAQ.
    const char* apszKeys[] = {"URL_TipsAndTricks", "URL_Tutorials", "URL_FAQ", "URL_Msgboard", "URL_Shows",
                              "URL_Presentation", "URL_Coding", "URL_Template", "URL_Resource", "URL_BORVANEHome"};
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(CProfile(clStrTarget).GetString("Kestrum", apszKeys[i - 1], "(fehlt)"), m_clHandler.cStrGetHelpUrl(i)) << i;
        EXPECT_TRUE(m_clHandler.cStrGetHelpUrl(i).startsWith("https://")) << i;
    }
}

TEST_F(CKestrumPathHandlerTest, ObjectWords)
{
    EXPECT_EQ(m_clHandler.cStrGetDocumentWord(), "Dokument");
    EXPECT_EQ(m_clHandler.cStrGetTemplateWord(), "Vorlage");
    EXPECT_EQ(m_clHandler.cStrGetResourceKind("Bild"), "Ressource(Bild)");
}

TEST_F(CKestrumPathHandlerTest, AnUnreadableSettingsFileIsAnError)
{
    // A folder in the place of the settings file cannot be read as a file. Getter and setter must
    // both throw instead of going on with defaults, and the folder must stay as it is.
    QDir().mkpath(ini());
    EXPECT_THROW(m_clHandler.cStrGetDatabaseDirectory(), CProfileException);
    EXPECT_THROW(m_clHandler.vSetResourceDirectory(path("R")), CProfileException);
    EXPECT_TRUE(QFileInfo(ini()).isDir());
}

TEST(CKestrumPathHandlerLists, FieldsLieBetweenBars)
{
    struct Case { const char* pszList; int iField; bool fFound; const char* pszField; };
    // A field needs a bar on both sides. In "|a|b" the b is not closed, so field 1 is not found,
    // while "|||" has two empty fields that are found.
    const Case aCases[] = {
        {"|a|bb|c|", 0, true, "a"}, {"|a|bb|c|", 1, true, "bb"}, {"|a|bb|c|", 2, true, "c"}, {"|a|bb|c|", 3, false, ""},
        {"|||", 1, true, ""}, {"|", 0, false, ""}, {"", 0, false, ""}, {"|a|b", 1, false, ""}, {"|a|", -1, false, ""},
    };
    for (const Case& c : aCases) {
        const QString clStrList = c.pszList;
        qsizetype iStart = -1, iLength = -1;
        EXPECT_EQ(CKestrumPathHandler::fFindListField(clStrList, c.iField, iStart, iLength), c.fFound) << c.pszList << " " << c.iField;
        if (c.fFound) {
            EXPECT_EQ(clStrList.mid(iStart, iLength), c.pszField) << c.pszList << " " << c.iField;
        }
    }

    QString clStrA = "x", clStrB = "x", clStrC = "x";
    // Triple 1 covers the fields 3 to 5, counted from 0: d, e and f.
    EXPECT_TRUE(CKestrumPathHandler::fGetListTriple("|a|b|c|d|e|f|", 1, clStrA, clStrB, clStrC));
    EXPECT_EQ(clStrA + clStrB + clStrC, "def");
    // The list ends after field 4, so the third text of the triple is missing and clStrC keeps its
    // f.
    EXPECT_FALSE(CKestrumPathHandler::fGetListTriple("|a|b|c|d|e|", 1, clStrA, clStrB, clStrC));
    EXPECT_EQ(clStrA + clStrB + clStrC, "def") << "the texts already read stay";
    EXPECT_FALSE(CKestrumPathHandler::fGetListTriple("|a|b|c|d|", 1, clStrA, clStrB, clStrC));
    EXPECT_EQ(clStrA + clStrB + clStrC, "def");
}

TEST(CKestrumPathHandlerLists, SettingATripleFillsTheGapsWithEmptyTriples)
{
    struct Case { const char* pszList; int iTriple; const char* pszResult; };
    // Missing fields are filled up as empty ones first. For triple 1 in an empty list that is the
    // opening bar plus three empty fields, four bars, and then A|B|C|. A negative index leaves the
    // list unchanged.
    const Case aCases[] = {
        {"", 1, "||||A|B|C|"}, {"", 0, "|A|B|C|"}, {"|", 2, "|||||||A|B|C|"},
        {"|x|y|z|", 0, "|A|B|C|"}, {"|x|y|z|u|v|w|", 0, "|A|B|C|u|v|w|"}, {"|x|y|z|u|v|w|", 1, "|x|y|z|A|B|C|"},
        {"|x|", 0, "|A|B|C||"}, {"|x|y|z|", -1, "|x|y|z|"},
    };
    for (const Case& c : aCases) {
        QString clStrList = c.pszList;
        CKestrumPathHandler::vSetListTriple(clStrList, c.iTriple, "A", "B", "C");
        EXPECT_EQ(clStrList, c.pszResult) << c.pszList << " " << c.iTriple;
    }
}
