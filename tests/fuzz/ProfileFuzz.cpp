// fuzz-link: Platform Qt6::Core
// Feeds arbitrary bytes as a settings file: reading must not fail, a write
// must be read back, and every line of the file but the one written must
// survive the write in its order.
#include "Platform/System/CProfile.h"

#include <QByteArrayList>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The lines as the profile reads them: a line end closes a line, a last
// line without one counts too.
QByteArrayList aclLines(QByteArray baContent)
{
    if (baContent.isEmpty())
        return {};
    if (baContent.endsWith('\n'))
        baContent.chop(1);
    QByteArrayList aclResult = baContent.split('\n');
    for (QByteArray& baLine : aclResult)
        if (baLine.endsWith('\r'))
            baLine.chop(1);
    return aclResult;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pucData, std::size_t iSize)
{
    static QTemporaryDir s_clDir;
    const QString clStrFile = s_clDir.filePath(QStringLiteral("Applikationen.ini"));
    const QByteArray baInput(reinterpret_cast<const char*>(pucData), static_cast<qsizetype>(iSize));
    {
        QFile clFile(clStrFile);
        if (!clFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        clFile.write(baInput);
    }
    CProfile clProfile(clStrFile);
    (void)clProfile.GetInt(QStringLiteral("Kestrum"), QStringLiteral("DatabaseDirectory"), 0);
    clProfile.WriteString(QStringLiteral("Fuzz"), QStringLiteral("Schluessel"), QStringLiteral("Wert"));
    if (clProfile.GetString(QStringLiteral("Fuzz"), QStringLiteral("Schluessel")) != QLatin1String("Wert"))
        std::abort();

    QFile clFile(clStrFile);
    if (!clFile.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArrayList aclBefore = aclLines(baInput);
    const QByteArrayList aclAfter = aclLines(clFile.readAll());
    // The write replaced at most one line by the entry, or inserted the
    // entry (with its section header when the section was missing): apart
    // from that the lines are the same, in the same order.
    qsizetype iPrefix = 0;
    while (iPrefix < aclBefore.size() && iPrefix < aclAfter.size() && aclBefore[iPrefix] == aclAfter[iPrefix])
        ++iPrefix;
    qsizetype iSuffix = 0;
    while (iSuffix < aclBefore.size() - iPrefix && iSuffix < aclAfter.size() - iPrefix
           && aclBefore[aclBefore.size() - 1 - iSuffix] == aclAfter[aclAfter.size() - 1 - iSuffix])
        ++iSuffix;
    const qsizetype iRemoved = aclBefore.size() - iPrefix - iSuffix;
    const qsizetype iAdded = aclAfter.size() - iPrefix - iSuffix;
    if (iRemoved > 1 || iAdded > 2)
        std::abort();
    return 0;
}
