// The record class of documents (table DOCUMENT): one page of a presentation,
// generated from a template into the presentation's output folder under the
// file name in Source. It keeps that name legal, unique within the
// presentation and clear of the names web servers serve as a folder's
// default page, keeps the one start document of a presentation, and knows
// where the page lies, at which address the preview shows it and what refers
// to it.
#pragma once

#include "Applikationen/Kestrum/Datenbank/BOD/CBuildOnDemand.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CObjectUsage.h"

#include <QHash>
#include <QStringList>

class CDBCoding;
class CDBCodingParameter;
class COleVariant;
class CPageGenerationCache;
class CPageLabelValues;
class CDBPresentation;
class CDBTemplate;
class CDBVariable;
class CDBVariableParameter;
class CGenerationRunReports;
class CHTMLDocument;
class CHTMLObject;
class CRunProgress;

class CDBDocument : public CDB, public CObjectUsage, public CBuildOnDemand {
public:
    // What becomes of action labels bound to the placeholder action "(Keine)".
    enum NAVMODE {
        NAVMODE_Page = 0,           // evaluated like every other action
        NAVMODE_KeepUnbound = 1,    // the action tag stays as it is (template from document)
        NAVMODE_RemoveUnbound = 2,  // the action tag goes (template from document)
    };

    explicit CDBDocument(CDaoDatabase* pclDatabase);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // The row first, then the page file.
    void Delete() override;
    // The labels of the listed documents go with them.
    void vProDelete(MyCArray<long, long>* pclIds) override;
    // Every page of the set is registered as pending.
    void vUpdateAll() override;
    // The output folder of the presentation with Source; empty when either
    // cannot be had or Source is no plain file name.
    QString cStrSourcePath() override;
    QString cStrSourceUrl() override;
    QString toString() override;
    using CDB::toString;
    void vGetRecordInfo(CVarDatumArray* pclInfo) override;
    bool CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate) override;
    QString cStrGetConflictCriteria() override;
    // Name and file name of an imported document are numbered on until free.
    void vDecideAbout(CDB* pclExisting) override;
    // Imported documents without their presentation are given one; an
    // imported start document takes the default publication's file name.
    void vModifyImportedRecords(CQKArchive& clArchive) override;
    std::unique_ptr<CMenu> GetContextMenu(bool fProbe) override;
    void DoContextMenuFunction(int iCommand, QObject* pclParent) override;

    // ---- Records.
    // The new-document dialog for the presentation; always 1.
    long lNew(long lPresentationId);
    using CDB::lNew;
    // Appends a document in the default document group and answers its id.
    long lAddDocument(long lPresentationId, long lTemplateId, const QString& clStrName, const QString& clStrSource);
    void vReadAllDokumenteFromPresentation(long lPresentationId, MyCArray<long, long>* pclIds, QStringList* pclNames,
                                           QStringList* pclSources, MyCArray<long, long>* pclTemplateIds);
    bool fIsHtmlConform();
    // A copy of the current document named clStrName in the presentation,
    // with its action labels and their values, all or nothing; the copy's
    // file name is made free among the presentation's documents. The copy's
    // id; it and its dependents are marked for regeneration.
    long lDuplicate(long lTargetPresentationId, const QString& clStrName);
    // What becomes of the current document once a template was generated from it.
    enum class ETemplateSourceFate { Keep, Delete, Rebuild };
    // A new template named clStrName in the template group of that name
    // (made when there is none) from the current document's page, linked to
    // every resource the page uses, all or nothing. Unbound action labels
    // stay labels in NAVMODE_KeepUnbound (the template's declarations are
    // read from its file) and go in NAVMODE_RemoveUnbound. The new
    // template's id; 0 when the page could not be generated (reported),
    // which leaves everything as it was.
    long lGenerateTemplate(const QString& clStrName, const QString& clStrGroup, NAVMODE eMode, ETemplateSourceFate eFate);
    // Regenerates the current page when the build-on-demand service holds it as pending.
    void vEnsureUptodate();

    // ---- Page generation.
    // Generates every document of the open set, naming each in the info line.
    void vBuildOnDemand() override;
    // Creates the current document's action labels from the template's declarations.
    void vCreateVariables(CDBTemplate& clTemplate);
    // Generates the current document's page into the target (empty: the
    // presentation's output folder under Source). False when an error was
    // reported, the template file could not be read included.
    bool fGenerateDocument(const QString& clStrTarget, NAVMODE eMode);
    // On a worker thread of a parallel run: generates the current page with
    // the worker's cache, collecting the label caches instead of writing
    // them. False when the page is the main thread's to generate (it failed,
    // or wanted what a worker may not do); nothing was then written.
    bool fGenerateOnWorker(CPageGenerationCache& clCache, QHash<long, QString>& clLabelCaches);
    // Prepares the page's script host and replaces every action tag of the page.
    void ReplaceAllVariable(NAVMODE eMode, CDBPresentation& clPresentation, CHTMLDocument& clPage, CDBVariable& clLabels,
                            CDBTemplate& clTemplate);
    // Replaces one action tag by its label's output (cached or evaluated) and
    // places the other buffers of that output on the page.
    // The labels are found by their case-folded names.
    void ReplaceVariable(NAVMODE eMode, CDBPresentation& clPresentation, CHTMLDocument& clPage, CHTMLObject& clTag,
                         CDBVariable& clLabels, const QHash<QString, COleVariant>& clLabelBookmarks, CPageLabelValues& clPageValues,
                         CDBTemplate& clTemplate);
    // Adds code to an event attribute of the BODY element.
    static void vAddBodyHandler(CHTMLObject* pclBody, const QString& clStrCode, const QString& clStrAttribute);

    // ---- Action scripts.
    // Replaces the parameter references of the body (changed in place), then
    // fills the ACTION object's buffers: the body itself, or what its script writes.
    void DoTheVariableCoding(CDBPresentation* pclPresentation, CDBCoding* pclCoding, CDBCodingParameter* pclCodingParameter,
                             CDBVariable* pclVariable, CDBVariableParameter* pclVariableParameter, QString* pclStrBody, CHTMLObject& clTag);
    // Turns the body into one VBScript program and runs it in the page's script host.
    void EvaluateScript(QString* pclStrBody, CDBPresentation* pclPresentation);
    // The program text the body becomes (literal text as ACTION.Write statements).
    static QString cStrBodyToVBScript(const QString& clStrBody);
    // The output statement for a literal text.
    static QString cStrHTML2VBScript(const QString& clStrText);

    // ---- Action parameters.
    // Writes the value of the reference (the text between the markers) to the out text.
    void EvaluateParameter(CDBPresentation* pclPresentation, CDBVariable* pclVariable, CDBVariableParameter* pclVariableParameter,
                           CDBCodingParameter* pclCodingParameter, const QString& clStrReference, QString* pclStrOut, CHTMLObject& clTag);
    // The text of the current value row, escaped as the flags ask.
    QString cStrParameterValue(CDBVariableParameter* pclVariableParameter, bool fHtml, bool fJScript, bool fVBScript);
    // The text of the column at the end of the path ("TemplateId.Name") of the table's record.
    QString cStrParameterDetail(const QString& clStrTable, const QString& clStrPath, long lId);
    static void vEncodeToHTML(QString& clStrText);
    static void vDecodeFromHTML(QString& clStrText);
    // "a->b#c" (or "a.b#c") into a, b and c; each out text may be null.
    static void vParseFullDocument(const QString& clStrReference, QString* pclStrPart1, QString* pclStrPart2, QString* pclStrPart3);
    // Data views and action-parameter values of other documents' labels
    // that refer to the document; the text (when given) lists them.
    bool fIsUsed(long lDocumentId, QString* pclStrText) override;
    // Appends the distinct values of the query's first column with their
    // counts to the list; false when the query has no row.
    bool fAddTableNamesWithCount(const QString& clStrSql, QString* pclStrList);
    // Whether something other than the document's own labels refers to it.
    bool fIsReferred();

    // ---- File names and the start document.
    // A file name for the base name that is neither reserved nor another
    // document's of the presentation (the document of the id left out).
    QString clStrGetUniqueFilenameForDokumentName(const QString* pclStrDocumentName, long lPresentationId, const QString* pclStrExtension,
                                                  const QStringList* pclReserved, long lLeaveOut);
    // A new document (no current record) or a new name for the current one,
    // its file name settled with the user; false when nothing was saved.
    bool fCheckAndSaveValidDocumentNameAndSource(const QString* pclStrName, QObject* pclParent, long lPresentationId,
                                                 CDB* pclTemplate, long lTemplateId);
    // The page under a new file name (made unique); the final name comes back.
    void vRenameSource(QString& clStrNewName);
    void vSetStartDocument();
    void vClrStartDocument();
    void vToggleStartDocument();
    // The mapped name with the extension, the stem cut to fit.
    static QString cStrPlainFileName(const QString& clStrName, const QString& clStrExtension);

    // Set while a page is generated once the client database is on it.
    bool m_fClientDbOnPage = false;

    long m_lID = 0;
    long m_lPresentationId = 0;
    long m_lTemplateId = 0;
    long m_lDocumentGroupId = 0;
    QString m_clStrName;
    QString m_clStrSource;
    QString m_clStrTitle;
    QString m_clStrDescription;
    QString m_clStrKeywords;
    QString m_clStrLanguage;
    QString m_clStrAuthor;
    bool m_fIsStartdocument = false;
    QString m_clStrExtension;

private:
    // What the pages of the current generation run share; null outside a run.
    CPageGenerationCache* m_pclGenerationCache = nullptr;
    // On a worker thread: where the label caches of the page go, by label id.
    QHash<long, QString>* m_pclDeferredLabelCaches = nullptr;
    // In a run over many documents: where failures that repeat from page to page are kept.
    CGenerationRunReports* m_pclRunReports = nullptr;

    // Names the current row in the info line as the page of a run.
    void vShowInRun();
    // The current row's page in a run over the set, named in the info line.
    void vGenerateInRun();
    // Generates the rows of the set on worker threads where there are
    // enough of them, and on this one whatever the workers gave back;
    // cancelled between pages through the progress.
    void vGenerateInParallel(CRunProgress& clProgress);

    // "/" + the presentation's Destination + "/" + Source.
    QString cStrRequestPath();
    // The Destination of the document's presentation; empty without one.
    QString cStrDestination();
    // The file name the default publication of the presentation gives its start document.
    QString cStrStartDocumentName();
    // The labels that refer to this page (and, for a start document, those
    // that name the start document) are marked for regeneration.
    void vInvalidateReferringLabels();
    void vExportDocuments(QObject* pclParent);
    void vImportDocuments(QObject* pclParent);
    void vRefresh();
};
