/*
 * Lists and describes presentation templates found in a folder and creates presentations, either
 * as an empty record or by importing a template archive, with progress written through a text
 * callback the caller supplies. One presentation record object serves the name check, both ways of
 * creating and the final update, so these calls share its open state and position. A caller picks
 * a free name, calls one of the two create methods and passes the returned id on to vComplete,
 * where 0 means that nothing was created. Exceptions of the template import end in a report and 0,
 * while those of the empty creation reach the caller.
 */
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CPresentationWizardRun.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/CKestrumNameAlphabet.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CQKArchive.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CApplikationProgressGuard.h"
#include "BasicTools/CGZipFile.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/CException.h"
#include "Platform/System/CProfile.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString s_clStrPleaseWait =
    QStringLiteral("\r\nDieser Vorgang kann einige Zeit in Anspruch nehmen.\r\nBitte haben Sie Geduld...\r\n");
// The description file's values are read into a buffer of this size.
constexpr int s_iDescriptionLimit = 2047;

} // namespace

CPresentationWizardRun::CPresentationWizardRun(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface)
    : m_pclApplicationInterface(pclApplicationInterface), m_clPresentation(pclDatabase)
{
    m_clPresentation.vInit(pclDatabase, pclApplicationInterface);
}

QString CPresentationWizardRun::cStrGetTemplateFolder()
{
    return CPathTools::cStrAppendPath(CDBRecordServices::pcGetKPH()->cStrGetHelpDirectory(),
                                      QStringLiteral("Praesentationsvorlagen"));
}

QStringList CPresentationWizardRun::clStrAryGetTemplateNames(const QString& clStrFolder)
{
    QStringList clStrAryNames;
    // Readable files only, so an archive that cannot be opened for lack of rights is not offered
    // as a template.
    const QFileInfoList clArchives =
        QDir(clStrFolder).entryInfoList({QStringLiteral("*.qkp")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    // Only the last extension is cut: "Messe.2024.qkp" becomes "Messe.2024", from which
    // cStrGetArchivePath and cStrReadDescription can build the file names again.
    for (const QFileInfo& clArchive : clArchives)
        clStrAryNames.append(clArchive.completeBaseName());
    // Sorted again without the extension, which can change the order: "A-B.qkp" stands before
    // "A.qkp" because "-" precedes the dot, but "A" stands before "A-B".
    clStrAryNames.sort(Qt::CaseInsensitive);
    return clStrAryNames;
}

QString CPresentationWizardRun::cStrGetArchivePath(const QString& clStrFolder, const QString& clStrTemplate)
{
    return CPathTools::cStrAppendPath(clStrFolder, clStrTemplate + QStringLiteral(".qkp"));
}

QString CPresentationWizardRun::cStrReadDescription(const QString& clStrFolder, const QString& clStrTemplate)
{
    const QString clStrFile = CPathTools::cStrAppendPath(clStrFolder, clStrTemplate + QStringLiteral(".inf"));
    // A missing file, section or key gives the fallback text, so the caller gets something to
    // show.
    QString clStrDescription = CProfile(clStrFile)
                                   .GetString(QStringLiteral("Index"), QStringLiteral("Beschreibung"),
                                              QStringLiteral("Keine Beschreibung vorhanden"))
                                   .left(s_iDescriptionLimit);
    // The written "\n" and the line break that replaces it are both two characters long, so the
    // text stays within the limit applied before.
    clStrDescription.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    return clStrDescription;
}

QString CPresentationWizardRun::cStrGetPreviewPage(const QString& clStrFolder, const QString& clStrTemplate)
{
    QString clStrSite = clStrTemplate;
    // The mapping works in place on a copy; the archive and description keep the plain template
    // name, only the site folder uses the mapped one.
    CKestrumNameAlphabet::vMap2InternetFilename(clStrSite);
    const QString clStrPage = QDir(clStrFolder).filePath(clStrSite + QStringLiteral("/default.htm"));
    return QFileInfo(clStrPage).isFile() ? clStrPage : QString();
}

QString CPresentationWizardRun::cStrCreatedAt(const QDateTime& clWhen)
{
    return QStringLiteral("Erstellt am %1").arg(clWhen.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
}

QString CPresentationWizardRun::cStrProposeName()
{
    return m_clPresentation.cStrGenerateUniqueName(QString(), QString());
}

bool CPresentationWizardRun::fIsNameFree(const QString& clStrName)
{
    // An empty name is refused without asking the database. The name travels as a query parameter,
    // so quotes in it cannot disturb the condition.
    return !clStrName.isEmpty()
        && m_clPresentation.IsEmptyResult(QStringLiteral("Name=?"), DBD_Presentation, {COleVariant(clStrName)});
}

long CPresentationWizardRun::lCreateEmpty(const QString& clStrName, const QString& clStrDescription,
                                          const FnProtocol& fnProtocol)
{
    // The folder name comes from the presentation name in two steps: first mapped to web file
    // characters, then made unique among the stored Destination values, since a free name does not
    // by itself mean a free folder.
    QString clStrDestination = clStrName;
    CKestrumNameAlphabet::vMap2InternetFilename(clStrDestination);
    clStrDestination = m_clPresentation.cStrGenerateUniqueField(clStrDestination, true, DBD_Presentation,
                                                                QStringLiteral("Destination"), QString());
    long lPublicationId = 0;
    QString clStrPublication;
    m_clPresentation.vGetDefaultPublication(lPublicationId, clStrPublication);

    if (!m_clPresentation.IsOpen())
        m_clPresentation.vOpen();
    m_clPresentation.AddNew();
    m_clPresentation.m_lPublicationId = lPublicationId;
    m_clPresentation.m_clStrName = clStrName;
    m_clPresentation.m_clStrDescription = clStrDescription;
    m_clPresentation.m_clStrDestination = clStrDestination;
    m_clPresentation.m_fFastMode = false;
    m_clPresentation.m_lRecordCountLimit = 0;
    m_clPresentation.m_lLimitationType = 0;
    m_clPresentation.Update();
    // After Update, DAO does not stand on the record just added. Without this move the folder
    // would be made for, and the id read from, another record.
    m_clPresentation.SetBookmark(m_clPresentation.GetLastModifiedBookmark());
    // Called for its effect of making the folder; the returned directory is not needed here.
    m_clPresentation.clGetUploadDirectory();
    vSendChangesUnlessInTransaction(m_pclApplicationInterface);
    fnProtocol(QStringLiteral("\r\n\r\nErstelle leere Präsentation...\r\n"));
    return m_clPresentation.m_lID;
}

long CPresentationWizardRun::lCreateFromTemplate(const QString& clStrName, const QString& clStrDescription,
                                                 const QString& clStrArchive, const FnProtocol& fnProtocol)
{
    fnProtocol(QStringLiteral("\r\n\r\nErstelle vorlagenbasierte Präsentation...\r\n"));
    // Declared outside the try block so that both handlers can leave the busy state before a
    // message box appears.
    CApplikationProgressGuard clBusy(&m_clPresentation);
    clBusy.vEnter();
    try {
        CGZipFile clFile(clStrArchive, CFile::modeRead);
        // Both values go into one arg call, which fills the places in a single pass: a "%2" inside
        // a template name stays as it is.
        fnProtocol(QStringLiteral("\r\nImportiere Vorlagenarchiv \"%1\".%2")
                       .arg(QFileInfo(clStrArchive).completeBaseName(), s_clStrPleaseWait));
        bool fInserted = false;
        {
            // The inner block ends the archive's life before the file it works on is closed.
            CQKArchive clArchive(&clFile, true);
            // Name and description are set between loading and inserting, so the presentation
            // enters the project under the chosen name and lFindPresentation can find it by that
            // name afterwards.
            if (m_clPresentation.fImport_LoadAndDecide(&clArchive)) {
                if (CDB* pclImported = clArchive.pcGetTableRecords(DBD_Presentation)) {
                    auto& clPresentations = static_cast<CDBPresentation&>(*pclImported);
                    // Only the first record from the first imported id on is renamed; records with
                    // lower ids are passed over.
                    if (clPresentations.FindFirst(QStringLiteral("ID >= %1").arg(clPresentations.m_lFirstImportedId))) {
                        clPresentations.Edit();
                        clPresentations.m_clStrName = clStrName;
                        clPresentations.m_clStrDescription = clStrDescription;
                        clPresentations.Update();
                    }
                }
                fnProtocol(QStringLiteral("\r\nValidiere importierte Archivdaten.%1").arg(s_clStrPleaseWait));
                fInserted = m_clPresentation.fImport_Insert(&clArchive, true);
            }
            clArchive.clGetArchive().Close();
        }
        clFile.Close();
        // Still false when loading declined or inserting did not succeed; both end with id 0.
        if (!fInserted)
            return 0;
        fnProtocol(QStringLiteral("\r\nAktualisiere Dokumente und Datensichten.%1").arg(s_clStrPleaseWait));
        // Inside the try block, so a failing update is also reported and gives 0, although the
        // imported records are already stored.
        vUpdateEverything();
    } catch (const CException& e) {
        clBusy.vLeaveAll();
        vReportFailure(e, fnProtocol);
        return 0;
    } catch (const std::exception& e) {
        clBusy.vLeaveAll();
        vReportFailure(CStdException(e), fnProtocol);
        return 0;
    }
    vSendChangesUnlessInTransaction(m_pclApplicationInterface);
    return lFindPresentation(clStrName);
}

void CPresentationWizardRun::vComplete(bool fFromTemplate, long lPresentationId, const FnProtocol& fnProtocol,
                                       QObject* pclParent)
{
    // Runs before the test for 0, so that records left by a failed import are brought up to date
    // and announced too.
    vUpdateEverything();
    vSendChangesUnlessInTransaction(m_pclApplicationInterface);
    // A failed creation has said so already; it does not end in a success message.
    if (lPresentationId == 0)
        return;
    fnProtocol(QStringLiteral("\r\n\r\nPräsentation erstellt.\r\n"));
    if (!fFromTemplate) {
        fnProtocol(QStringLiteral("\r\nÜber das Präsentations-Kontextmenü können Sie der neuen\r\n"));
        fnProtocol(QStringLiteral("Präsentation Dokumente hinzufügen.\r\n"));
        return;
    }
    fnProtocol(QStringLiteral("\r\nÜber Präsentation-Vorschau erhalten Sie eine Vorschau\r\nder neuen Präsentation.\r\n"));
    // The question is asked only when the check finds data views to map; otherwise the run ends
    // without a dialog.
    if (!m_clPresentation.CheckDataviewMapping(int(lPresentationId), 0, 0, 0))
        return;
    const QString clStrQuestion = QStringLiteral(
        "Die erzeugte Präsentation basiert auf ein oder mehreren Datensicht(en) mit Demodaten.\n\r\n\r"
        "Wenn Sie bereits eigene Daten in Form von Datensichten eingerichtet haben,\n\r"
        "können Sie jetzt die Demodaten durch diese Daten ersetzen.\n\r"
        "Wollen Sie diese Ersetzung jetzt durchführen?\n\r\n\r"
        "(Hinweis: Sie können später jederzeit die Datenbasis einer Präsentation\n\r"
        " über die Kontextfunktion \"Datenbasis ändern\" anpassen)");
    if (CInteraction::instance().iMessageBox(clStrQuestion, MB_YESNO | MB_ICONQUESTION, QStringLiteral("Datenbasis ändern"))
        == IDYES)
        m_clPresentation.DoDataviewMapping(int(lPresentationId), 0, 0, 0, pclParent);
}

void CPresentationWizardRun::vReportFailure(const CException& clCause, const FnProtocol& fnProtocol)
{
    // The message box gets the cause wrapped in a general error, while the protocol gets the text
    // of the cause itself, cut to 1024 characters.
    CKestrumException clError(QStringLiteral("Fehler beim Erzeugen der Präsentation"), clCause);
    if (m_pclApplicationInterface)
        m_pclApplicationInterface->vCompleteDaoException(clError);
    clError.ReportError(MB_OK);
    fnProtocol(QStringLiteral("Fehler beim Erzeugen der Präsentation:\r\n%1").arg(clCause.cStrGetErrorMessage().left(1024)));
    // Sent after a failure as well, because records inserted before it remain.
    vSendChangesUnlessInTransaction(m_pclApplicationInterface);
}

long CPresentationWizardRun::lFindPresentation(const QString& clStrName)
{
    // A separate record object keeps m_clPresentation's query and position untouched.
    CDBPresentation clFound(m_clPresentation.m_pDatabase);
    clFound.vInit(m_clPresentation.m_pDatabase, m_pclApplicationInterface);
    clFound.vOpen(QStringLiteral("SELECT * FROM PRESENTATION WHERE Name=%1").arg(cStrSqlTextLiteral(clStrName)));
    return clFound.IsEOF() ? 0 : clFound.m_lID;
}

void CPresentationWizardRun::vUpdateEverything()
{
    m_clPresentation.vUpdateInvalideRecords();
    CDBRecordServices::pcGetBOD()->vEnsureUptodate();
}
