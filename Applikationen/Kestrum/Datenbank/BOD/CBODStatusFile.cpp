// The status files: encoding through the archive stream over memory, so the
// length prefixes of the keys are the framework's string prefixes.
#include "Applikationen/Kestrum/Datenbank/BOD/CBODStatusFile.h"

#include "Applikationen/Kestrum/Datenbank/BOD/CMemoryFile.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CArchiveStream.h"
#include "BasicTools/CPathTools.h"
#include "Platform/System/CAtomicFile.h"
#include "Platform/System/CException.h"

#include <QFile>

#include <cerrno>

QByteArray CBODStatusFile::baEncode(const Map& clMap)
{
    CMemoryFile clFile(QStringLiteral("BOD.PER"));
    CArchiveStream clStream(&clFile, CArchiveStream::store);
    // The count goes first because clDecode relies on it to know how many pairs follow. The pairs
    // come in hash order, so equal maps need not give equal bytes.
    clStream.vWriteDword(static_cast<std::uint32_t>(clMap.size()));
    for (auto it = clMap.cbegin(); it != clMap.cend(); ++it) {
        clStream.vWriteText(it.key());
        clStream.vWriteDword(it.value());
    }
    // Closed before the bytes are taken, so that nothing is left behind in the stream;
    // CMemoryFile::Close does nothing, and the bytes outlive it.
    clStream.Close();
    return clFile.baGetBytes();
}

CBODStatusFile::Map CBODStatusFile::clDecode(const QByteArray& baBytes, const QString& clStrPath)
{
    CMemoryFile clFile(clStrPath, baBytes);
    CArchiveStream clStream(&clFile, CArchiveStream::load);
    // Taken as signed, so a damaged count such as 0xFFFFFFFF becomes -1 and is refused instead of
    // starting a huge loop.
    const auto iCount = static_cast<std::int32_t>(clStream.dwReadDword());
    if (iCount < 0)
        throw CFileException(CFileException::invalidFile, -1, clStrPath);
    Map clMap;
    for (std::int32_t i = 0; i < iCount; ++i) {
        // The key is read in a statement of its own: C++ does not fix the order in which the
        // arguments of insert are evaluated, and the key must leave the stream before its value.
        const QString clStrKey = clStream.clStrReadText();
        clMap.insert(clStrKey, clStream.dwReadDword());
    }
    // The file is written whole, so anything after the last entry means the
    // count itself was damaged.
    char cExtra = 0;
    if (clStream.Read(&cExtra, 1) != 0)
        throw CFileException(CFileException::invalidFile, -1, clStrPath);
    return clMap;
}

CBODStatusFile::CBODStatusFile(const QString& clStrDatabaseFolder)
    : m_clStrStatusPath(clStrDatabaseFolder), m_clStrMarkerPath(clStrDatabaseFolder)
{
    CPathTools::vPathAppend(m_clStrStatusPath, QStringLiteral("BOD.PER"));
    CPathTools::vPathAppend(m_clStrMarkerPath, QStringLiteral("BOD.MRK"));
}

void CBODStatusFile::vSave(const Map& clMap) const
{
    // Encoding is finished before the disk is touched, so an error there cannot harm the old file.
    // The marker is left alone; removing it after a save is up to the caller.
    const QByteArray baBytes = baEncode(clMap);
    CAtomicFile::vWriteFile(CPathTools::cStrWithSlashes(m_clStrStatusPath), baBytes);
}

CBODStatusFile::Map CBODStatusFile::clRestore() const
{
    QFile clFile(CPathTools::cStrWithSlashes(m_clStrStatusPath));
    // Only a missing file counts as an empty map; one that exists but cannot be opened raises, so
    // pending objects are not silently forgotten.
    if (!clFile.exists())
        return Map();
    // Cleared so that an older error is not reported as the reason; if the failed open sets no
    // errno, EIO stands in.
    errno = 0;
    if (!clFile.open(QIODevice::ReadOnly))
        CFileException::ThrowOsError(errno != 0 ? errno : EIO, m_clStrStatusPath);
    const QByteArray baBytes = clFile.readAll();
    // readAll reports no failure itself and returns what it got, so without this check a read
    // error would look like a cut file.
    if (clFile.error() != QFileDevice::NoError)
        throw CFileException(CFileException::hardIO, -1, m_clStrStatusPath);
    return clDecode(baBytes, m_clStrStatusPath);
}

bool CBODStatusFile::fMarkerExists() const
{
    return CPathTools::fIstDateiVorhanden(m_clStrMarkerPath);
}

void CBODStatusFile::vCreateMarker() const
{
    QFile clFile(CPathTools::cStrWithSlashes(m_clStrMarkerPath));
    errno = 0;
    // Opening for writing already creates the file, and the QFile closes it on leaving; an
    // existing marker is simply emptied again.
    if (!clFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        CFileException::ThrowOsError(errno != 0 ? errno : EIO, m_clStrMarkerPath);
}

void CBODStatusFile::vDeleteMarker() const
{
    CPathTools::vDeleteFile(m_clStrMarkerPath, nullptr, true);
}
