// The gzip-backed file: written through zlib's file functions, read in one
// pass by CGZipReader. A written file goes to a temporary file first and
// replaces the target only when it is closed without an error, so a failed
// export never destroys the previous file.
#include "BasicTools/CGZipFile.h"

#include "BasicTools/CGZipReader.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CFileAccessException.h"
#include "Exception/CGetLastErrorException.h"
#include "Platform/System/CAtomicFile.h"
#include "Platform/System/CFileStatus.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QFile>

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <unistd.h>
#include <utility>

namespace {

// zlib's calls count in int.
constexpr unsigned s_uChunk = 1u << 30;
// Fewer, larger writes than zlib's default of 8 KB.
constexpr unsigned s_uWriteBuffer = 1u << 17;

} // namespace

CGZipFile::CGZipFile() = default;

CGZipFile::CGZipFile(const QString& clStrPath, unsigned uFlags)
{
    Open(clStrPath, uFlags, nullptr);
}

CGZipFile::~CGZipFile()
{
    // Nothing read can be lost any more.
    m_pclReader.reset();
    if (!m_pvGzFile)
        return;
    // Compared with the count at opening, not with zero: a file opened and destroyed during the
    // same unwinding (1 and 1) is still kept, while one opened at 0 and destroyed at 1 is dropped
    // and the old file stays.
    const bool fKeep = !m_fWriteFailed && std::uncaught_exceptions() <= m_iUncaughtAtOpen;
    try {
        vCloseStream(fKeep);
    } catch (const CException& e) {
        // A destructor cannot raise: the user learns that the file was not written.
        CInteraction::instance().iReportException(e, MB_OK, CInteraction::ReportTitle::Pellmoor);
    }
}

QString CGZipFile::GetFileName() const
{
    return CPathTools::cStrGetFileName(m_clStrFilePath);
}

QString CGZipFile::GetFileTitle() const
{
    return CPathTools::cStrGetFileTitle(m_clStrFilePath);
}

CFileException CGZipFile::clFileException(const QString& clStrError) const
{
    return CFileException(CFileException::genericException, -1,
                          QStringLiteral("Dateiname : %1 (Error : %2)").arg(m_clStrFilePath, clStrError));
}

CFileException CGZipFile::clBuildFileException() const
{
    if (m_pclReader && !m_pclReader->clStrGetError().isEmpty())
        return clFileException(m_pclReader->clStrGetError());
    // Saved before the zlib call, since later calls may change errno.
    const int iOsError = errno;
    int iError = Z_OK;
    // Without a write stream, for example when Write is called on a file opened for reading, the
    // text is that of Z_STREAM_ERROR.
    const char* pszError = m_pvGzFile ? gzerror(m_pvGzFile, &iError) : zError(Z_STREAM_ERROR);
    // A failure of the file itself (a full disk) is told by its cause.
    if (iError == Z_ERRNO && iOsError != 0)
        return CFileException(CFileException::OsErrorToException(iOsError), iOsError, m_clStrFilePath);
    return clFileException(QString::fromLocal8Bit(pszError));
}

void CGZipFile::vPrepareOverwrite(const QString& clStrPath)
{
    QString clStrError;
    int iAttributes = 0;
    CPathTools::vGetFileInfo(clStrPath, &clStrError, nullptr, &iAttributes);
    if (!clStrError.isEmpty())
        throw CFileAccessException(clStrPath, std::make_unique<CPellmoorException>(clStrError));
    if (!(iAttributes & CFileStatus::readOnly))
        return;
    const QString clStrQuestion = QStringLiteral("Die Zieldatei:\r\n<%1>\r\nist schreibgeschützt.\r\n"
                                                 "Sind Sie sicher das Sie die Datei überschreiben wollen?")
                                      .arg(clStrPath);
    // Any answer but yes raises, so the caller never gets to open the stream.
    if (CInteraction::instance().iMessageBox(clStrQuestion, MB_YESNO) != IDYES)
        throw CPellmoorException(QStringLiteral("Der Schreibvorgang wurde vom Benutzer abbgebrochen"));
    CFileStatus clStatus;
    clStatus.m_attribute = CFileStatus::normal;
    try {
        CFileStatus::SetStatus(clStrPath, clStatus);
    } catch (const CFileException& e) {
        throw CGetLastErrorException(clStrPath, nullptr, static_cast<unsigned long>(e.m_lOsError));
    }
}

gzFile_s* CGZipFile::pvOpenWriteStream(const QString& clStrPath)
{
    auto pclTarget = std::make_unique<CAtomicFile>(clStrPath);
    // The target is held locally until the stream exists; an early return therefore destroys it
    // uncommitted.
    pclTarget->Open();
    // The stream gets a descriptor of its own, which gzclose closes.
    const int iDescriptor = ::dup(pclTarget->iHandle());
    if (iDescriptor < 0)
        return nullptr;
    gzFile_s* pvStream = gzdopen(iDescriptor, "wb9");
    // gzdopen takes over the descriptor only when it succeeds, so here it must be closed by hand.
    if (!pvStream) {
        ::close(iDescriptor);
        return nullptr;
    }
    // zlib accepts a new buffer size only before the first write.
    gzbuffer(pvStream, s_uWriteBuffer);
    m_pclTarget = std::move(pclTarget);
    return pvStream;
}

bool CGZipFile::Open(const QString& clStrPath, unsigned uFlags, CFileException* pError)
{
    // A file still open is finished first, which may replace its target; if that raises, the new
    // file is not opened and the path stays the old one.
    Close();
    m_clStrFilePath = clStrPath;
    m_fWriteFailed = false;
    const bool fWrite = (uFlags & modeWrite) != 0;
    // Done outside the try block, so a refusal by the user raises even when the caller passed
    // pError.
    if (fWrite && CPathTools::fIstDateiVorhanden(clStrPath))
        vPrepareOverwrite(clStrPath);
    try {
        bool fOpened = false;
        if (fWrite) {
            m_pvGzFile = pvOpenWriteStream(clStrPath);
            fOpened = m_pvGzFile != nullptr;
        } else {
            m_pclReader = std::make_unique<CGZipReader>();
            fOpened = m_pclReader->fOpen(clStrPath);
            if (!fOpened)
                m_pclReader.reset();
        }
        if (!fOpened)
            throw clBuildFileException();
    } catch (const CFileException& e) {
        if (!pError)
            throw;
        *pError = e;
        return false;
    }
    // Noted only after a successful opening; the destructor measures against it.
    m_iUncaughtAtOpen = std::uncaught_exceptions();
    return true;
}

quint64 CGZipFile::Seek(qint64 lOffset, unsigned)
{
    return static_cast<quint64>(lOffset);
}

quint64 CGZipFile::GetLength() const
{
    quint32 ulSize = 0;
    CPathTools::vGetFileInfo(m_clStrFilePath, nullptr, nullptr, nullptr, nullptr, &ulSize);
    return ulSize;
}

unsigned CGZipFile::Read(void* pvBuffer, unsigned uCount)
{
    // A request for nothing succeeds even without a reader, as it does in Write without a stream.
    if (uCount == 0)
        return 0;
    if (!m_pclReader)
        throw clBuildFileException();
    const qint64 iRead = m_pclReader->iRead(static_cast<char*>(pvBuffer), uCount);
    if (iRead < 0)
        throw clBuildFileException();
    return static_cast<unsigned>(iRead);
}

void CGZipFile::Write(const void* pvBuffer, unsigned uCount)
{
    if (uCount == 0)
        return;
    if (!m_pvGzFile)
        throw clBuildFileException();
    // gzwrite reports its count as an int, so a part must stay below 2^31. 2,500,000,000 bytes go
    // out as two parts of 1,073,741,824 and one of 352,516,352.
    for (unsigned uDone = 0; uDone < uCount;) {
        const unsigned uPart = std::min(uCount - uDone, s_uChunk);
        if (gzwrite(m_pvGzFile, static_cast<const char*>(pvBuffer) + uDone, uPart) != static_cast<int>(uPart)) {
            // Set before raising, so that a caller who catches the exception and then calls Close
            // still keeps the old file. The flag stays set until the next Open.
            m_fWriteFailed = true;
            throw clBuildFileException();
        }
        uDone += uPart;
    }
}

void CGZipFile::vCloseStream(bool fKeep)
{
    // Cleared so that a value left by an earlier call is not taken for the cause of a failing
    // gzclose.
    errno = 0;
    // The member is emptied before the call, because gzclose frees the stream even when it fails;
    // a later Close or the destructor then finds nothing to close. The remaining data and the
    // trailer are written here, so this has to come before Commit.
    const int iResult = gzclose(std::exchange(m_pvGzFile, nullptr));
    const int iOsError = errno;
    // Moved into a local, so the target is released on every way out, the exceptions below
    // included.
    const std::unique_ptr<CAtomicFile> pclTarget = std::move(m_pclTarget);
    // A target that is not committed is removed with its temporary file.
    if (iResult == Z_ERRNO && iOsError != 0)
        CFileException::ThrowOsError(iOsError, m_clStrFilePath);
    if (iResult != Z_OK)
        throw clFileException(QString::fromLatin1(zError(iResult)));
    // Without fKeep the written data is dropped, and no error is raised for that.
    if (pclTarget && fKeep)
        pclTarget->Commit();
}

void CGZipFile::Close()
{
    m_pclReader.reset();
    // Only a failed Write prevents the replacement here; unlike the destructor, Close does not
    // look at exceptions under way and keeps whatever was written so far.
    if (m_pvGzFile)
        vCloseStream(!m_fWriteFailed);
}
