// A resource that a document's page links only through the text of an
// action-label parameter travels with the document: the export of the
// document carries it with its file, and an import into another project
// brings both; a resource the text does not link stays behind.
#include "../DB/ImportFixture.h"

#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class ParameterTextResourcesTest : public ImportFixture {
protected:
    const CDBRecordClassRegistration<CDBResource> m_clRealResources{DBD_Resource};
};

} // namespace

TEST_F(ParameterTextResourcesTest, APictureOnlyAParameterTextLinksTravelsWithTheDocument)
{
    lAdd(DBD_Resource, {{"Name", "Ofen"}, {"Source", "ofen.png"}, {"Type", 1}});
    lAdd(DBD_Resource, {{"Name", "Herd"}, {"Source", "herd.gif"}, {"Type", 1}});
    lAdd(DBD_Resource, {{"Name", "Frei"}, {"Source", "frei.png"}, {"Type", 1}});
    for (const char* pszFile : {"ofen.png", "herd.gif", "frei.png"})
        vWriteInto(sourceResources(), QString::fromLatin1(pszFile), pszFile);
    const long lDocument = lAdd(DBD_Document, {{"Name", "Start"}, {"Source", "start.htm"}});
    const long lLabel = lAdd(DBD_Variable, {{"Name", "Text"}, {"DocumentId", lDocument}});
    // Typed as source in the tag linker's editor, and as a template writes it.
    lAdd(DBD_VariableParameter, {{"VariableId", lLabel}, {"DocumentId", lDocument}, {"Value", "<p>Unser\r\n<img src=\"ofen.png\"></p>"}});
    lAdd(DBD_VariableParameter, {{"VariableId", lLabel}, {"DocumentId", lDocument}, {"Value", "<img src='../Ressourcen/herd.gif'>"}});
    // A parameter that chooses something else holds no text at all.
    lAdd(DBD_VariableParameter, {{"VariableId", lLabel}, {"DocumentId", lDocument}});
    // Links elsewhere on the server or on the web take nothing along.
    lAdd(DBD_VariableParameter, {{"VariableId", lLabel}, {"DocumentId", lDocument},
                                 {"Value", "<img src=\"bilder/frei.png\"><img src=\"http://example.org/frei.png\"> frei.png"}});
    const QString clStrArchive = path(QStringLiteral("Start.qkd"));
    vWithSourceFolders([&] { pclOpen(DBD_Document)->vExport(clStrArchive, nullptr); });

    ASSERT_TRUE(importIntoTarget(clStrArchive)) << errors().join(u'\n').toStdString();
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM RESOURCE ORDER BY Name"), &m_clTarget), QStringList({"Herd", "Ofen"}));
    QFile clPicture(targetResources() + QStringLiteral("/ofen.png"));
    ASSERT_TRUE(clPicture.open(QIODevice::ReadOnly));
    EXPECT_EQ(clPicture.readAll(), "ofen.png");
    EXPECT_FALSE(QFile::exists(targetResources() + QStringLiteral("/frei.png")));
}

// In a project where the picture's file name is taken, the imported text
// links the name the picture arrives under, not the other file.
TEST_F(ParameterTextResourcesTest, AParameterTextLinksTheNewNameOfAPictureThatMustBeRenamed)
{
    lAdd(DBD_Resource, {{"Name", "Ofen"}, {"Source", "ofen.png"}, {"Type", 1}});
    vWriteInto(sourceResources(), QStringLiteral("ofen.png"), "ofen");
    vWriteInto(targetResources(), QStringLiteral("ofen.png"), "fremd");
    const long lDocument = lAdd(DBD_Document, {{"Name", "Start"}, {"Source", "start.htm"}});
    const long lLabel = lAdd(DBD_Variable, {{"Name", "Text"}, {"DocumentId", lDocument}});
    lAdd(DBD_VariableParameter, {{"VariableId", lLabel}, {"DocumentId", lDocument}, {"Value", "<p><img src=\"ofen.png\"> Ofen</p>"}});
    const QString clStrArchive = path(QStringLiteral("Start.qkd"));
    vWithSourceFolders([&] { pclOpen(DBD_Document)->vExport(clStrArchive, nullptr); });

    ASSERT_TRUE(importIntoTarget(clStrArchive)) << errors().join(u'\n').toStdString();
    const QString clStrSource = clNames(QStringLiteral("SELECT Source AS Name FROM RESOURCE"), &m_clTarget).value(0);
    EXPECT_NE(clStrSource, QStringLiteral("ofen.png"));
    EXPECT_FALSE(clStrSource.isEmpty());
    EXPECT_EQ(clNames(QStringLiteral("SELECT [Value] AS Name FROM VARIABLEPARAMETER"), &m_clTarget),
              QStringList({QStringLiteral("<p><img src=\"%1\"> Ofen</p>").arg(clStrSource)}));
}
