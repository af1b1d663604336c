// Maps a request path onto the root folders of a port. A path never leaves
// its root: backslashes count as separators, "." and ".." are resolved before
// the check, a NUL byte is refused, and the existing part of the path must
// lie inside the root after symbolic links are resolved too.
#pragma once

#include <QString>
#include <QStringList>

#include <sys/stat.h>

struct CPortRecord;

class CUrlMapper {
public:
    struct Location {
        QString clStrPath;      // the existing file or folder, without a trailing separator
        QString clStrPathInfo;  // the components behind a file, "/a/b"; empty without
        QString clStrRoot;      // the root the path was built from
        bool fFolder = false;
        struct stat clStat {};  // the status of the path when it was mapped
    };
    enum class Outcome { Mapped, BadRequest, NotFound };

    explicit CUrlMapper(const CPortRecord& clRecord);

    // Joins the path to the roots: the first root with the whole path, every
    // further root with the file name only; the first candidate that exists
    // wins, else the last one. False when the path cannot be mapped (it
    // climbs above the root, or holds a control character).
    bool fMapUrlToPath(const QString& clStrUrlPath, QString& clStrOut, QString& clStrRoot) const;

    // Maps and walks up to the existing part: a file with what was cut off as
    // its path info, or the folder the path names. A folder above a missing
    // part, or nothing existing, is not found.
    Outcome eLocate(const QString& clStrUrlPath, Location& clOut) const;

    // The first of the names that exists in the folder as a file; empty when none.
    static QString cStrFindDefault(const QString& clStrFolder, const QStringList& clStrAryNames);
    // True when a component of the path below the root is hidden (begins with ".").
    static bool fIsHidden(const QString& clStrPath, const QString& clStrRoot);
    // The root as a clean folder path with "/" separators.
    static QString cStrCleanRoot(const QString& clStrRoot);
    // "http://localhost[:port]/" + the part of the path behind the root.
    static QString cStrPathToUrl(const QString& clStrPath, const QString& clStrRoot, unsigned uiPort);

private:
    struct Status {
        struct stat clStat {};   // of what the path leads to
        bool fFolder = false;
        bool fLink = false;      // the last component itself is a symbolic link
    };
    // The mapping, with the status of the path when it exists (fExists).
    bool fMapUrlToPath(const QString& clStrUrlPath, QString& clStrOut, QString& clStrRoot, Status& clStatus,
                       bool& fExists) const;
    // False when nothing exists at the path (a dangling link included).
    static bool fStatPath(const QString& clStrPath, Status& clOut);
    // True when no component between the root and the last one is a symbolic link.
    static bool fLinkFreeBelowRoot(const QString& clStrPath, const QString& clStrRoot);
    static bool fInside(const QString& clStrPath, const QString& clStrRoot);
    // False for a relative path that cleaning would leave as it is.
    static bool fNeedsCleaning(QStringView clPath);
    static bool fResolvesInside(const QString& clStrPath, const QString& clStrRoot);

    const CPortRecord& m_clRecord;
};
