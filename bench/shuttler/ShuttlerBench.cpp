// One copier run over a folder of 2,000 files of 10 KB and over a folder of
// one file of 256 MiB (the list collected beforehand, the dialog and its
// worker on the offscreen platform), against cp -r copying the same folder
// and then syncing the file system it wrote to: both sides end with every
// byte on disk. The sides take turns; each run copies into a fresh
// destination folder, and a run whose copy differs from its source fails.
#include "BasicTools/CFileInfoList.h"
#include "Controls/Shuttler/CFileToShuttler.h"

#include "bench/support/AlternatingRuns.h"
#include "bench/support/RunFolders.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int s_iRuns = 9;

QTemporaryDir& clRoot()
{
    static QTemporaryDir s_clRoot;
    return s_clRoot;
}

// The source folder of a workload, made once.
QString clStrSource(bool fLarge)
{
    const QString clStrFolder = clRoot().filePath(fLarge ? QStringLiteral("gross") : QStringLiteral("klein"));
    if (QDir(clStrFolder).exists())
        return clStrFolder;
    QDir().mkpath(clStrFolder);
    if (fLarge) {
        QFile clFile(clStrFolder + QStringLiteral("/Archiv.bin"));
        clFile.open(QIODevice::WriteOnly);
        const QByteArray baBlock(1024 * 1024, 'a');
        for (int i = 0; i < 256; ++i)
            clFile.write(baBlock);
    } else {
        const QByteArray baContent(10 * 1024, 'k');
        for (int i = 0; i < 2000; ++i) {
            QFile clFile(clStrFolder + QStringLiteral("/Datei%1.htm").arg(i));
            clFile.open(QIODevice::WriteOnly);
            clFile.write(baContent);
        }
    }
    return clStrFolder;
}

QString clStrFreshTarget()
{
    static int s_iRun = 0;
    const QString clStrTarget = clRoot().filePath(QStringLiteral("ziel%1").arg(++s_iRun));
    QDir().mkpath(clStrTarget);
    return clStrTarget;
}

// The number of files and of their bytes in a folder: what both sides must have written.
QPair<int, qint64> clFilesAndBytes(const QString& clStrFolder)
{
    QPair<int, qint64> cl(0, 0);
    for (QDirIterator it(clStrFolder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        ++cl.first;
        cl.second += it.nextFileInfo().size();
    }
    return cl;
}

// The run's time, or -1 when it failed or its copy differs from the source.
double dChecked(bool fLarge, const QString& clStrTarget, bool fCopied, double dSeconds, const char* pszSide)
{
    const bool fEqual = fCopied && clFilesAndBytes(clStrTarget) == clFilesAndBytes(clStrSource(fLarge));
    QDir(clStrTarget).removeRecursively();
    if (fEqual)
        return dSeconds;
    std::fprintf(stderr, "%s: the copy failed or differs from its source\n", pszSide);
    return -1;
}

double dRunShuttler(bool fLarge)
{
    const QString clStrFrom = clStrSource(fLarge);
    CFileInfoList clList;
    clList.vSetFolders({QStringLiteral(".\\")});
    clList.vCollectFiles(clStrFrom);
    CFileToShuttler clCopier(&clList);
    clCopier.vSetSrcPath(clStrFrom, true);
    const QString clStrTarget = clStrFreshTarget();
    clCopier.vSetDestPath(clStrTarget, true);
    bool fCopied = false;
    const double dSeconds = BenchRuns::dSecondsOf(
        [&] { fCopied = clCopier.fStartCopying(QStringLiteral("Übertrage Dateien"), nullptr, -1, -1); });
    return dChecked(fLarge, clStrTarget, fCopied, dSeconds, "the copier");
}

// cp -r, then sync -f: one syncfs of the file system cp wrote to, as the copier does.
double dRunCpAndSync(bool fLarge)
{
    const QString clStrFrom = clStrSource(fLarge);
    const QString clStrTarget = clStrFreshTarget() + QStringLiteral("/kopie");
    bool fCopied = false;
    const double dSeconds = BenchRuns::dSecondsOf([&] {
        fCopied = QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), clStrFrom, clStrTarget}) == 0
                  && QProcess::execute(QStringLiteral("sync"), {QStringLiteral("-f"), clStrTarget}) == 0;
    });
    return dChecked(fLarge, clStrTarget, fCopied, dSeconds, "cp -r + sync -f");
}

bool fCompare(const char* pszWhat, bool fLarge)
{
    const BenchRuns::SComparison cl =
        BenchRuns::clAlternate(s_iRuns, [fLarge] { return dRunShuttler(fLarge); }, [fLarge] { return dRunCpAndSync(fLarge); });
    BenchRuns::vPrintRatio(pszWhat, cl, BenchRuns::ERatio::Time, "copier", "cp -r + sync -f", "(target <= 2)");
    return !cl.fFailed;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchRuns::vPointRunFoldersInto(clRoot().path());
    QApplication clApplication(argc, argv);
    std::printf("shuttler: 2,000 files of 10 KB and one file of 256 MiB, against cp -r + sync -f\n");
    const bool fSmall = fCompare("2,000 files of 10 KB copier / cp -r + sync -f time", false);
    const bool fLarge = fCompare("one file of 256 MiB copier / cp -r + sync -f time", true);
    return fSmall && fLarge ? 0 : 1;
}
