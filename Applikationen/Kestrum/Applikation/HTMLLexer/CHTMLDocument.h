// A template or page file held as an object tree. The page generator loads a
// document's template into it, puts the output of actions in place of the
// action labels, adds generated text at fixed places, rewrites resource links
// and saves the result as the page; the template record uses it to find the
// action labels and resource links of a template and to save it normalised.
// Text put into the document is encoded the way the document is: UTF-8 when
// the file declares it (byte-order mark or meta charset), else Windows-1252.
#pragma once

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLEncoding.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectArray.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>

class CHTMLObject;
class CHTMLObjectCollection;

class CHTMLDocument {
public:
    // An empty document; the flag is the lexer mode of the file and of every
    // text put into it (HTML-conform templates are parsed in HTML mode).
    explicit CHTMLDocument(bool fHtmlConform);
    ~CHTMLDocument();
    CHTMLDocument(const CHTMLDocument&) = delete;
    CHTMLDocument& operator=(const CHTMLDocument&) = delete;

    // Reads and parses the whole file. A failure (the file cannot be read, a
    // parse error) is reported at once as "Fehler beim Zugriff auf die Datei"
    // with the cause; the document then holds no tree and the answer is false.
    bool fLoad(const QString& clStrPath);
    // Parses the text as the document's content; a parse error throws
    // CHTMLLexerException and leaves the document without a tree.
    void vLoadText(const QByteArray& baText);
    // The same for a text that stands for a file in the folder (its links
    // resolve against it) and is in the encoding given, whatever it declares.
    void vLoadText(const QByteArray& baText, EN_HTMLEncoding eEncoding, const QString& clStrFolder);
    // Writes the tree's text to the file, replacing it only once all of it is
    // written. A file that cannot be created throws CFileException; a failure
    // while writing is reported ("Fehler beim Speichern der Datei") and
    // answers false, leaving the old file as it was. Without a tree nothing
    // is written and the answer is false.
    bool fSave(const QString& clStrPath);

    // The first object of the type in document order, the root included.
    CHTMLObject* pclFindFirstObject(int iType) const;
    // Appends every object of the type in document order, without action labels.
    void vGetObjectsOfType(CHTMLObjectArray& aclObjects, int iType) const;
    void vGetActionLabels(CHTMLObjectArray& aclObjects) const;
    // Appends every object with a resource link, in document order.
    void vGetResourceLinks(CHTMLObjectArray& aclObjects) const;
    void vNormalizeActionLabelNames();

    // Puts the collection into the slot of the old object, which is deleted
    // with its subtree. When the old object is not in the tree nothing
    // changes and the collection stays with the caller.
    bool fReplaceObject(CHTMLObject* pclOld, std::unique_ptr<CHTMLObjectCollection>& pclNew);

    // The local file a link names, relative to the document's folder or as a
    // "file" URL, with URL escapes undone. Other schemes, absolute paths,
    // fragments and links that lead outside the document's folder and the
    // folders added by vAddLinkRoot name no file: false.
    bool fResolveLink(const QString& clStrLink, QString& clStrPath) const;
    // The same for a link read relative to another folder; the folders it
    // may lead into stay those of the document.
    bool fResolveLinkFrom(const QString& clStrFolder, const QString& clStrLink, QString& clStrPath) const;
    void vAddLinkRoot(const QString& clStrFolder);

    // Every link that contains the text part points at its file name alone.
    void vRewriteResourceLinks(const QString& clStrPart);

    // Parse the text and put it into the tree, dropping the objects of the
    // watched types that the document already holds (UNIQUECODE blocks for
    // all, SCRIPT, META and LINK also for the head). A parse error throws
    // CHTMLLexerException and leaves the tree unchanged.
    void vInsertIntoHead(const QString& clStrHtml);   // last in the first HEAD; nothing without one
    void vInsertBeforeHtml(const QString& clStrHtml); // before the top-level HTML, else first
    void vInsertAfterHead(const QString& clStrHtml);  // after the HEAD of the first HTML; nothing without
    void vInsertAfterBody(const QString& clStrHtml);  // after the top-level BODY, else after the first BODY
    void vAppend(const QString& clStrHtml);

    CHTMLObjectCollection* pclGetRoot() const { return m_pclRoot.get(); }
    EN_HTMLEncoding eGetEncoding() const { return m_eEncoding; }
    // The folder of the loaded file, with a trailing "/".
    const QString& cStrGetFolder() const { return m_cStrFolder; }
    // The offset of the object's start tag in the text the document was
    // loaded from; -1 for an object that was put in afterwards.
    qsizetype iGetTextOffset(const CHTMLObject& clObject) const;

private:
    CHTMLObject* pclFindParent(const CHTMLObject* pclChild) const;
    void vInsertAt(CHTMLObject& clParent, size_t uiIndex, const QString& clStrHtml, std::initializer_list<int> aiWatched);
    bool fIsInsideLinkRoots(const QString& clStrPath) const;

    std::unique_ptr<CHTMLObjectCollection> m_pclRoot;
    QString m_cStrFolder;
    const bool m_fHtmlConform;
    EN_HTMLEncoding m_eEncoding = HE_Windows1252;
    QStringList m_clLinkRoots;
};
