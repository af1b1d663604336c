// Builds a presentation template for the presentation wizard from a folder
// of template pages: a project of its own in a temporary installation gets
// the link action "Dokumentverweis", one template per page (in the template
// group "Allgemein") and one document on each (in the document group
// "Allgemein"), named like the page, "Startseite.htm" giving the start page
// "default.htm". A page links a document by a label bound to the link action
// and named like the document. The pages are generated, the presentation is
// exported with our own archive export as <name>.qkp, and the generated site
// is kept as the template's preview beside the description <name>.inf.
//
//   Vorlagenbau <pages folder> <target folder> <template name>
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CKestrumNameAlphabet.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPresentation.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Hilfe/Praesentationsvorlagen/CDocumentLinkAction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/System/CException.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

void vFail(const QString& clStrWhy)
{
    std::fprintf(stderr, "Vorlagenbau: %s\n", qPrintable(clStrWhy));
    std::exit(1);
}

void vCopyFile(const QString& clStrFrom, const QString& clStrTo)
{
    QDir().mkpath(QFileInfo(clStrTo).path());
    QFile::remove(clStrTo);
    if (!QFile::copy(clStrFrom, clStrTo))
        vFail(QStringLiteral("%1 kann nicht nach %2 kopiert werden").arg(clStrFrom, clStrTo));
}

void vCopyTree(const QString& clStrFrom, const QString& clStrTo)
{
    QDir(clStrTo).removeRecursively();
    QDirIterator clFiles(clStrFrom, QDir::Files, QDirIterator::Subdirectories);
    while (clFiles.hasNext()) {
        const QString clStrFile = clFiles.next();
        vCopyFile(clStrFile, QDir(clStrTo).filePath(QDir(clStrFrom).relativeFilePath(clStrFile)));
    }
}

// The template of the page, parsed; the set stands on it.
void vAddTemplate(CDBTemplate& clTemplate, const QString& clStrPage)
{
    const QString clStrName = QFileInfo(clStrPage).completeBaseName();
    const QString clStrSource = QFileInfo(clStrPage).fileName();
    vCopyFile(clStrPage, QDir(CDB::pcGetKPH()->cStrGetTemplateDirectory()).filePath(clStrSource));
    // In the group a new template gets when there is none, which travels
    // with the templates in the archive.
    const long lGroupId = clTemplate.lGetGeneralGroupId(DBD_TemplateGroup);
    clTemplate.AddNew();
    clTemplate.m_lTemplateGroupId = lGroupId;
    clTemplate.m_clStrName = clStrName;
    clTemplate.m_clStrSource = clStrSource;
    clTemplate.Update();
    clTemplate.SetBookmark(clTemplate.GetLastModifiedBookmark());
    clTemplate.vReparseTemplate(nullptr);
}

// The page's document on the template, with the template's extension and its labels.
void vAddDocument(CDBDocument& clDocument, long lPresentationId, CDBTemplate& clTemplate)
{
    const bool fStart = clTemplate.m_clStrName == QStringLiteral("Startseite");
    const QString clStrSource = fStart ? QStringLiteral("default.htm") : clTemplate.m_clStrSource.toLower();
    clDocument.lAddDocument(lPresentationId, clTemplate.m_lID, clTemplate.m_clStrName, clStrSource);
    clDocument.Edit();
    clDocument.m_clStrExtension = clTemplate.cStrExtension();
    clDocument.m_fIsStartdocument = fStart;
    clDocument.Update();
    clDocument.vCreateVariables(clTemplate);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir clWork;
    // The project is made in an installation of its own, never the user's.
    qputenv("BORVANE_INSTALL_ROOT", QFile::encodeName(clWork.filePath(QStringLiteral("Installation"))));
    qputenv("BORVANE_REGISTRY_DIR", QFile::encodeName(clWork.filePath(QStringLiteral("Registry"))));
    qputenv("HOME", QFile::encodeName(clWork.filePath(QStringLiteral("Home"))));
    QCoreApplication clApp(argc, argv);
    const QStringList clArguments = clApp.arguments();
    if (clArguments.size() != 4)
        vFail(QStringLiteral("Aufruf: Vorlagenbau <Seitenordner> <Zielordner> <Vorlagenname>"));
    const QDir clPages(clArguments[1]);
    const QDir clTarget(clArguments[2]);
    const QString clStrTemplateName = clArguments[3];
    QDir().mkpath(clTarget.path());
    CScriptedInteraction clInteraction;

    try {
        CDaoWorkspace clWorkspace;
        CDaoDatabase clDatabase(&clWorkspace);
        CProjectDatabase::vOpen(clDatabase, CDB::pcGetKPH()->cStrGetDatabaseFile());
        CDB::pcGetBOD()->vInit(&clDatabase, nullptr);

        QString clStrDestination = clStrTemplateName;
        CKestrumNameAlphabet::vMap2InternetFilename(clStrDestination);
        CDBPresentation clPresentation(&clDatabase);
        clPresentation.vInit(&clDatabase, nullptr);
        const long lPresentationId = clPresentation.lAddPresentation(clStrTemplateName, clStrDestination);

        // Before the pages are parsed: their labels name it as their default action.
        CDocumentLinkAction clLinks(clDatabase);
        CDBTemplate clTemplate(&clDatabase);
        clTemplate.vInit(&clDatabase, nullptr);
        clTemplate.vOpen();
        CDBDocument clDocument(&clDatabase);
        clDocument.vInit(&clDatabase, nullptr);
        clDocument.vOpen();
        const QFileInfoList clPageFiles = clPages.entryInfoList({QStringLiteral("*.htm")}, QDir::Files, QDir::Name);
        if (clPageFiles.isEmpty())
            vFail(QStringLiteral("%1 enthält keine Vorlagenseiten").arg(clPages.path()));
        for (const QFileInfo& clPage : clPageFiles) {
            vAddTemplate(clTemplate, clPage.filePath());
            vAddDocument(clDocument, lPresentationId, clTemplate);
        }
        clTemplate.Close();
        clDocument.Close();
        clLinks.vPointLabels(lPresentationId);
        clDocument.vOpen(QStringLiteral("SELECT * FROM DOCUMENT WHERE PresentationId = %1").arg(lPresentationId));
        clDocument.vBuildOnDemand();

        clPresentation.vOpen(QStringLiteral("SELECT * FROM PRESENTATION WHERE ID = %1").arg(lPresentationId));
        clPresentation.vExport(clTarget.filePath(clStrTemplateName + QStringLiteral(".qkp")), nullptr);
        const QString clStrSite = clPresentation.clGetUploadDirectory();
        clPresentation.Close();
        clDocument.Close();
        CDB::pcGetBOD()->vInit(nullptr, nullptr);
        CDB::vExitModule();
        clDatabase.Close();
        if (QFileInfo(QDir(clStrSite).filePath(QStringLiteral("default.htm"))).isFile())
            vCopyTree(clStrSite, clTarget.filePath(clStrDestination));
    } catch (const CException& e) {
        vFail(e.cStrGetErrorMessage());
    }
    if (!clInteraction.m_aclReports.isEmpty())
        vFail(clInteraction.m_aclReports.first().clStrText);
    vCopyFile(clPages.filePath(clStrTemplateName + QStringLiteral(".inf")),
              clTarget.filePath(clStrTemplateName + QStringLiteral(".inf")));
    return 0;
}
