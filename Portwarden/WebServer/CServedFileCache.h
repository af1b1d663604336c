// Remembers the served files whose whole content was found free of data-view
// calls, so that later requests for the same, unchanged file can be sent by
// the kernel without reading it through the server; small ones are kept
// whole and go out from memory, larger ones stay open while they are asked
// for (a few of them, for a few seconds: a deleted file must not stay
// open for long). A file counts as the
// same while its device, inode, size, modification and change times are; a
// file changed within the last second is not remembered, since a second
// change within the clock's granularity would leave its times as they were.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTimer>

#include <memory>

#include <sys/stat.h>

class CKeptFile;

class CServedFileCache {
public:
    CServedFileCache();
    ~CServedFileCache();

    struct Ident {
        dev_t uiDevice = 0;
        ino_t uiInode = 0;
        off_t iSize = 0;
        timespec tModified {};
        timespec tChanged {};

        static Ident clFrom(const struct stat& clStat);
        bool operator==(const Ident& clOther) const;
    };

    // Files up to this size are kept whole.
    static constexpr qsizetype s_iMaxKeptBody = 64 * 1024;

    // True when the file was found plain in exactly this version.
    bool fIsPlain(const QString& clStrPath, const Ident& clIdent) const;
    // The same, with the content of a small plain file (pclBody; null when not kept).
    bool fIsPlain(const QString& clStrPath, const Ident& clIdent, const QByteArray*& pclBody) const;
    // clBody: the whole content when the file is small enough to be kept, else null.
    void vRememberPlain(const QString& clStrPath, const Ident& clIdent, const QByteArray& clBody = QByteArray());
    // What the remembered files hold in memory, as counted against the cap.
    qsizetype iGetHeldBytes() const { return m_iKeptBytes; }
    // The open file of a plain file in exactly this version; null when none is kept.
    std::shared_ptr<CKeptFile> pclOpenFile(const QString& clStrPath, const Ident& clIdent);
    // Takes the file just opened for a plain file of this version and answers its holder;
    // it stays open for later requests while there is room for it.
    std::shared_ptr<CKeptFile> pclKeepOpen(const QString& clStrPath, const Ident& clIdent, int iFile);

private:
    struct Entry {
        Ident clIdent;
        QByteArray clBody;   // null unless kept
        std::shared_ptr<CKeptFile> pclFile;
        qint64 iLastUseMs = 0;
    };

    void vCloseIdleFiles();
    // What an entry holds in memory, counted against the cap.
    static qsizetype iEntryBytes(const QString& clStrPath, const QByteArray& clBody);
    static qint64 iNowMs();

    static constexpr qsizetype s_iMaxEntries = 4096;
    static constexpr int s_iMaxOpenFiles = 16;
    static constexpr int s_iOpenIdleMs = 2000;
    static constexpr qsizetype s_iMaxKeptBytes = 16 * 1024 * 1024;
    static constexpr long long s_llSettleNs = 1000LL * 1000 * 1000;

    QHash<QString, Entry> m_clPlain;
    qsizetype m_iKeptBytes = 0;   // everything the entries hold
    int m_iOpenFiles = 0;
    QTimer m_clIdleTimer;   // runs while files are kept open
};
