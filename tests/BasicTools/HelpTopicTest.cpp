// Where help topics lead: unpacked help files, anchors, addresses, pages
// that try to leave their help file, names found without case.
#include "BasicTools/HelpTopic.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void vWriteHelpPage(const QString& clStrPath)
{
    QDir().mkpath(QFileInfo(clStrPath).absolutePath());
    QFile clFile(clStrPath);
    ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
    clFile.write("<html><title>Seite</title></html>");
}

} // namespace

TEST(HelpTopicTest, TopicsLeadToThePagesOfTheUnpackedHelpFiles)
{
    QTemporaryDir clRoot;
    const QString clStrHelp = clRoot.filePath("Hilfe");
    vWriteHelpPage(clStrHelp + "/archiv/hlp_extern/area_archiv/ressourcen/res_10.htm");
    vWriteHelpPage(clStrHelp + "/Portwarden/index.htm");
    vWriteHelpPage(clStrHelp + "/seite.htm");

    struct Row {
        QString clStrTopic;
        QString clStrPath;  // relative to the help folder; empty for an address
        QString clStrAnchor;
        bool fFound;
    };
    const Row aRows[] = {
        {clStrHelp + "//archiv.chm::/hlp_extern/area_archiv/ressourcen/res_10.htm", "archiv/hlp_extern/area_archiv/ressourcen/res_10.htm", "", true},
        {clStrHelp + "//archiv.chm::/hlp_extern/area_archiv/ressourcen/res_10.htm#NEU", "archiv/hlp_extern/area_archiv/ressourcen/res_10.htm", "NEU", true},
        // Names from the topic table are found without case.
        {clStrHelp + "//ARCHIV.CHM::/HLP_EXTERN/area_archiv/ressourcen/RES_10.HTM", "archiv/hlp_extern/area_archiv/ressourcen/res_10.htm", "", true},
        // A help file without a page opens its index.
        {clStrHelp + "/Portwarden.chm", "Portwarden/index.htm", "", true},
        {clStrHelp + "//presentation.chm::/hlp_extern/fehlt.htm", "presentation/hlp_extern/fehlt.htm", "", false},
        // A page never leaves its help file's folder.
        {clStrHelp + "//archiv.chm::/../seite.htm", "archiv", "", false},
        {clStrHelp + "//archiv.chm::/hlp_extern/../../seite.htm", "archiv", "", false},
        // A plain page is itself.
        {clStrHelp + "/seite.htm", "seite.htm", "", true},
        {clStrHelp + "//", "", "", false},
    };
    for (const Row& clRow : aRows) {
        SCOPED_TRACE(clRow.clStrTopic.toStdString());
        const CHelpTopicPlace clPlace = clLocateHelpTopic(clRow.clStrTopic);
        EXPECT_EQ(clPlace.fFound, clRow.fFound);
        if (!clRow.clStrPath.isEmpty()) {
            EXPECT_EQ(clPlace.clUrl.toLocalFile(), QDir::cleanPath(clStrHelp + "/" + clRow.clStrPath));
        }
        EXPECT_EQ(clPlace.clUrl.fragment(), clRow.clStrAnchor);
    }
}

TEST(HelpTopicTest, AddressesAreTakenAsTheyAre)
{
    for (const char* pszTopic : {"http://localhost:8080/Vorlagen/a.htm#x", "HTTPS://example.org/", "file:///tmp/a.htm"}) {
        const CHelpTopicPlace clPlace = clLocateHelpTopic(QString::fromLatin1(pszTopic));
        EXPECT_TRUE(clPlace.fFound) << pszTopic;
        EXPECT_EQ(clPlace.clUrl, QUrl(QString::fromLatin1(pszTopic))) << pszTopic;
        EXPECT_TRUE(clPlace.clStrFolder.isEmpty()) << pszTopic;
    }
}
