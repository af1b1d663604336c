/*
 * Keeps a page as a tree of objects parsed from its bytes, together with its encoding and folder.
 * Loading fixes the encoding first, since the tree is built with it; a failed load leaves no tree,
 * and the searches then find nothing. The insert methods choose a parent and an index and leave
 * parsing and the removal of duplicates to vInsertAt. Links are resolved against the folder and
 * accepted only inside it or an added root. Object pointers given out belong to the tree and end
 * with the next load.
 */
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLDocument.h"

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectCollection.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/CAtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

// Turns Qt's error into a cause of CFileException. Qt reports a missing file as a plain open
// error, so the path is looked up to tell it from other failures; what fits no case stays generic.
CFileException clFileError(const QFileDevice& clFile, const QString& clStrPath)
{
    int iCause = CFileException::genericException;
    if (clFile.error() == QFileDevice::PermissionsError)
        iCause = CFileException::accessDenied;
    else if (clFile.error() == QFileDevice::OpenError && !QFileInfo::exists(clStrPath))
        iCause = CFileException::fileNotFound;
    else if (clFile.error() == QFileDevice::ResourceError)
        iCause = CFileException::diskFull;
    return CFileException(iCause, -1, clStrPath);
}

// The index of the first child the test picks; -1 when there is none.
template <class Test>
qsizetype iFirstChildWhere(const CHTMLObject& clParent, Test&& test)
{
    qsizetype i = 0;
    for (const CHTMLObject* pcl = clParent.pclGetFirstChild(); pcl; pcl = pcl->pclGetNextSibling(), ++i)
        if (test(*pcl))
            return i;
    return -1;
}

qsizetype iFirstChildOfType(const CHTMLObject& clParent, int iType)
{
    return iFirstChildWhere(clParent, [iType](const CHTMLObject& cl) { return cl.iGetType() == iType; });
}

// Undoes the URL escapes "%XX" (upper-case hex) code by code from 1 to 255,
// so that an escaped "%" can form the escape of a later code.
void vUnescape(QByteArray& baPath)
{
    // An example: in "%2541" code 37 turns "%25" into "%", and the new "%41" becomes "A" at code
    // 65. "%2520" ends as "%20", because code 32 was already done. The loop ends early once no "%"
    // is left.
    for (int iCode = 1; iCode < 256 && baPath.contains('%'); ++iCode)
        baPath.replace('%' + QByteArray::number(iCode, 16).rightJustified(2, '0').toUpper(), QByteArray(1, char(iCode)));
}

bool fIsInside(const QString& clStrPath, const QString& clStrFolder)
{
    // The added slash keeps "/a/bc" from counting as inside "/a/b". An empty folder is refused, as
    // the slash alone would match every absolute path.
    return !clStrFolder.isEmpty() && clStrPath.startsWith(clStrFolder + QLatin1Char('/'));
}

} // namespace

CHTMLDocument::CHTMLDocument(bool fHtmlConform)
    : m_fHtmlConform(fHtmlConform)
{
}

// Defined here, where CHTMLObjectCollection is a complete type, which deleting the root needs.
CHTMLDocument::~CHTMLDocument() = default;

bool CHTMLDocument::fLoad(const QString& clStrPath)
{
    // The folder is set before the file is read, so it names the new place even if loading fails.
    // The slash at its end lets a relative link be appended directly.
    m_cStrFolder = QFileInfo(clStrPath).absolutePath() + QLatin1Char('/');
    m_pclRoot.reset();
    QByteArray baText;
    try {
        QFile clFile(clStrPath);
        if (!clFile.open(QIODevice::ReadOnly) || QFileInfo(clStrPath).isDir())
            throw clFileError(clFile, clStrPath);
        baText = clFile.readAll();
        // readAll returns what it got even when reading breaks off; only the error state tells a
        // cut text from a whole one.
        if (clFile.error() != QFileDevice::NoError)
            throw clFileError(clFile, clStrPath);
    } catch (const CException& e) {
        CKestrumException(QStringLiteral("Fehler beim Zugriff auf die Datei %1\n").arg(clStrPath), e).ReportError(MB_OK);
        return false;
    }
    // The file was read: a page that does not parse says only why and where.
    try {
        vLoadText(baText);
        return true;
    } catch (const CException& e) {
        m_pclRoot.reset();
        // An exception of this kind is reported as it is; one of another kind is wrapped in it
        // first.
        if (const auto* pclOwn = dynamic_cast<const CPellmoorException*>(&e))
            pclOwn->ReportError(MB_OK);
        else
            CPellmoorException(e).ReportError(MB_OK);
        return false;
    }
}

void CHTMLDocument::vLoadText(const QByteArray& baText)
{
    // The old tree goes before the new one is built: if the text does not parse, the exception
    // reaches the caller and the document is empty. The folder is left as it was.
    m_pclRoot.reset();
    m_eEncoding = CHTMLEncoding::eDetect(baText, m_fHtmlConform);
    m_pclRoot = std::make_unique<CHTMLObjectCollection>(baText, m_fHtmlConform, m_eEncoding);
}

void CHTMLDocument::vLoadText(const QByteArray& baText, EN_HTMLEncoding eEncoding, const QString& clStrFolder)
{
    // Here the caller gives encoding and folder, so nothing is detected from the text.
    m_pclRoot.reset();
    m_cStrFolder = QDir(clStrFolder).absolutePath() + QLatin1Char('/');
    m_eEncoding = eEncoding;
    m_pclRoot = std::make_unique<CHTMLObjectCollection>(baText, m_fHtmlConform, m_eEncoding);
}

bool CHTMLDocument::fSave(const QString& clStrPath)
{
    if (!m_pclRoot)
        return false;
    CAtomicFile clFile(clStrPath);
    clFile.Open();
    try {
        QByteArray baText;
        // The size of the loaded text is a first estimate; the buffer still grows if the page has
        // become longer.
        baText.reserve(m_pclRoot->baGetText().size());
        m_pclRoot->vWrite(baText);
        clFile.Write(baText);
        clFile.Commit();
        return true;
    } catch (const CException& e) {
        CKestrumException(QStringLiteral("Fehler beim Speichern der Datei \"%1\"").arg(clStrPath), e).ReportError(MB_OK);
        return false;
    }
}

// Gives the first hit in the order of the walk, which stops there; null when there is none or
// nothing is loaded.
CHTMLObject* CHTMLDocument::pclFindFirstObject(int iType) const
{
    CHTMLObject* pclFound = nullptr;
    if (m_pclRoot)
        CHTMLObject::fWalkTree(*m_pclRoot, [&](CHTMLObject& cl) {
            if (cl.iGetType() != iType)
                return CHTMLObject::WALK_Continue;
            pclFound = &cl;
            return CHTMLObject::WALK_Stop;
        });
    return pclFound;
}

void CHTMLDocument::vGetObjectsOfType(CHTMLObjectArray& aclObjects, int iType) const
{
    // Action labels are left out even if their type fits; vGetActionLabels collects those. The
    // array is not cleared, so several calls can gather several types.
    if (m_pclRoot)
        CHTMLObject::fWalkTree(*m_pclRoot, [&](CHTMLObject& cl) {
            if (cl.iGetType() == iType && !cl.m_fIsActionLabel)
                aclObjects.append(&cl);
            return CHTMLObject::WALK_Continue;
        });
}

void CHTMLDocument::vGetActionLabels(CHTMLObjectArray& aclObjects) const
{
    if (m_pclRoot)
        CHTMLObject::fWalkTree(*m_pclRoot, [&](CHTMLObject& cl) {
            if (cl.m_fIsActionLabel)
                aclObjects.append(&cl);
            return CHTMLObject::WALK_Continue;
        });
}

void CHTMLDocument::vGetResourceLinks(CHTMLObjectArray& aclObjects) const
{
    if (m_pclRoot)
        CHTMLObject::fWalkTree(*m_pclRoot, [&](CHTMLObject& cl) {
            // Goes by the link kind and not by the type, so objects of different types come
            // together in one array.
            if (cl.m_bLinkKind != HLK_None)
                aclObjects.append(&cl);
            return CHTMLObject::WALK_Continue;
        });
}

void CHTMLDocument::vNormalizeActionLabelNames()
{
    if (m_pclRoot)
        m_pclRoot->vNormalizeActionLabelNames();
}

CHTMLObject* CHTMLDocument::pclFindParent(const CHTMLObject* pclChild) const
{
    // The child's parent, once the way up from it has met this document's root.
    if (!m_pclRoot || !pclChild)
        return nullptr;
    // Starting at the parent makes the root itself, a detached object and one of another document
    // all give null.
    for (const CHTMLObject* pcl = pclChild->pclGetParent(); pcl; pcl = pcl->pclGetParent())
        if (pcl == m_pclRoot.get())
            return pclChild->pclGetParent();
    return nullptr;
}

bool CHTMLDocument::fReplaceObject(CHTMLObject* pclOld, std::unique_ptr<CHTMLObjectCollection>& pclNew)
{
    // The new tree is released only once the parent is known; on false the caller still owns it.
    CHTMLObject* const pclParent = pclNew ? pclFindParent(pclOld) : nullptr;
    if (!pclParent)
        return false;
    CHTMLObjectPtr pclPlaced(pclNew.release());
    pclParent->fReplaceChild(pclOld, pclPlaced);
    return true;
}

bool CHTMLDocument::fResolveLink(const QString& clStrLink, QString& clStrPath) const
{
    // Without a folder no link is resolved, not even a "file" URL.
    return !m_cStrFolder.isEmpty() && fResolveLinkFrom(m_cStrFolder, clStrLink, clStrPath);
}

bool CHTMLDocument::fResolveLinkFrom(const QString& clStrFolder, const QString& clStrLink, QString& clStrPath) const
{
    // A "file" URL names an absolute path of this machine (the visual editor's
    // dialogs address pictures so); any other scheme, a drive letter (":") or
    // a host is never a file of the project.
    static const QString s_clStrNoFileChars = QStringLiteral("<>#{}|^~[]:");
    if (clStrLink.isEmpty() || clStrFolder.isEmpty())
        return false;
    QStringView clLink(clStrLink);
    QString clStrBase = QDir(clStrFolder).absolutePath() + QLatin1Char('/');
    // The escapes of a relative link are bytes of the template's encoding; a
    // "file" URL holds those of the UTF-8 name, as the web engine writes an
    // address it resolved itself (a picture copied and pasted in the editor).
    EN_HTMLEncoding eEscapes = m_eEncoding;
    if (clLink.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        eEscapes = HE_Utf8;
        clLink = clLink.mid(5);
        if (clLink.startsWith(QLatin1String("//localhost/"), Qt::CaseInsensitive))
            clLink = clLink.mid(11);
        else if (clLink.startsWith(QLatin1String("///")))
            clLink = clLink.mid(2);
        // What still begins with two slashes names another host, and a path without a slash is not
        // absolute.
        if (!clLink.startsWith(u'/') || clLink.startsWith(QLatin1String("//")))
            return false;
        // The empty base marks an absolute path for the checks and the joining below.
        clStrBase.clear();
    }
    // Looks at the link after "file:" was cut off, so a colon found now belongs to another scheme
    // or a drive letter.
    if (std::any_of(clLink.begin(), clLink.end(), [](QChar c) { return s_clStrNoFileChars.contains(c); }))
        return false;
    // Escapes stand for bytes, so they are undone on the encoded text and decoded together: in
    // UTF-8 "%C3%A4" becomes one "ä", not two characters.
    QByteArray baLink = CHTMLEncoding::baEncode(eEscapes, clLink.toString());
    baLink.replace('\\', '/');
    // A plain link must be relative and a "file" URL absolute: "/img/a.png" alone is refused.
    // Backslashes were turned before, so "\img" is refused too.
    if (baLink.startsWith('/') != clStrBase.isEmpty())
        return false;
    vUnescape(baLink);
    // Done a second time, because "%5C" has only now become a backslash.
    baLink.replace('\\', '/');
    if (baLink.contains('\0'))
        return false;
    // cleanPath works out the "..": "/p/t/" with "../x.png" gives "/p/x.png". The check against
    // the roots relies on this final form.
    QString clStrResolved = QDir::cleanPath(clStrBase + CHTMLEncoding::clStrDecode(eEscapes, baLink));
    // Templates written on Windows may spell a name in another case than the file.
    if (!QFileInfo::exists(clStrResolved))
        CPathTools::fFindPathIgnoringCase(clStrResolved);
    // Comes after the search ignoring case, which may have changed the path. The caller's
    // clStrPath is written only when the link is accepted.
    if (!fIsInsideLinkRoots(clStrResolved))
        return false;
    clStrPath = clStrResolved;
    return true;
}

void CHTMLDocument::vAddLinkRoot(const QString& clStrFolder)
{
    // Loading another page does not clear these roots; they stay for the life of the document.
    m_clLinkRoots.append(clStrFolder);
}

bool CHTMLDocument::fIsInsideLinkRoots(const QString& clStrPath) const
{
    QStringList clRoots = m_clLinkRoots;
    clRoots.prepend(m_cStrFolder);
    const QFileInfo clInfo(clStrPath);
    // An existing file is judged by where it really lies, through any links.
    const QString clStrReal = clInfo.exists() ? clInfo.canonicalFilePath() : QString();
    return std::any_of(clRoots.begin(), clRoots.end(), [&](const QString& clStrRoot) {
        // Cleaning drops the slash at the end that the document's folder carries; fIsInside adds
        // its own.
        const QString clStrClean = QDir::cleanPath(QFileInfo(clStrRoot).absoluteFilePath());
        if (!fIsInside(clStrPath, clStrClean))
            return false;
        // The spelling and the real place must lie inside the same root, so a symbolic link
        // leading out of it is refused. The root is resolved as well, since it may be reached
        // through a link itself. A file that does not exist is judged by its spelling alone.
        return clStrReal.isEmpty() || fIsInside(clStrReal, QFileInfo(clStrClean).canonicalFilePath());
    });
}

void CHTMLDocument::vRewriteResourceLinks(const QString& clStrPart)
{
    if (m_pclRoot)
        CHTMLObject::fWalkTree(*m_pclRoot, [&](CHTMLObject& cl) {
            // The comparison heeds case. An empty part is contained in every text, so it picks
            // every object with a link kind.
            if (cl.m_bLinkKind != HLK_None && cl.cStrGetLink().contains(clStrPart))
                cl.fRewriteLink(QString());
            return CHTMLObject::WALK_Continue;
        });
}

// Puts the HTML in as one collection, a single child of clParent at uiIndex. Watched objects the
// document already holds are taken out of it first. The root must exist, which the callers see to
// before they call.
void CHTMLDocument::vInsertAt(CHTMLObject& clParent, size_t uiIndex, const QString& clStrHtml, std::initializer_list<int> aiWatched)
{
    auto fWatched = [&](const CHTMLObject& cl) {
        return std::find(aiWatched.begin(), aiWatched.end(), cl.iGetType()) != aiWatched.end();
    };
    // Encoded like the page, so that all bytes written later share one encoding.
    auto pclNew = std::make_unique<CHTMLObjectCollection>(CHTMLEncoding::baEncode(m_eEncoding, clStrHtml), m_fHtmlConform, m_eEncoding);
    // What the document holds of the watched types, by type and written text.
    QSet<QByteArray> clHeld;
    // Type and written bytes form the key, so a difference of one blank makes two objects
    // distinct. The set is filled from the document alone: equal objects within the new text do
    // not remove each other.
    CHTMLObject::fWalkTree(*m_pclRoot, [&](const CHTMLObject& cl) {
        if (fWatched(cl))
            clHeld.insert(QByteArray::number(cl.iGetType()) + ':' + cl.baWrite());
        return CHTMLObject::WALK_Continue;
    });
    if (!clHeld.isEmpty())
        CHTMLObject::fWalkTree(*pclNew, [&](CHTMLObject& cl) {
            cl.vRemoveChildrenIf([&](const CHTMLObject& clChild) {
                return fWatched(clChild) && clHeld.contains(QByteArray::number(clChild.iGetType()) + ':' + clChild.baWrite());
            });
            return CHTMLObject::WALK_Continue;
        });
    // The parent's children have not changed until here, so the index found by the caller still
    // holds.
    clParent.vInsertChild(uiIndex, CHTMLObjectPtr(pclNew.release()));
}

void CHTMLDocument::vInsertIntoHead(const QString& clStrHtml)
{
    // No head and no loaded page both give null, and nothing is inserted. Scripts, meta tags and
    // links are watched here too, so adding the same text twice does not double them.
    if (CHTMLObject* const pclHead = pclFindFirstObject(HOT_Head))
        vInsertAt(*pclHead, pclHead->uiGetChildCount(), clStrHtml, {HOT_Script, HOT_UniqueCode, HOT_Meta, HOT_Link});
}

void CHTMLDocument::vInsertBeforeHtml(const QString& clStrHtml)
{
    if (!m_pclRoot)
        return;
    const qsizetype iHtml = iFirstChildOfType(*m_pclRoot, HOT_Html);
    // Without a top-level HTML the index is -1 and becomes 0, so the text goes to the very start.
    vInsertAt(*m_pclRoot, size_t(std::max<qsizetype>(iHtml, 0)), clStrHtml, {HOT_UniqueCode});
}

void CHTMLDocument::vInsertAfterHead(const QString& clStrHtml)
{
    CHTMLObject* const pclHtml = pclFindFirstObject(HOT_Html);
    // Only a HEAD directly below HTML counts; otherwise -1 remains and nothing is inserted.
    const qsizetype iHead = pclHtml ? iFirstChildOfType(*pclHtml, HOT_Head) : -1;
    if (iHead >= 0)
        vInsertAt(*pclHtml, size_t(iHead + 1), clStrHtml, {HOT_UniqueCode});
}

void CHTMLDocument::vInsertAfterBody(const QString& clStrHtml)
{
    if (!m_pclRoot)
        return;
    // A top-level BODY first; in the usual page, whose BODY lies inside HTML,
    // the text goes right after the first BODY, inside its parent.
    CHTMLObject* pclParent = m_pclRoot.get();
    qsizetype iBody = iFirstChildOfType(*m_pclRoot, HOT_Body);
    if (iBody < 0) {
        const CHTMLObject* const pclBody = pclFindFirstObject(HOT_Body);
        // Gives null for a page without any BODY, which ends the method without a change.
        pclParent = pclFindParent(pclBody);
        if (!pclParent)
            return;
        // Compares addresses, as the parent may hold several children of the same type.
        iBody = iFirstChildWhere(*pclParent, [&](const CHTMLObject& cl) { return &cl == pclBody; });
    }
    vInsertAt(*pclParent, size_t(iBody + 1), clStrHtml, {HOT_UniqueCode});
}

void CHTMLDocument::vAppend(const QString& clStrHtml)
{
    // The child count as index puts the text behind the last child.
    if (m_pclRoot)
        vInsertAt(*m_pclRoot, m_pclRoot->uiGetChildCount(), clStrHtml, {HOT_UniqueCode});
}

qsizetype CHTMLDocument::iGetTextOffset(const CHTMLObject& clObject) const
{
    if (!m_pclRoot || !clObject.fHasStartToken())
        return -1;
    // Compared as addresses: a token of a text put in later lies in another buffer.
    const auto uiText = reinterpret_cast<quintptr>(m_pclRoot->baGetText().constData());
    const auto uiToken = reinterpret_cast<quintptr>(clObject.bvGetText().data());
    // A token starting 120 bytes into the loaded text gives 120. The end itself is allowed, so an
    // empty token there gives the text's size; one from another buffer gives -1.
    if (uiToken < uiText || uiToken > uiText + quintptr(m_pclRoot->baGetText().size()))
        return -1;
    return qsizetype(uiToken - uiText);
}
