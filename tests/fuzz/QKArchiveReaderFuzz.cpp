// fuzz-link: DB
// Feeds arbitrary bytes as an object archive file to the archive reader:
// header, table blocks with their values and file blocks, end mark. Every
// input either reads or is refused with an exception of the family; no
// unpacked file outlives its collection.
#include "Applikationen/Kestrum/Datenbank/FileCollection/CFileCollection.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/ArchiveValue.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CArchiveTableHead.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CQKArchive.h"
#include "BasicTools/CGZipFile.h"
#include "BasicTools/CKestrumPathHandler.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void vReadArchive(const QString& clStrPath, const CKestrumPathHandler& clPaths)
{
    CGZipFile clFile(clStrPath, CFile::modeRead);
    CQKArchive clArchive(&clFile, true);
    CArchiveStream& clStream = clArchive.clGetArchive();
    while (const std::uint16_t wTableId = clArchive.wReadNextTableId()) {
        const CArchiveTableHead clHead = CArchiveTableHead::clRead(clStream, wTableId);
        clHead.iGetKeyColumn();
        for (std::uint32_t dw = 0; dw < clHead.dwRecordCount; ++dw) {
            for (qsizetype i = 0; i < clHead.aclColumns.size(); ++i)
                (void)clReadValue(clStream);
            if (clHead.fFiles)
                CFileCollection::pcReadFromArchive(clStream, &clPaths);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pucData, std::size_t iSize)
{
    static QTemporaryDir s_clRoot;
    static CKestrumPathHandler s_clPaths;
    static const bool s_fReady = [] {
        s_clPaths.vSetModulePath(s_clRoot.filePath(QStringLiteral("Container/Pellmoor")));
        return s_clRoot.isValid();
    }();
    if (!s_fReady)
        return 0;
    const QString clStrArchive = s_clRoot.filePath(QStringLiteral("Eingabe.qkm"));
    {
        QFile clFile(clStrArchive);
        if (!clFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        clFile.write(reinterpret_cast<const char*>(pucData), static_cast<qint64>(iSize));
    }
    try {
        vReadArchive(clStrArchive, s_clPaths);
    } catch (const CException&) {
    }
    // Unpacked copies go with their collections, whatever the input did.
    QDirIterator clIt(s_clRoot.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (clIt.hasNext()) {
        if (clIt.next() != clStrArchive)
            std::abort();
    }
    return 0;
}
