// A resource whose file name is taken in the importing project arrives under
// the next free name with the real record classes of resources, templates
// and their links: the imported template's file links the new name, the
// import completes, and its report names the renamed resource.
#include "../DB/ImportFixture.h"
#include "../DBTemplate/NeighbourTable.h"

#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Applikationen/Kestrum/Datenbank/DBTResource/CDBTResource.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariable.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class CDBResourceImportTest : public ImportFixture {
protected:
    QByteArray baTargetFile(const QString& clStrFolder, const QString& clStrName) const
    {
        QFile clFile(clStrFolder + u'/' + clStrName);
        return clFile.open(QIODevice::ReadOnly) ? clFile.readAll() : QByteArray("<fehlt>");
    }
    QString targetSource(const char* pszTable, const char* pszName)
    {
        CDaoRecordset clSet(&m_clTarget);
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Source FROM %1 WHERE Name = '%2'").arg(QLatin1String(pszTable), QLatin1String(pszName)));
        return clSet.IsEOF() ? QStringLiteral("<fehlt>") : clSet.GetFieldValue(0).cStrGetText();
    }

    const CDBRecordClassRegistration<CDBResource> m_clRealResources{DBD_Resource};
    const CDBRecordClassRegistration<CDBTemplate> m_clTemplates{DBD_Template};
    const CDBRecordClassRegistration<CDBTResource> m_clTemplateLinks{DBD_TResource};
    // The reparse after the import reads the labels' table as the project has it.
    const CDBRecordClassRegistration<CDBVariable> m_clLabels{DBD_Variable};
};

} // namespace

TEST_F(CDBResourceImportTest, AResourceThatMustTakeANewNameIsLinkedByItInTheImportedTemplate)
{
    const long lLogo = lAdd(DBD_Resource, {{"Name", "Logo"}, {"Source", "logo.gif"}, {"Type", 1}});
    const long lTemplate = lAdd(DBD_Template, {{"Name", "Seite"}, {"Source", "seite.htm"}, {"TemplateGroupId", 1}});
    lAdd(DBD_TResource, {{"ResourceId", lLogo}, {"TemplateId", lTemplate}});
    vWriteInto(sourceResources(), QStringLiteral("logo.gif"), "bild");
    vWriteInto(m_clSourcePaths.cStrGetTemplateDirectory(), QStringLiteral("seite.htm"),
               "<html><body><img src='../Ressourcen/logo.gif'></body></html>");
    // The reparse after the import reads the actions as their record class declares them.
    CNeighbourTable clActions(&m_clTarget, "CODING",
                              {{"Name", dbText, 50}, {"CodingGroupId", dbLong, 4}, {"DependsOnActionLabelAttributes", dbBoolean, 1}});
    ASSERT_TRUE(clActions.fCheckAndOrCreateTable());
    // A stray file of that name lies in the importing project's resource folder.
    vWriteInto(targetResources(), QStringLiteral("logo.gif"), "fremd");

    QString clStrArchive;
    vWithSourceFolders([&] { clStrArchive = exportTables({DBD_Template, DBD_Resource, DBD_TResource}); });
    ASSERT_TRUE(importIntoTarget(clStrArchive, false)) << errors().join(u'\n').toStdString();

    const QString clStrNewName = targetSource("RESOURCE", "Logo");
    ASSERT_NE(clStrNewName, QStringLiteral("logo.gif"));
    EXPECT_EQ(baTargetFile(targetResources(), clStrNewName), "bild");
    EXPECT_EQ(baTargetFile(targetResources(), QStringLiteral("logo.gif")), "fremd");
    EXPECT_EQ(targetSource("TEMPLATE", "Seite"), QStringLiteral("seite.htm"));
    const QByteArray baTemplate = baTargetFile(m_clTargetPaths.cStrGetTemplateDirectory(), QStringLiteral("seite.htm"));
    EXPECT_TRUE(baTemplate.contains(clStrNewName.toUtf8())) << baTemplate.toStdString();
    EXPECT_FALSE(baTemplate.contains("logo.gif")) << baTemplate.toStdString();
    ASSERT_EQ(m_clUser.m_aclStrImportReports.size(), 1);
    EXPECT_TRUE(m_clUser.m_aclStrImportReports[0].contains(
        QStringLiteral("<!-- Ressourcen -->\r\n\r\nDie importierte Ressource \"Logo\"")))
        << m_clUser.m_aclStrImportReports[0].toStdString();
    EXPECT_TRUE(m_clUser.m_aclStrImportReports[0].contains(
        QStringLiteral("erhält den Dateinamen \"%1\", da im Ressourcenverzeichnis bereits eine Datei \"logo.gif\" liegt.").arg(clStrNewName)))
        << m_clUser.m_aclStrImportReports[0].toStdString();
}
