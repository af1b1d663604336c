// The move of a data folder as the directories page makes it: the old tree
// listed and copied by relative path into the new folder (the copier's dialog
// and worker on the offscreen platform), then the old tree deleted. Trees of
// 1,000 and of 10,000 files of 1 KB in ten folders of ten sub-folders each,
// equal names in every folder; the two sizes in turns. Prints the time ratio
// (10,000 / 1,000); linear growth gives 10, the target is at most 12.
#include "Applikationen/Kestrum/Applikation/SettingDlg/CFolderMove.h"

#include "bench/support/AlternatingRuns.h"
#include "bench/support/RunFolders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int s_iRuns = 7;
constexpr int s_iFolders = 10;

QTemporaryDir& clRunFolder()
{
    static QTemporaryDir s_clFolder;
    return s_clFolder;
}

// A fresh tree of the given number of files, made outside the timing.
QString cStrNewTree(int iFiles)
{
    static int s_iTree = 0;
    const QString clStrRoot = clRunFolder().filePath(QStringLiteral("Alt%1").arg(++s_iTree));
    const QByteArray baContent(1024, 'x');
    const int iPerFolder = iFiles / (s_iFolders * s_iFolders);
    for (int i = 0; i < s_iFolders; ++i)
        for (int j = 0; j < s_iFolders; ++j) {
            const QString clStrFolder = QStringLiteral("%1/Praesentation%2/Teil%3").arg(clStrRoot, QString::number(i), QString::number(j));
            QDir().mkpath(clStrFolder);
            for (int k = 0; k < iPerFolder; ++k) {
                QFile clFile(QStringLiteral("%1/seite%2.htm").arg(clStrFolder, QString::number(k)));
                if (clFile.open(QIODevice::WriteOnly))
                    clFile.write(baContent);
            }
        }
    return clStrRoot;
}

// One move's time, or -1 when it failed; the new tree is removed afterwards.
double dMove(int iFiles)
{
    const QString clStrOld = cStrNewTree(iFiles);
    const QString clStrNew = clStrOld + QStringLiteral("-neu");
    bool fMoved = false;
    const double dSeconds = BenchRuns::dSecondsOf([&] {
        fMoved = CFolderMove::fCopyFolder(QStringLiteral("Dokumente"), clStrOld, clStrNew, nullptr,
                                          clStrOld + QStringLiteral("-Verzeichniswechsel.lst"))
                 && CFolderMove::fDeleteOldFolder(CFolderMove::cStrCanonicalFolder(clStrOld), {});
    });
    const int iCopied = QDir(clStrNew + QStringLiteral("/Praesentation3/Teil7")).entryList(QDir::Files).size();
    QDir(clStrNew).removeRecursively();
    if (fMoved && iCopied == iFiles / (s_iFolders * s_iFolders))
        return dSeconds;
    std::fprintf(stderr, "the move of %d files failed\n", iFiles);
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchRuns::vPointRunFoldersInto(clRunFolder().path());
    QApplication clApplication(argc, argv);
    std::printf("dirmove: a tree of N files of 1 KB in %d folders of %d sub-folders, copied and deleted\n", s_iFolders, s_iFolders);
    BenchRuns::vPrintRatio("move of 10000/1000 files time", BenchRuns::clAlternate(s_iRuns, [] { return dMove(10000); }, [] { return dMove(1000); }),
                           BenchRuns::ERatio::Time, "N=10000", "N=1000", "(target <= 12)");
    return BenchRuns::iExitCode();
}
