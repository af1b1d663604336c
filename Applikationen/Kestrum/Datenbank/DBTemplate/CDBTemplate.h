// The record class of templates (table TEMPLATE): one row per template file
// in the template folder, from which documents are generated. It knows where
// its file lies and at which address the template server shows it, which
// file kinds are parsed as HTML, which documents use it, and it takes its
// file with it when it is deleted.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

#include <QStringList>

class CHTMLDocument;
class CKestrumPathHandler;

class CDBTemplate : public CDB {
public:
    explicit CDBTemplate(CDaoDatabase* pclDatabase);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // Deletes the file (a failure is shown to the user), then the row.
    void Delete() override;
    // The template folder with Source appended.
    QString cStrSourcePath() override;
    // The path handler of the record's application interface, else the process's.
    const CKestrumPathHandler& clGetPaths() const;
    // The template's address on the local template server.
    QString cStrSourceUrl() override;
    QString toString() override;
    using CDB::toString;
    bool CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate) override;
    int fHasFiles() override { return true; }
    // The template file, relative to the template folder.
    std::unique_ptr<CFileCollection> pcFCGetFileCollection() override;
    // Reparses every template of the set, naming each in the info line.
    void vUpdateAll() override;

    // Brings the current template's label rows in line with its file (the
    // parsed document of it, or null to load the file).
    void vReparseTemplate(CHTMLDocument* pclDocument);
    // An imported template conflicts with one of the same file name; when
    // the two files are byte for byte the same, the existing template stays
    // in place of the imported one.
    QString cStrGetConflictCriteria() override;
    void vDecideAbout(CDB* pclExisting) override;

    // The text after the last "." of Source; empty without one.
    QString cStrExtension() const;
    static bool fIsHtmlConformExtension(const QString& clStrExtension);
    bool fIsHtmlConform() const { return fIsHtmlConformExtension(cStrExtension()); }
    // The condition on CODING that selects the actions allowed in files of this kind.
    QString cStrCodingFilter() const;
    // A file name for a new template of the name that no template has yet
    // (".htm" without an extension).
    QString cStrNameToSource(const QString& clStrName, const char* pszExtension);

    // Before an editor saves a changed template (0: the current one): true
    // when it may be saved. Documents whose labels are bound to an action
    // could lose content, so the user is asked first, unless told not to be.
    bool bBoundVariableWarning(long lTemplateId);

    // Id, name and source of every row of the open set, first to last (each list may be null).
    void vReadAllTemplate(MyCArray<long, long>* pclIds, QStringList* pclNames, QStringList* pclSources);
    // The name of the template's group; empty when it has none.
    QString clGetTemplateGroupName();
    // Whether documents use the template; the text then lists them by presentation.
    bool fIsUsed(long lTemplateId, QString& clStrText);

    long m_lID = 0;
    QString m_clStrName;
    QString m_clStrDescription;
    long m_lTemplateGroupId = 0;
    QString m_clStrSource;
    long m_lLastWrite = 0;   // seconds since 1970 (UTC); only the template-folder equalisation writes it
};
