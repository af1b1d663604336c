// The path and file functions on Linux: both separators accepted, '/'
// produced, names from data looked up without case when needed.
#include "BasicTools/CPathTools.h"

#include "BasicTools/CInteraction.h"
#include "BasicTools/ThousandsFormat.h"
#include "Exception/CGetLastErrorException.h"
#include "Exception/CheckReport.h"
#include "Platform/System/CAtomicFile.h"
#include "Platform/System/CException.h"
#include "Platform/System/CFileStatus.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Files from this size on are copied block by block.
constexpr qint64 s_llCopyBlock = 51200;

// Two names of one file: the same device and inode.
bool fIsSameFile(const QString& clStrFirst, const QString& clStrSecond)
{
    // stat follows links, so a link and the file it leads to count as one file. If either path
    // cannot be read, the answer is false.
    struct stat stFirst {};
    struct stat stSecond {};
    return ::stat(QFile::encodeName(clStrFirst).constData(), &stFirst) == 0
           && ::stat(QFile::encodeName(clStrSecond).constData(), &stSecond) == 0 && stFirst.st_dev == stSecond.st_dev
           && stFirst.st_ino == stSecond.st_ino;
}

bool fIsSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

bool fEndsInSeparator(const QString& clStr)
{
    // back() must not be called on an empty string, hence the test before it.
    return !clStr.isEmpty() && fIsSeparator(clStr.back());
}

bool fIsAscii(const char* psz, std::size_t& uLength)
{
    bool fAscii = true;
    // The loop runs on after the first byte outside ASCII, because the caller needs the full
    // length in uLength as well.
    for (uLength = 0; psz[uLength]; ++uLength)
        fAscii = fAscii && static_cast<unsigned char>(psz[uLength]) < 0x80;
    return fAscii;
}

// The entry of the folder whose name is the segment without case; of several,
// the first in name order. The folder is read as it lies, without sorting or
// asking about every entry, since a folder of a project may hold thousands.
bool fFindEntryIgnoringCase(const QString& clStrFolder, const QString& clStrSegment, QString& clStrEntry)
{
    DIR* pDir = ::opendir(QFile::encodeName(clStrFolder).constData());
    if (!pDir)
        return false;
    // The wanted name is encoded once, so that it can be compared with the raw bytes of the folder
    // entries without decoding each of them.
    const QByteArray baWanted = QFile::encodeName(clStrSegment);
    std::size_t uWantedLength = 0;
    const bool fAsciiWanted = fIsAscii(baWanted.constData(), uWantedLength);
    bool fFound = false;
    while (const dirent* pEntry = ::readdir(pDir)) {
        const char* pszName = pEntry->d_name;
        if (std::strcmp(pszName, ".") == 0 || std::strcmp(pszName, "..") == 0)
            continue;
        // Two names of ASCII only are the same without case only at the same length.
        std::size_t uLength = 0;
        // Bytes may rule out an entry only when both names are plain ASCII. With "Ä.txt" and
        // "ä.txt" the bytes say nothing about case, so such names go on to the Unicode comparison
        // below.
        if (fAsciiWanted && fIsAscii(pszName, uLength)
            && (uLength != uWantedLength || ::strcasecmp(pszName, baWanted.constData()) != 0))
            continue;
        const QString clStrName = QFile::decodeName(pszName);
        // readdir gives no fixed order, so the smallest name is kept to make the result
        // repeatable. For "foo", with "Foo" and "FOO" in the folder, "FOO" wins because 'O' sorts
        // before 'o'.
        if (clStrName.compare(clStrSegment, Qt::CaseInsensitive) == 0 && (!fFound || clStrName < clStrEntry)) {
            clStrEntry = clStrName;
            fFound = true;
        }
    }
    ::closedir(pDir);
    return fFound;
}

// True for "C:" and "c:\x", false for "1:" and "Ä:", since the letter must be ASCII. Linux has no
// drives, so the functions that touch the disk test this first and treat such a path as not there.
bool fIsDrivePath(const QString& clStr)
{
    return clStr.size() >= 2 && clStr.at(1) == QLatin1Char(':') && clStr.at(0).isLetter() && clStr.at(0).unicode() < 0x80;
}

// Position of the last "\" or "/", -1 without one.
qsizetype iLastSeparator(const QString& clStr)
{
    // A missing separator counts as -1, so the larger value is the right one in mixed paths too:
    // "a\b/c" gives 3.
    return qMax(clStr.lastIndexOf(QLatin1Char('\\')), clStr.lastIndexOf(QLatin1Char('/')));
}

void vSetIfFits(QString& clStrBuffer, int iSize, const QString& clStrResult)
{
    // One place is reserved for a terminating zero: "abc" needs an iSize of at least 4. A result
    // that does not fit leaves the buffer as it was.
    if (clStrResult.size() < iSize)
        clStrBuffer = clStrResult;
}

void vGetOsErrorText(QString& clStrOut, int iCode)
{
    // When the system has no text for the code, the message carries the bare number, so the caller
    // still gets something to show.
    if (!fGetSystemMessage(clStrOut, static_cast<unsigned long>(iCode))) {
        clStrOut = QStringLiteral("Es ist ein Fehler bei einer Funktion des Betriebssystemes aufgeteten. Für die Fehlernummer "
                                  "%1 konnte jedoch kein Fehlertext ermittelt werden.").arg(iCode);
        return;
    }
    while (!clStrOut.isEmpty() && clStrOut.back() < QLatin1Char(' '))
        clStrOut.chop(2);
}

QString clStrSizeText(quint32 ulSize)
{
    QString clStrGrouped;
    fFormatThousands(QString::number(ulSize), clStrGrouped);
    return clStrGrouped + QStringLiteral(" Byte");
}

QString clStrTimeText(const QDateTime& clTime)
{
    return clTime.toLocalTime().toString(QStringLiteral("dd.MM.yyyy  hh:mm"));
}

// Tries the folder itself first and goes up only when a parent is missing. With just "/a" present,
// "/a/b/c" fails with ENOENT, the recursion makes "/a/b", and the last mkdir makes "c". A folder
// that exists already gives false.
bool fCreateFolder(const QString& clStrPath)
{
    if (::mkdir(QFile::encodeName(clStrPath).constData(), 0777) == 0)
        return true;
    if (errno != ENOENT)
        return false;
    // A cut at 0 ("/x") or -1 ("x") means there is no parent left to make, which ends the
    // recursion.
    const qsizetype iCut = clStrPath.lastIndexOf(QLatin1Char('/'));
    if (iCut <= 0 || !fCreateFolder(clStrPath.left(iCut)))
        return false;
    return ::mkdir(QFile::encodeName(clStrPath).constData(), 0777) == 0;
}

// Compares whole paths without case and with separators unified. A trailing separator would
// prevent a match, so fDeleteDirectoryTree strips it from the list beforehand.
bool fInList(const QStringList& aclStrList, const QString& clStrPath)
{
    const QString clStrWanted = CPathTools::cStrWithSlashes(clStrPath);
    for (const QString& clStrEntry : aclStrList)
        if (CPathTools::cStrWithSlashes(clStrEntry).compare(clStrWanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// True when an entry begins with the folder's path, so an entry equal to the folder counts as
// well. The folder then has to stay, because something in it is kept.
bool fLeadsToKeptPath(const QStringList& aclStrList, const QString& clStrFolder)
{
    for (const QString& clStrEntry : aclStrList)
        if (CPathTools::cStrWithSlashes(clStrEntry).startsWith(clStrFolder, Qt::CaseInsensitive))
            return true;
    return false;
}

// Copies block by block into a new file that replaces the target only when
// it holds every byte.
void vCopyInBlocks(QFile& clSource, const QString& clStrTarget, const QString& clStrTargetName)
{
    // A drive path would be an ordinary relative name on Linux, and the copy would land in the
    // current folder under that name.
    if (fIsDrivePath(clStrTarget))
        throw CFileException(CFileException::badPath, ENOENT, clStrTargetName);
    try {
        CAtomicFile clTarget(clStrTarget);
        clTarget.Open();
        clTarget.WriteFrom(clSource);
        clTarget.Commit();
    } catch (const CFileException& e) {
        // The message names the file as the caller gave it.
        throw CFileException(e.m_cause, e.m_lOsError, e.m_strFileName == clStrTarget ? clStrTargetName : e.m_strFileName);
    }
    // The permissions go on after Commit, when the new file stands under the target name. A
    // failure to set them is not reported.
    QFile::setPermissions(clStrTarget, clSource.permissions());
}

} // namespace

// Keeps the trailing separator, so that folder and file name joined give the path again:
// "C:\a\b.txt" gives "C:/a/", "C:x" gives "C:", and a bare name gives an empty text.
QString CPathTools::cStrGetFolder(const QString& clStrPath)
{
    const qsizetype iCut = iLastSeparator(clStrPath);
    if (iCut >= 0)
        return CPathTools::cStrWithSlashes(clStrPath.left(iCut + 1));
    return fIsDrivePath(clStrPath) ? clStrPath.left(2) : QString();
}

void CPathTools::vGetFolder(QString& clStrOut, const QString& clStrPath)
{
    clStrOut = cStrGetFolder(clStrPath);
}

void CPathTools::vGetFolderBuffer(QString& clStrBuffer, int iSize, const QString& clStrPath)
{
    QString clStrFolder = cStrGetFolder(clStrPath);
    // Unlike cStrGetFolder, this form drops the trailing separator: "/a/" becomes "/a". The roots
    // "/" and "C:/" keep theirs, since without it they would mean something else.
    if (clStrFolder.size() > 2 && clStrFolder.endsWith(QLatin1Char('/')) && clStrFolder.at(clStrFolder.size() - 2) != QLatin1Char(':'))
        clStrFolder.chop(1);
    vSetIfFits(clStrBuffer, iSize, clStrFolder);
}

QString CPathTools::cStrGetLastComponent(const QString& clStrPath, int* piPos)
{
    // Starts empty, because vGetLastComponent leaves its output alone when it finds no delimiter.
    QString clStrComponent;
    vGetLastComponent(clStrComponent, clStrPath, piPos);
    return clStrComponent;
}

// Searches backwards for a separator, a colon or a dot and returns what follows: "a/b.txt" gives
// "txt" with position 3, and "a/b/" gives "b" with position 1. Index 0 is not examined. Without a
// hit, both the buffer and *piPos keep their old values, so callers should set them beforehand.
void CPathTools::vGetLastComponent(QString& clStrBuffer, const QString& clStrPath, int* piPos)
{
    qsizetype iEnd = clStrPath.size() - 1;
    if (fEndsInSeparator(clStrPath))
        --iEnd;
    for (qsizetype i = iEnd; i >= 1; --i) {
        const QChar c = clStrPath.at(i);
        if (fIsSeparator(c) || c == QLatin1Char(':') || c == QLatin1Char('.')) {
            clStrBuffer = clStrPath.mid(i + 1, iEnd - i);
            if (piPos)
                *piPos = static_cast<int>(i);
            return;
        }
    }
}

QString CPathTools::cStrGetFileName(const QString& clStrPath)
{
    // In a drive path the colon at index 1 also ends the folder part: "C:x.txt" gives "x.txt".
    // With neither, the cut is -1 and the whole text is the name.
    const qsizetype iCut = qMax(iLastSeparator(clStrPath), fIsDrivePath(clStrPath) ? qsizetype(1) : qsizetype(-1));
    return clStrPath.mid(iCut + 1);
}

void CPathTools::vGetFileName(QString& clStrOut, const QString& clStrPath)
{
    clStrOut = cStrGetFileName(clStrPath);
}

void CPathTools::vGetFileNameBuffer(QString& clStrBuffer, int iSize, const QString& clStrPath)
{
    vSetIfFits(clStrBuffer, iSize, cStrGetFileName(clStrPath));
}

QString CPathTools::cStrGetFileTitle(const QString& clStrPath)
{
    const QString clStrName = cStrGetFileName(clStrPath);
    // The last dot decides: "a.b.txt" gives "a.b", and a name with its only dot in front, like
    // ".profile", gives an empty title.
    const qsizetype iDot = clStrName.lastIndexOf(QLatin1Char('.'));
    return iDot >= 0 ? clStrName.left(iDot) : clStrName;
}

void CPathTools::vGetFileTitleBuffer(QString& clStrBuffer, int iSize, const QString& clStrPath)
{
    vSetIfFits(clStrBuffer, iSize, cStrGetFileTitle(clStrPath));
}

QString CPathTools::cStrGetExtension(const QString& clStrName)
{
    // Here the first dot decides, unlike in cStrGetFileTitle: "a.tar.gz" gives "tar.gz". Pass a
    // file name rather than a path, since a dot in a folder name would be found first.
    const qsizetype iDot = clStrName.indexOf(QLatin1Char('.'));
    return iDot >= 0 ? CPathTools::cStrWithSlashes(clStrName.mid(iDot + 1)) : QString();
}

// Returns the buffer it was given, not a copy, so that calls can be chained.
QString& CPathTools::pszAppendPath(QString& clStrBuffer, const QString& clStrName)
{
    vAppendPath(clStrBuffer, clStrName);
    return clStrBuffer;
}

// Adds a separator only when the path does not end in one. An empty path becomes "/" and the name
// then lies below the file-system root, so callers must rule that out. A separator at the start of
// the name is not removed: "a" and "/b" give "a//b".
void CPathTools::vAppendPath(QString& clStrPath, const QString& clStrName)
{
    if (!fEndsInSeparator(clStrPath))
        clStrPath += QLatin1Char('/');
    clStrPath = CPathTools::cStrWithSlashes(clStrPath + clStrName);
}

void CPathTools::vAddPathPart(QString& clStrPath, const QString& clStrName)
{
    vAppendPath(clStrPath, clStrName);
}

void CPathTools::vPathAppend(QString& clStrPath, const QString& clStrName)
{
    vAppendPath(clStrPath, clStrName);
}

QString CPathTools::cStrAppendPath(const QString& clStrPath, const QString& clStrName)
{
    QString clStrJoined = clStrPath;
    vAppendPath(clStrJoined, clStrName);
    return clStrJoined;
}

void CPathTools::vAddBackslash(QString& clStrPath)
{
    if (!fEndsInSeparator(clStrPath))
        clStrPath += QLatin1Char('/');
    clStrPath = CPathTools::cStrWithSlashes(clStrPath);
}

// Needs room for a terminating zero: "abc" with iSize 5 becomes "abc/" and gives true. With iSize
// 4 the result is cut to "abc" and the answer is false, so here, unlike in vSetIfFits, the buffer
// changes on failure too.
bool CPathTools::fAddBackslash(QString& clStrBuffer, int iSize)
{
    QString clStrResult = clStrBuffer;
    vAddBackslash(clStrResult);
    if (clStrResult.size() < iSize) {
        clStrBuffer = clStrResult;
        return true;
    }
    // qMax keeps the length from going negative for an iSize of 0, because left() with a negative
    // length returns the whole text.
    clStrBuffer = clStrResult.left(qMax(iSize - 1, 0));
    return false;
}

// Replaces one character by one, so lengths and positions stay valid. fPathToURL relies on this
// when it cuts by the length of the root.
QString CPathTools::cStrWithSlashes(const QString& clStrPath)
{
    QString clStr = clStrPath;
    return clStr.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Removes one separator at most. "/" becomes an empty text, which no longer names the root.
void CPathTools::vRemoveBackslash(QString& clStrPath)
{
    if (fEndsInSeparator(clStrPath))
        clStrPath.chop(1);
    clStrPath = CPathTools::cStrWithSlashes(clStrPath);
}

QString CPathTools::cStrWithoutBackslash(const QString& clStrPath)
{
    QString clStr = clStrPath;
    vRemoveBackslash(clStr);
    return clStr;
}

bool CPathTools::fIstLaufwerkVorhanden(const QString& clStrPath)
{
    return !fIsDrivePath(clStrPath);
}

bool CPathTools::fIstDateiVorhanden(const QString& clStrPath)
{
    if (clStrPath.isEmpty() || !fIstLaufwerkVorhanden(clStrPath))
        return false;
    // QFileInfo follows links: a link to a file counts as a file, while a link whose target is
    // missing counts as not there.
    const QFileInfo clInfo(CPathTools::cStrWithSlashes(clStrPath));
    return clInfo.exists() && !clInfo.isDir();
}

bool CPathTools::fIstVerzeichnisVorhanden(const QString& clStrPath)
{
    return !clStrPath.isEmpty() && fIstLaufwerkVorhanden(clStrPath) && QFileInfo(CPathTools::cStrWithSlashes(clStrPath)).isDir();
}

// True only when this call made the last folder. A folder that exists already gives false, so test
// with fIstVerzeichnisVorhanden when that matters.
bool CPathTools::fCreateDirectoryTree(const QString& clStrPath)
{
    if (clStrPath.isEmpty() || fIsDrivePath(clStrPath))
        return false;
    // A trailing separator would make the last step fail on the folder it has just made.
    QString clStrFolder = CPathTools::cStrWithSlashes(clStrPath);
    if (clStrFolder.size() > 1 && clStrFolder.endsWith(QLatin1Char('/')))
        clStrFolder.chop(1);
    return fCreateFolder(clStrFolder);
}

bool CPathTools::fCopyFile(const QString& clStrSource, const QString& clStrTarget, bool fFailIfExists,
                           const CFileStatus* pclStatus, bool fReport)
{
    const QString clStrTargetPath = CPathTools::cStrWithSlashes(clStrTarget);
    // Asked once, before the old target is deleted. The fail-if-exists test further down still
    // uses this answer.
    const bool fTargetExists = fIstDateiVorhanden(clStrTargetPath);
    // Deleting such a target first would take the source with it.
    if (fTargetExists && fIsSameFile(CPathTools::cStrWithSlashes(clStrSource), clStrTargetPath))
        return !fFailIfExists;
    // With fReport, a failed deletion is shown to the user and the copy goes on, as no success
    // flag is passed. Without it, the exception leaves this function.
    if (!fFailIfExists && fTargetExists)
        vDeleteFile(clStrTargetPath, nullptr, fReport);

    if (fIsDrivePath(clStrSource))
        throw CFileException(CFileException::fileNotFound, ENOENT, clStrSource);
    QFile clSource(CPathTools::cStrWithSlashes(clStrSource));
    CFileStatus clSourceStatus;
    if (!CFileStatus::GetStatus(clSource.fileName(), clSourceStatus))
        CFileException::ThrowOsError(errno, clStrSource);
    if (clSourceStatus.m_attribute & CFileStatus::directory)
        CFileException::ThrowOsError(EISDIR, clStrSource);
    // open() may fail without setting errno. Clearing it first prevents an older error from being
    // reported, and EIO takes its place.
    errno = 0;
    if (!clSource.open(QIODevice::ReadOnly))
        CFileException::ThrowOsError(errno != 0 ? errno : EIO, clStrSource);

    // The target is written as a whole new file, so fail-if-exists must be tested here.
    if (fFailIfExists && fTargetExists)
        return false;
    // The size decides how a failed copy is told: a file of 51199 bytes gives false, one of 51200
    // bytes throws. Callers must be ready for both.
    if (clSourceStatus.m_size < s_llCopyBlock) {
        // A small file's failure answers false with the cause as the last error.
        try {
            vCopyInBlocks(clSource, clStrTargetPath, clStrTarget);
        } catch (const CFileException& e) {
            // Set last, so that vGetLastErrorText can give the cause right after the call.
            errno = static_cast<int>(e.m_lOsError);
            return false;
        }
    } else {
        vCopyInBlocks(clSource, clStrTargetPath, clStrTarget);
    }

    if (pclStatus) {
        CFileStatus::SetStatus(clStrTargetPath, *pclStatus);
    } else {
        // Without a status from the caller the target takes over the source's, except for the
        // attribute, which is reset to normal.
        clSourceStatus.m_attribute = CFileStatus::normal;
        CFileStatus::SetStatus(clStrTargetPath, clSourceStatus);
    }
    return true;
}

// Fills the outputs whose pointers are not null. If the path cannot be read, the error text is set
// and the others become empty, 0 or an invalid time. On success *pclStrError is not touched, so it
// must be empty beforehand if the caller wants to tell the cases apart.
void CPathTools::vGetFileInfo(const QString& clStrPath, QString* pclStrError, QString* pclStrAttributes, int* piAttributes,
                              QString* pclStrSize, quint32* pulSize, QString* pclStrCreated, QDateTime* pclCreated,
                              QString* pclStrModified, QDateTime* pclModified)
{
    CFileStatus clStatus;
    // For a drive path GetStatus is not called at all, so the error code has to be in place
    // before.
    errno = ENOENT;
    const bool fFound = !fIsDrivePath(clStrPath) && CFileStatus::GetStatus(CPathTools::cStrWithSlashes(clStrPath), clStatus);
    if (!fFound) {
        // Saved at once, since later calls may change errno.
        const int iError = errno;
        if (pclStrError)
            vGetOsErrorText(*pclStrError, iError);
        for (QString* pcl : {pclStrAttributes, pclStrSize, pclStrCreated, pclStrModified})
            if (pcl)
                pcl->clear();
        if (piAttributes)
            *piAttributes = 0;
        if (pulSize)
            *pulSize = 0;
        for (QDateTime* pcl : {pclCreated, pclModified})
            if (pcl)
                *pcl = QDateTime();
        return;
    }

    // The size is handed out in 32 bits, so 4294967295 is the largest that fits. A larger one is
    // reported before the cast narrows it.
    if (clStatus.m_size > 0xFFFFFFFFLL)
        vReportFailedCondition("clFileFind.GetLength64() == clFileFind.GetLength ()", __FILE__, __LINE__, false);
    const quint32 ulSize = static_cast<quint32>(clStatus.m_size);
    const unsigned char ucAttribute = clStatus.m_attribute;
    if (pclStrAttributes) {
        *pclStrAttributes = QString();
        // The order of the cells is the order in the text, two characters each: a read-only,
        // hidden file gives "r - - h ".
        const std::pair<unsigned char, const char*> aCells[] = {
            {CFileStatus::readOnly, "r "}, {CFileStatus::archive, "a "}, {CFileStatus::system, "s "}, {CFileStatus::hidden, "h "}};
        for (const auto& [ucBit, pszCell] : aCells)
            *pclStrAttributes += QLatin1String((ucAttribute & ucBit) ? pszCell : "- ");
    }
    if (piAttributes) {
        // The directory bit is left out, so a folder with none of the four bits gives 128. A path
        // that was found therefore never gives 0, the value used for a failure.
        const int iKnown = ucAttribute & (CFileStatus::readOnly | CFileStatus::hidden | CFileStatus::system | CFileStatus::archive);
        *piAttributes = iKnown != 0 ? iKnown : 128;
    }
    if (pclStrSize)
        *pclStrSize = clStrSizeText(ulSize);
    if (pulSize)
        *pulSize = ulSize;
    if (pclStrCreated)
        *pclStrCreated = clStrTimeText(clStatus.m_ctime);
    if (pclCreated)
        *pclCreated = clStatus.m_ctime.toLocalTime();
    if (pclStrModified)
        *pclStrModified = clStrTimeText(clStatus.m_mtime);
    if (pclModified)
        *pclModified = clStatus.m_mtime.toLocalTime();
}

// The filled lists run in parallel: index i belongs to path i in each of them. They are cleared
// before the paths are read, so aclStrPaths must not be one of them.
void CPathTools::vGetFileInfoList(const QStringList& aclStrPaths, QStringList* paclStrErrors, QStringList* paclStrAttributes,
                                  QList<int>* paiAttributes, QStringList* paclStrSizes, QList<quint32>* paulSizes,
                                  QStringList* paclStrCreated, QList<QDateTime>* paclCreated, QStringList* paclStrModified,
                                  QList<QDateTime>* paclModified)
{
    for (QStringList* pcl : {paclStrErrors, paclStrAttributes, paclStrSizes, paclStrCreated, paclStrModified})
        if (pcl)
            pcl->clear();
    if (paiAttributes)
        paiAttributes->clear();
    if (paulSizes)
        paulSizes->clear();
    for (QList<QDateTime>* pcl : {paclCreated, paclModified})
        if (pcl)
            pcl->clear();

    for (const QString& clStrPath : aclStrPaths) {
        // Fresh variables for each path, because vGetFileInfo leaves the error text alone on
        // success. A path that fails still adds an entry to each list, which keeps the indexes
        // aligned.
        QString clStrError, clStrAttributes, clStrSize, clStrCreated, clStrModified;
        int iAttributes = 0;
        quint32 ulSize = 0;
        QDateTime clCreated, clModified;
        vGetFileInfo(clStrPath, &clStrError, &clStrAttributes, &iAttributes, &clStrSize, &ulSize, &clStrCreated, &clCreated,
                     &clStrModified, &clModified);
        const std::pair<QStringList*, const QString*> aTexts[] = {
            {paclStrErrors, &clStrError}, {paclStrAttributes, &clStrAttributes}, {paclStrSizes, &clStrSize},
            {paclStrCreated, &clStrCreated}, {paclStrModified, &clStrModified}};
        for (const auto& [pclList, pclStr] : aTexts)
            if (pclList)
                pclList->append(*pclStr);
        if (paiAttributes)
            paiAttributes->append(iAttributes);
        if (paulSizes)
            paulSizes->append(ulSize);
        if (paclCreated)
            paclCreated->append(clCreated);
        if (paclModified)
            paclModified->append(clModified);
    }
}

void CPathTools::vGetFileInfoListInFolder(const QString& clStrFolder, const QStringList& aclStrNames, QStringList* paclStrErrors,
                                          QStringList* paclStrAttributes, QList<int>* paiAttributes, QStringList* paclStrSizes,
                                          QList<quint32>* paulSizes, QStringList* paclStrCreated, QList<QDateTime>* paclCreated,
                                          QStringList* paclStrModified, QList<QDateTime>* paclModified)
{
    QStringList aclStrPaths;
    aclStrPaths.reserve(aclStrNames.size());
    for (const QString& clStrName : aclStrNames)
        aclStrPaths.append(cStrAppendPath(clStrFolder, clStrName));
    vGetFileInfoList(aclStrPaths, paclStrErrors, paclStrAttributes, paiAttributes, paclStrSizes, paulSizes, paclStrCreated,
                     paclCreated, paclStrModified, paclModified);
}

// Reads errno as it stands, so call it straight after the failure, before another system call can
// change it.
void CPathTools::vGetLastErrorText(QString& clStrOut)
{
    vGetOsErrorText(clStrOut, errno);
}

// A file that is not there counts as deleted, and so does a drive path. With fReport a failure is
// shown and *pfSuccess becomes false. Without it the exception is thrown and *pfSuccess stays
// true, so the caller must go by the exception.
void CPathTools::vDeleteFile(const QString& clStrPath, bool* pfSuccess, bool fReport)
{
    if (pfSuccess)
        *pfSuccess = true;
    if (fIsDrivePath(clStrPath))
        return;
    const QString clStrFile = CPathTools::cStrWithSlashes(clStrPath);
    // Runs again only when the user chooses to retry after a sharing violation. The status is read
    // anew each time, so a file that has gone meanwhile ends the loop as a success.
    for (;;) {
        CFileStatus clStatus;
        if (!CFileStatus::GetStatus(clStrFile, clStatus))
            return;
        try {
            // Removing a name needs no write permission on the file itself,
            // so its read-only state need not be cleared first.
            if (::unlink(QFile::encodeName(clStrFile).constData()) != 0)
                CFileException::ThrowOsError(errno);
            return;
        } catch (CFileException& e) {
            // Caught by a non-const reference, so that the rethrow below carries the name set
            // here.
            e.m_strFileName = QStringLiteral("<%1>").arg(clStrPath);
            if (!fReport)
                throw;
            const QString clStrMessage = e.cStrGetErrorMessage();
            if (e.m_cause == CFileException::sharingViolation) {
                if (CInteraction::instance().iMessageBox(clStrMessage, MB_RETRYCANCEL | MB_ICONHAND) == IDRETRY)
                    continue;
            } else {
                CInteraction::instance().iMessageBox(clStrMessage, MB_OK | MB_ICONEXCLAMATION);
            }
            if (pfSuccess)
                *pfSuccess = false;
            return;
        }
    }
}

// Deletes depth first, sparing what the keep list names. A full path spares that entry with all
// below it, and a bare file name spares files of that name in any folder. With fContentsOnly the
// folders themselves stay, at all depths. The caller's list is changed: one trailing separator is
// cut from its entries.
bool CPathTools::fDeleteDirectoryTree(const QString& clStrFolder, bool fContentsOnly, QStringList* paclStrKeep)
{
    // An empty folder would be joined into paths below the file-system root.
    if (clStrFolder.isEmpty())
        return false;
    QStringList aclStrNoKeep;
    QStringList& aclStrKeep = paclStrKeep ? *paclStrKeep : aclStrNoKeep;
    for (QString& clStrEntry : aclStrKeep)
        if (fEndsInSeparator(clStrEntry))
            clStrEntry.chop(1);

    try {
        const QString clStrDir = CPathTools::cStrWithSlashes(clStrFolder);
        // With a trailing separator the system would resolve the link and look at the folder
        // behind it, so the link test and unlink need the path without one.
        const QString clStrDirWithout = cStrWithoutBackslash(clStrDir);
        // A link is never followed, so the files it leads to stay untouched:
        // the link itself goes, or stays when the folder is to be kept.
        if (QFileInfo(clStrDirWithout).isSymLink()) {
            if (fContentsOnly || fInList(aclStrKeep, clStrDirWithout) || fLeadsToKeptPath(aclStrKeep, clStrDir))
                return true;
            return ::unlink(QFile::encodeName(clStrDirWithout).constData()) == 0;
        }
        // Hidden and system entries must be listed too, since any left behind would make rmdir
        // fail. The list is complete before the first deletion.
        const QFileInfoList aclEntries = QDir(clStrDir).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QFileInfo& clEntry : aclEntries) {
            QString clStrPath = clStrDir;
            vAppendPath(clStrPath, clEntry.fileName());
            if (fInList(aclStrKeep, clStrPath))
                continue;
            // isDir() is also true for a link to a folder. Such a link is deleted like a file, so
            // that nothing behind it is touched.
            if (clEntry.isDir() && !clEntry.isSymLink()) {
                // The result is not used: a subfolder that could not be removed makes the rmdir of
                // this folder fail, and that gives false.
                fDeleteDirectoryTree(clStrPath, fContentsOnly, &aclStrKeep);
                continue;
            }
            // When the folder itself is on the list, as the starting folder can be, its own files
            // stay, but its subfolders are still entered.
            if (fInList(aclStrKeep, clStrDirWithout) || fInList(aclStrKeep, clEntry.fileName()))
                continue;
            vDeleteFile(clStrPath, nullptr, true);
        }
        if (fContentsOnly)
            return true;
        // A folder on the way to a kept path is left without counting as a failure: keeping
        // "/t/a/b.txt" while deleting "/t" leaves "/t" and "/t/a" and still gives true.
        if (fIstVerzeichnisVorhanden(clStrDir) && !fLeadsToKeptPath(aclStrKeep, clStrDir)
            && ::rmdir(QFile::encodeName(clStrDir).constData()) != 0)
            return false;
        return true;
    } catch (const CException&) {
        return false;
    }
}

// Turns "Über uns.html" into "Ueber_uns.html". Separators become "_" too, so pass a name, not a
// path. Different names can come out equal: "a b" and "a_b" both give "a_b".
void CPathTools::vMakeWebName(QString& clStrName)
{
    QString clStrWeb;
    clStrWeb.reserve(clStrName.size());
    for (qsizetype i = 0; i < clStrName.size(); ++i) {
        const QChar c = clStrName.at(i);
        const char16_t u = c.unicode();
        // Plain ASCII ranges instead of isLetter(), which would let letters such as "é" through.
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '_' || u == '.') {
            clStrWeb += c;
            continue;
        }
        switch (u) {
        case u'Ä': clStrWeb += QStringLiteral("Ae"); break;
        case u'Ö': clStrWeb += QStringLiteral("Oe"); break;
        case u'Ü': clStrWeb += QStringLiteral("Ue"); break;
        case u'ä': clStrWeb += QStringLiteral("ae"); break;
        case u'ö': clStrWeb += QStringLiteral("oe"); break;
        case u'ü': clStrWeb += QStringLiteral("ue"); break;
        case u'ß': clStrWeb += QStringLiteral("ss"); break;
        default:
            // A character outside the basic plane is one character, not two.
            if (c.isHighSurrogate() && i + 1 < clStrName.size() && clStrName.at(i + 1).isLowSurrogate())
                ++i;
            clStrWeb += QLatin1Char('_');
        }
    }
    clStrName = clStrWeb;
}

// The root counts only by its length and is not compared with the path, so the path must begin
// with it. With the root "/srv/www/" (9 characters), "/srv/www/a/b.html" leaves "a/b.html". A root
// without its final separator would give two slashes after the host.
bool CPathTools::fPathToURL(QString& clStrPath, const QString& clStrServerRoot, int iPort)
{
    const QString clStrPort = iPort == 80 ? QString() : QStringLiteral(":%1").arg(iPort);
    // Both values go into one arg() call. In two chained calls, a "%1" in the path could be taken
    // for a placeholder.
    clStrPath = QStringLiteral("http://localhost%1/%2").arg(clStrPort, CPathTools::cStrWithSlashes(clStrPath).mid(clStrServerRoot.size()));
    return true;
}

// Corrects the path segment by segment to the spelling on disk and changes clStrPath only on
// success. For "/Data/a.PNG", with "/data/A.png" on disk, it gives the latter.
bool CPathTools::fFindPathIgnoringCase(QString& clStrPath)
{
    const QString clStrWanted = CPathTools::cStrWithSlashes(clStrPath);
    if (clStrWanted.isEmpty() || fIsDrivePath(clStrWanted))
        return false;
    // A path spelled correctly ends here, without any folder being read.
    if (QFileInfo::exists(clStrWanted)) {
        clStrPath = clStrWanted;
        return true;
    }
    QString clStrFound = clStrWanted.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    const QStringList aclStrSegments = clStrWanted.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& clStrSegment : aclStrSegments) {
        // Taken before the separator is added. It is empty at the start of a relative path, and
        // the search then reads the current folder.
        const QString clStrParent = clStrFound;
        if (!clStrFound.isEmpty() && !clStrFound.endsWith(QLatin1Char('/')))
            clStrFound += QLatin1Char('/');
        // A segment that exists as written is taken over, so a folder is read only where the
        // spelling differs.
        if (clStrSegment == QLatin1String(".") || clStrSegment == QLatin1String("..")
            || QFileInfo::exists(clStrFound + clStrSegment)) {
            clStrFound += clStrSegment;
            continue;
        }
        QString clStrEntry;
        // The choice is final. If "FOO" leads to "Foo" but the rest of the path lies in "foo"
        // beside it, the answer is false.
        if (!fFindEntryIgnoringCase(clStrParent.isEmpty() ? QStringLiteral(".") : clStrParent, clStrSegment, clStrEntry))
            return false;
        clStrFound += clStrEntry;
    }
    // The split drops empty parts and with them a trailing separator, so it is put back here.
    // Doubled separators inside the path stay reduced to one.
    if (clStrWanted.endsWith(QLatin1Char('/')) && !clStrFound.endsWith(QLatin1Char('/')))
        clStrFound += QLatin1Char('/');
    clStrPath = clStrFound;
    return true;
}
