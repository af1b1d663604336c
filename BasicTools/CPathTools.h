// The path and file functions of every program and library: joining and
// splitting paths, extensions, existence tests, folder trees, copying and
// deleting files, the facts of a file list, the system's error text and the
// local address of a file below an HTTP root.
//
// Stored paths may be in Windows form: every function takes "\" and "/" alike
// and gives "/" in what it returns. A path that starts with a drive letter
// ("C:") names no local file. Where a name from data, a template or an address
// may differ in case from the file on disk, fFindPathIgnoringCase finds it.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

struct CFileStatus;

class CPathTools {
public:
    virtual ~CPathTools() = default;

    // Drive and folder: everything up to and including the last separator;
    // without one only the drive ("C:") or an empty text.
    static QString cStrGetFolder(const QString& clStrPath);
    static void vGetFolder(QString& clStrOut, const QString& clStrPath);
    // The folder without its trailing separator, unless that would leave only
    // a root ("C:/" and "/" stay); written only when shorter than iSize.
    static void vGetFolderBuffer(QString& clStrBuffer, int iSize, const QString& clStrPath);

    // The text after the last separator, ":" or "." (a trailing separator does
    // not count, the first character is never looked at); piPos receives the
    // position of that character. Without one, nothing is written and the
    // text form gives an empty text.
    static QString cStrGetLastComponent(const QString& clStrPath, int* piPos = nullptr);
    static void vGetLastComponent(QString& clStrBuffer, const QString& clStrPath, int* piPos = nullptr);

    // The last path element without its extension (from its last ".").
    static QString cStrGetFileTitle(const QString& clStrPath);
    static void vGetFileTitleBuffer(QString& clStrBuffer, int iSize, const QString& clStrPath);
    // The last path element with its extension.
    static QString cStrGetFileName(const QString& clStrPath);
    static void vGetFileName(QString& clStrOut, const QString& clStrPath);
    static void vGetFileNameBuffer(QString& clStrBuffer, int iSize, const QString& clStrPath);
    // The text after the first "." of the whole argument; empty without one.
    static QString cStrGetExtension(const QString& clStrName);

    // Joins a name to a path: an empty path gives "/" + name; a separator is
    // put between them unless the path ends in one; the name stays as it is.
    static QString& pszAppendPath(QString& clStrBuffer, const QString& clStrName);
    static void vAppendPath(QString& clStrPath, const QString& clStrName);
    static void vAddPathPart(QString& clStrPath, const QString& clStrName);
    static void vPathAppend(QString& clStrPath, const QString& clStrName);
    // The joined path as a new text.
    static QString cStrAppendPath(const QString& clStrPath, const QString& clStrName);

    // Empty becomes "/"; otherwise "/" is appended unless the text ends in a separator.
    static void vAddBackslash(QString& clStrPath);
    // The same; true when the result is shorter than iSize, otherwise the
    // buffer receives its first iSize - 1 characters and the answer is false.
    static bool fAddBackslash(QString& clStrBuffer, int iSize);
    // The path with every "\" turned into "/".
    static QString cStrWithSlashes(const QString& clStrPath);

    // Removes one trailing separator.
    static void vRemoveBackslash(QString& clStrPath);
    static QString cStrWithoutBackslash(const QString& clStrPath);

    // Existence tests never fail: a missing drive, file or folder answers false.
    static bool fIstDateiVorhanden(const QString& clStrPath);
    static bool fIstVerzeichnisVorhanden(const QString& clStrPath);
    // False only for a drive-letter path: there are no drives here.
    static bool fIstLaufwerkVorhanden(const QString& clStrPath = QString());

    // Creates the folder and its missing parents. False when it already
    // exists or cannot be created.
    static bool fCreateDirectoryTree(const QString& clStrPath);

    // Copies a file; the copy keeps the source's times (or takes pclStatus)
    // and may be written by its owner. Unless fFailIfExists, an existing
    // target is deleted first (reported when fReport); a target that is the
    // source file itself (by another name or a link) holds the copy already
    // and stays untouched. False when a small file (below 51200 bytes) cannot
    // be copied, or when the target exists and fFailIfExists is set; other
    // failures throw CFileException.
    static bool fCopyFile(const QString& clStrSource, const QString& clStrTarget, bool fFailIfExists,
                          const CFileStatus* pclStatus = nullptr, bool fReport = false);

    // The facts of one file for a file list; every output may be null. When
    // the file is not found the error text receives the system's text, the
    // other texts are emptied, the numbers become 0 and the times null.
    static void vGetFileInfo(const QString& clStrPath, QString* pclStrError = nullptr, QString* pclStrAttributes = nullptr,
                             int* piAttributes = nullptr, QString* pclStrSize = nullptr, quint32* pulSize = nullptr,
                             QString* pclStrCreated = nullptr, QDateTime* pclCreated = nullptr,
                             QString* pclStrModified = nullptr, QDateTime* pclModified = nullptr);
    // The same for a list of paths: each given list is emptied, then gets one
    // entry per path, in order.
    static void vGetFileInfoList(const QStringList& aclStrPaths, QStringList* paclStrErrors = nullptr,
                                 QStringList* paclStrAttributes = nullptr, QList<int>* paiAttributes = nullptr,
                                 QStringList* paclStrSizes = nullptr, QList<quint32>* paulSizes = nullptr,
                                 QStringList* paclStrCreated = nullptr, QList<QDateTime>* paclCreated = nullptr,
                                 QStringList* paclStrModified = nullptr, QList<QDateTime>* paclModified = nullptr);
    static void vGetFileInfoListInFolder(const QString& clStrFolder, const QStringList& aclStrNames,
                                         QStringList* paclStrErrors = nullptr, QStringList* paclStrAttributes = nullptr,
                                         QList<int>* paiAttributes = nullptr, QStringList* paclStrSizes = nullptr,
                                         QList<quint32>* paulSizes = nullptr, QStringList* paclStrCreated = nullptr,
                                         QList<QDateTime>* paclCreated = nullptr, QStringList* paclStrModified = nullptr,
                                         QList<QDateTime>* paclModified = nullptr);

    // The system's text for the calling thread's last error.
    static void vGetLastErrorText(QString& clStrOut);

    // Deletes a file (read-only or not); a missing file is no error. A failure throws CFileException naming "<path>", or with
    // fReport is shown (a busy file with Retry and Cancel) and clears the
    // success flag.
    static void vDeleteFile(const QString& clStrPath, bool* pfSuccess = nullptr, bool fReport = false);
    // Deletes the files below the folder and, unless fContentsOnly, its
    // folders and the folder itself. Entries whose path is in the keep list,
    // files whose folder or name is in it, and folders that lead to a kept
    // path stay. Links are removed, never followed. Never throws.
    static bool fDeleteDirectoryTree(const QString& clStrFolder, bool fContentsOnly, QStringList* paclStrKeep = nullptr);

    // Makes a text usable as a file name in a web site: letters, digits, "-",
    // "_" and "." stay, umlauts and "ß" are spelt out, everything else is "_".
    static void vMakeWebName(QString& clStrName);
    // Replaces a file path below an HTTP root by its address on this machine;
    // the root is cut off by its length alone.
    static bool fPathToURL(QString& clStrPath, const QString& clStrServerRoot, int iPort);

    // Finds an existing file or folder whose path equals the given one
    // without case, segment by segment (an exact match is taken first). On
    // success the path is replaced by the one on disk.
    static bool fFindPathIgnoringCase(QString& clStrPath);
};
