// The links a text of the text-edit sheet's design page comes back with:
// links to registered resources relative to the resource folder, whatever
// form of "file" address they had; every other link, the action code and
// every other byte as they were.
#include "Applikationen/Kestrum/Datenbank/DBTemplate/FragmentResourceLinks.h"

#include "NeighbourTable.h"
#include "TemplateFolderFixture.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class FragmentLinks : public TemplateFolderFixture {
protected:
    void SetUp() override
    {
        TemplateFolderFixture::SetUp();
        // The project in a folder whose path holds a blank and an umlaut.
        for (const char* pszFolder : {"Vorlagen", "Ressourcen"})
            ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Mein Projekt/Grüße/") + QLatin1String(pszFolder))));
        m_clPaths.vSetTemplateDirectory(path(QStringLiteral("Mein Projekt/Grüße/Vorlagen")));
        m_clPaths.vSetResourceDirectory(path(QStringLiteral("Mein Projekt/Grüße/Ressourcen")));
        CNeighbourTable clResources(&m_clDatabase, "RESOURCE", {{"Name", dbText, 50}, {"Type", dbLong, 4}, {"Source", dbText, 50}});
        ASSERT_TRUE(clResources.fCheckAndOrCreateTable());
        m_clDatabase.Execute(QStringLiteral("INSERT INTO RESOURCE (Name, Type, Source) VALUES (\"Logo\", 1, \"logo.gif\")"));
        for (const char* pszFile : {"logo.gif", "frei.gif"}) {
            QFile clFile(m_clPaths.cStrGetResourceDirectory() + u'/' + QLatin1String(pszFile));
            ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
        }
    }
};

} // namespace

TEST_F(FragmentLinks, OnlyLinksToRegisteredResourcesOutsideActionCodeBecomeRelative)
{
    const QByteArray baFolder = m_clPaths.cStrGetResourceDirectory().toUtf8();
    const QByteArray baLogo = "<img src=\"FILE://" + baFolder + "/logo.gif\" alt=\"Gr\xC3\xBC\xC3\x9F" "e &auml;\">";
    const QByteArray baRelative = "<img src='../Ressourcen/logo.gif' alt=\"Gr\xC3\xBC\xC3\x9F" "e &auml;\">";
    const struct {
        const char* pszCase;
        QByteArray baText;
        QByteArray baLinked;
    } aclCases[] = {
        {"picture of the image dialog", "<p>\r\n" + baLogo + "\r\n</p>", "<p>\r\n" + baRelative + "\r\n</p>"},
        {"copied picture, escaped", "<img src=\"" + QUrl::fromLocalFile(QString::fromUtf8(baFolder + "/logo.gif")).toEncoded() + "\">",
         "<img src='../Ressourcen/logo.gif'>"},
        {"already relative", "<img src=\"../Ressourcen/logo.gif\">", "<img src=\"../Ressourcen/logo.gif\">"},
        {"file that is no resource", "<img src=\"FILE://" + baFolder + "/frei.gif\">", "<img src=\"FILE://" + baFolder + "/frei.gif\">"},
        {"resource's name outside the project", "<img src=\"FILE:///anderswo/logo.gif\">", "<img src=\"FILE:///anderswo/logo.gif\">"},
        {"action code around, the last one open", "<**=a**><**=\"<b>\"**>" + baLogo + "<**=b", "<**=a**><**=\"<b>\"**>" + baRelative + "<**=b"},
        {"link made by action code", "<img src=\"<**=Pfad**>/logo.gif\">" + baLogo, "<img src=\"<**=Pfad**>/logo.gif\">" + baRelative},
        {"action code between attributes: the text does not parse", "<img <**=x**> " + baLogo.mid(5),
         "<img <**=x**> " + baLogo.mid(5)},
    };
    for (const auto& c : aclCases)
        EXPECT_EQ(baLinkFragmentResources(c.baText, &m_clDatabase, m_clPaths).toStdString(), c.baLinked.toStdString()) << c.pszCase;
}
