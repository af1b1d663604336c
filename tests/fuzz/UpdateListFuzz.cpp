// fuzz-link: DB Platform Qt6::Core
// Feeds arbitrary bytes as an update list: a list read whole has only
// entries that stay inside the installation, with plain names; a list
// refused is empty and says why.
#include "BasicTools/CFileInfoList.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool fIsDivider(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// Only the first part of a folder may climb ("..\Hilfe" is a sibling of the program folder).
bool fStaysInside(const QString& clStrFolder)
{
    if (!clStrFolder.isEmpty() && fIsDivider(clStrFolder[0]))
        return false;
    if (clStrFolder.size() >= 2 && clStrFolder[1] == QLatin1Char(':'))
        return false; // a drive
    QString clStrSlashed = clStrFolder;
    clStrSlashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList clStrAryParts = clStrSlashed.split(QLatin1Char('/'));
    return !clStrAryParts.mid(1).contains(QLatin1String(".."));
}

bool fIsPlainName(const QString& clStrName)
{
    return !clStrName.isEmpty() && clStrName != QLatin1String(".") && clStrName != QLatin1String("..")
        && std::none_of(clStrName.begin(), clStrName.end(), fIsDivider) && !clStrName.contains(QLatin1Char(':'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pucData, std::size_t iSize)
{
    static QTemporaryDir s_clDir;
    const QString clStrFile = s_clDir.filePath(QStringLiteral("_UPDATE.INF"));
    {
        QFile clFile(clStrFile);
        if (!clFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        clFile.write(reinterpret_cast<const char*>(pucData), static_cast<qint64>(iSize));
    }
    CFileInfoList clList;
    QString clStrError;
    if (!clList.fReadInf(clStrFile, clStrError)) {
        if (clList.iGetCount() != 0 || clStrError.isEmpty())
            std::abort();
        return 0;
    }
    for (int i = 0; i < clList.iGetCount(); ++i) {
        if (!fStaysInside(clList.cStrGetPath(i)) || !fIsPlainName(clList.cStrGetName(i)))
            std::abort();
        if (clList.iFindName(clList.cStrGetName(i)) < 0)
            std::abort();
    }
    return 0;
}
