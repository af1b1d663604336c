#include "Applikationen/Kestrum/Manager/Markupdesk/CScriptFileGuard.h"

#include "Exception/CKestrumException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cstdio>

namespace {

// Copies are hidden files "<prefix><file name>.<six characters>" in the file's folder.
constexpr char s_szCopyPrefix[] = ".$Markupdesk-";
constexpr int s_iUniqueLength = 6;

QString cStrCopyStem(const QFileInfo& clFile)
{
    return QString::fromLatin1(s_szCopyPrefix) + clFile.fileName() + u'.';
}

[[noreturn]] void vThrowFileError(const QString& clStrText, const QString& clStrPath)
{
    THROW_KESTRUM(QStringLiteral("%1 \"%2\"").arg(clStrText, QDir::toNativeSeparators(clStrPath)));
}

QByteArray baReadWhole(const QString& clStrPath)
{
    QFile clFile(clStrPath);
    if (!clFile.open(QIODevice::ReadOnly))
        vThrowFileError(QStringLiteral("Datei kann nicht geöffnet werden:"), clStrPath);
    const qint64 iSize = clFile.size();
    QByteArray baContent = clFile.readAll();
    if (clFile.error() != QFileDevice::NoError || baContent.size() != iSize)
        THROW_KESTRUM(QStringLiteral("LeseFehler"));
    return baContent;
}

// Replaces the target by the source in one step (rename over an existing file).
bool fRenameOver(const QString& clStrSource, const QString& clStrTarget)
{
    return std::rename(QFile::encodeName(clStrSource).constData(), QFile::encodeName(clStrTarget).constData()) == 0;
}

} // namespace

CScriptFileGuard::CScriptFileGuard(const QString& clStrPath) : m_clStrPath(clStrPath)
{
    const QByteArray baSaved = baReadWhole(clStrPath);
    const QFileInfo clFile(clStrPath);
    QTemporaryFile clCopy(clFile.absoluteDir().filePath(cStrCopyStem(clFile) + QStringLiteral("XXXXXX")));
    clCopy.setAutoRemove(false);
    if (!clCopy.open() || clCopy.write(baSaved) != baSaved.size() || !clCopy.flush()) {
        clCopy.remove();
        vThrowFileError(QStringLiteral("Sicherungskopie kann nicht geschrieben werden:"), clStrPath);
    }
    // The copy takes the file's permissions, so that putting it back changes nothing else.
    clCopy.setPermissions(QFile::permissions(clStrPath));
    m_clStrCopy = clCopy.fileName();
}

CScriptFileGuard::~CScriptFileGuard()
{
    if (!m_fRestored)
        m_fRestored = fRenameOver(m_clStrCopy, m_clStrPath);
}

void CScriptFileGuard::vWrite(const QByteArray& baContent)
{
    // Written in place, as the script expects to find the object's own file.
    QFile clFile(m_clStrPath);
    if (!clFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || clFile.write(baContent) != baContent.size() || !clFile.flush())
        vThrowFileError(QStringLiteral("Datei kann nicht geschrieben werden:"), m_clStrPath);
}

QByteArray CScriptFileGuard::baRead() const
{
    return baReadWhole(m_clStrPath);
}

void CScriptFileGuard::vRestore()
{
    if (m_fRestored)
        return;
    if (!fRenameOver(m_clStrCopy, m_clStrPath))
        vThrowFileError(QStringLiteral("Sicherungskopie kann nicht zurückgeschrieben werden:"), m_clStrPath);
    m_fRestored = true;
}

bool CScriptFileGuard::fRecoverLeftCopy(const QString& clStrPath)
{
    const QFileInfo clFile(clStrPath);
    const QString clStrStem = cStrCopyStem(clFile);
    const QStringList clStrAryCopies =
        clFile.absoluteDir().entryList({clStrStem + u'*'}, QDir::Files | QDir::Hidden | QDir::System, QDir::Time | QDir::Reversed);
    bool fRecovered = false;
    for (const QString& clStrCopy : clStrAryCopies) {
        // Only the copies of this very file: a longer file name could share the stem.
        if (clStrCopy.size() != clStrStem.size() + s_iUniqueLength)
            continue;
        const QString clStrCopyPath = clFile.absoluteDir().filePath(clStrCopy);
        // A load puts every copy back before the next script runs, so there is
        // one; should there be more, the oldest holds what was saved.
        if (!fRecovered)
            fRecovered = fRenameOver(clStrCopyPath, clStrPath);
        else
            QFile::remove(clStrCopyPath);
    }
    return fRecovered;
}
