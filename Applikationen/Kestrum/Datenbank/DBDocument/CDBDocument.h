// The record class of documents (table DOCUMENT): one page of a presentation,
// generated from a template into the presentation's output folder under the
// file name in Source. It keeps that name legal, unique within the
// presentation and clear of the names web servers serve as a folder's
// default page, keeps the one start document of a presentation, and knows
// where the page lies, at which address the preview shows it and what refers
// to it.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CObjectUsage.h"

#include <QStringList>

class CDBDocument : public CDB, public CObjectUsage {
public:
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
    // Appends a document and answers its id.
    long lAddDocument(long lPresentationId, long lTemplateId, const QString& clStrName, const QString& clStrSource);
    void vReadAllDokumenteFromPresentation(long lPresentationId, MyCArray<long, long>* pclIds, QStringList* pclNames,
                                           QStringList* pclSources, MyCArray<long, long>* pclTemplateIds);
    bool fIsHtmlConform();
    // Registers the current page's request path as pending.
    void vEnsureUptodate();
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
