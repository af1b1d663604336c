// fuzz-link: UploadCore DB Platform Qt6::Core
// Feeds arbitrary bytes as an upload state file: a file read whole writes
// back to bytes that read as the same records, and writing those again gives
// the same bytes; a file refused leaves the list empty and says why.
#include "Applikationen/Kestrum/Manager/Upload/CPubFileList.h"
#include "Applikationen/Kestrum/Manager/Upload/CUploadInfoFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool fSameRecords(const CPubFileList& clOne, const CPubFileList& clOther)
{
    if (clOne.iGetCount() != clOther.iGetCount())
        return false;
    for (const CPubFile& clFile : clOne) {
        const CPubFile* pclOther = clOther.pclFind(clFile.cStrName());
        if (!pclOther || pclOther->lSize() != clFile.lSize() || pclOther->ulModified() != clFile.ulModified()
            || pclOther->ulPublished() != clFile.ulPublished())
            return false;
    }
    return true;
}

CPubFileList clReadBack(const QByteArray& baBytes)
{
    CPubFileList clList;
    QString clStrError;
    if (!CUploadInfoFile::fParse(baBytes, clList, clStrError))
        std::abort();
    return clList;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pucData, std::size_t iSize)
{
    const QByteArray baInput = QByteArray::fromRawData(reinterpret_cast<const char*>(pucData), static_cast<qsizetype>(iSize));
    CPubFileList clList;
    QString clStrError;
    if (!CUploadInfoFile::fParse(baInput, clList, clStrError)) {
        if (clList.iGetCount() != 0 || clStrError.isEmpty())
            std::abort();
        return 0;
    }
    const QByteArray baWritten = CUploadInfoFile::baSerialize(clList);
    const CPubFileList clSecond = clReadBack(baWritten);
    if (!fSameRecords(clList, clSecond))
        std::abort();
    // Each read reverses the order: two more rounds give the first bytes again.
    const CPubFileList clThird = clReadBack(CUploadInfoFile::baSerialize(clSecond));
    if (CUploadInfoFile::baSerialize(clThird) != baWritten)
        std::abort();
    return 0;
}
