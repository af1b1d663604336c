// The record class of templates (table TEMPLATE): one row per template file
// in the template folder, from which documents are generated. It knows where
// its file lies and at which address the template server shows it, which
// file kinds are parsed as HTML, which documents use it, and it takes its
// file with it when it is deleted.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBArchiv/CUnusedObjects.h"

#include <QStringList>

class CHTMLDocument;
class CKestrumPathHandler;

class CDBTemplate : public CDB, public CUnusedObjects {
public:
    explicit CDBTemplate(CDaoDatabase* pclDatabase);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // Deletes the row, then the file (a failure is shown to the user).
    void Delete() override;
    // The template folder with Source appended; empty (no file) for an empty
    // Source or one that would lead out of the folder.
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
    // For one template its file, address and usage; for several a list.
    void vGetRecordInfo(CVarDatumArray* pclInfo) override;

    // ---- Commands (the context menu of a template, of a set of them or of
    // the folder of all templates; below a presentation the menu also holds
    // the commands on the presentation's documents of the template).
    std::unique_ptr<CMenu> GetContextMenu(bool fProbe) override;
    void DoContextMenuFunction(int iCommand, QObject* pclParent) override;
    // A new template through the new-template dialog, in the group (0:
    // none); its id, 0 when none was made.
    long lNew(QObject* pclParent) override;
    long lNew(QObject* pclParent, long lGroupId);
    // Whether templates of the set are used by no document; without
    // fSimulate they are deleted with their files after the user confirmed
    // (false when refused).
    bool fDeleteUnused(bool fSimulate) override;
    // A copy of the current template under the name (or into the target,
    // whose row stays), with its resource links and label declarations but
    // without documents. All or nothing: a failed file copy leaves no row.
    void vDuplicate(const QString& clStrName, CDBTemplate* pclTarget);
    // Replaces the resource name in the current template's file where it
    // stands as a whole word (letter case ignored); the template's pages are
    // generated anew.
    void vReplaceResourceReferences(const QString& clStrOldName, const QString& clStrNewName);
    void vReplaceResourceReferences(long lTemplateId, const QString& clStrOldName, const QString& clStrNewName);
    // The same in the given file of the current template: the copy an
    // import is about to place there.
    void vReplaceResourceReferencesIn(const QString& clStrPath, const QString& clStrOldName, const QString& clStrNewName);
    // The colours and background picture of the BODY of the set's HTML
    // templates, through the page-properties dialog in the mode; the pages
    // are generated anew.
    void EditPageProperties(int iMode);
    // The action-label dialog for an editor of the template; on OK the seven
    // values are handed back and the tag holds the label's INPUT element,
    // whose ID the reparse completes from its VALUE.
    bool bEditActionLabelDlg(const QString& clStrCaption, QString& clStrName, QString& clStrBinding, QString& clStrDefaultAction,
                             QString& clStrWidth, QString& clStrHeight, QString& clStrColor, QString& clStrBackground,
                             QString& clStrTag);
    // Writes the set's templates with what they carry into an object file
    // the user names; the dialog starts with the file name and title given.
    void vExportAs(const QString& clStrFileName, const QString& clStrTitle, QObject* pclParent);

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

private:
    bool fInPresentation() const { return m_clParentRef.fIsType(DBD_Presentation); }
    // The presentation's documents of the set's templates ("( TemplateId = t
    // AND PresentationId = p )" per template, joined by " OR "); none for an
    // empty set.
    std::unique_ptr<CDB> pclDocumentsInPresentation();
    void vDeleteFromMenu();
    // The name, description and group of the current template in the group dialog.
    void vChangeNameAndGroup(QObject* pclParent);
};
