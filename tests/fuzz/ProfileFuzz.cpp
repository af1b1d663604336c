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

QByteArrayList aclLines(QByteArray baContent)
{
    if (baContent.endsWith('\n'))
        baContent.chop(1);
    QByteArrayList aclResult = baContent.isEmpty() ? QByteArrayList() : baContent.split('\n');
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
    // The written key may have replaced one line; every other line is kept.
    qsizetype iAfter = 0;
    int iMissing = 0;
    for (const QByteArray& baLine : aclBefore) {
        const qsizetype iFound = aclAfter.indexOf(baLine, iAfter);
        if (iFound < 0)
            ++iMissing;
        else
            iAfter = iFound + 1;
    }
    if (iMissing > 1)
        std::abort();
    return 0;
}
