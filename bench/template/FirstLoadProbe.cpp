/*
 * Measures how long an HTML file takes to load, and how much memory it adds, in a fresh process,
 * so that neither warm caches nor an earlier memory peak of the caller count. clMeasureFirstLoad
 * starts the running program again with the probe switch; in that child fRunFirstLoadProbe loads
 * the file and prints one line, which the parent reads through a pipe. The program's main has to
 * call fRunFirstLoadProbe before it prints anything, since the parent parses the output from its
 * start.
 */
#include "bench/template/FirstLoadProbe.h"

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLDocument.h"

#include <libxml/HTMLparser.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace {

constexpr const char* s_pszProbeSwitch = "--first-load";

// A size field ("VmRSS:", "VmHWM:") of /proc/self/status in kB.
long lOwnStatusKb(const char* pszField)
{
    std::ifstream clStatus("/proc/self/status");
    std::string strLine;
    while (std::getline(clStatus, strLine))
        if (strLine.rfind(pszField, 0) == 0)
            return std::strtol(strLine.c_str() + std::strlen(pszField), nullptr, 10);
    // Also the answer when the status file cannot be opened.
    return 0;
}

} // namespace

bool fRunFirstLoadProbe(int argc, char** argv)
{
    if (argc != 4 || std::strcmp(argv[1], s_pszProbeSwitch) != 0)
        return false;
    // Any other word selects libxml2.
    const bool fOurs = std::strcmp(argv[2], "ours") == 0;
    const long lBeforeKb = lOwnStatusKb("VmRSS:");
    const auto clStart = std::chrono::steady_clock::now();
    bool fLoaded = false;
    long lPeakKb = 0;
    if (fOurs) {
        CHTMLDocument clDocument(true);
        fLoaded = clDocument.fLoad(QString::fromLocal8Bit(argv[3]));
        // Taken before the status file is read, so that this reading is not timed.
        const auto clEnd = std::chrono::steady_clock::now();
        lPeakKb = lOwnStatusKb("VmHWM:");
        // VmHWM is the peak of the whole process: 30000 kB resident before and a peak of 42000 kB
        // give 12000.
        std::printf("%.6f %ld\n", std::chrono::duration<double>(clEnd - clStart).count(), lPeakKb - lBeforeKb);
    } else {
        htmlDocPtr pDoc = htmlReadFile(argv[3], nullptr,
                                       HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_COMPACT);
        const auto clEnd = std::chrono::steady_clock::now();
        lPeakKb = lOwnStatusKb("VmHWM:");
        fLoaded = pDoc != nullptr;
        std::printf("%.6f %ld\n", std::chrono::duration<double>(clEnd - clStart).count(), lPeakKb - lBeforeKb);
        xmlFreeDoc(pDoc);
    }
    std::fflush(stdout);
    // The non-zero exit makes the parent throw, although the figures are already printed.
    if (!fLoaded)
        std::exit(1);
    return true;
}

SFirstLoad clMeasureFirstLoad(const char* pszParser, const std::string& strFile)
{
    int aiPipe[2];
    if (pipe(aiPipe) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t clActions;
    posix_spawn_file_actions_init(&clActions);
    posix_spawn_file_actions_adddup2(&clActions, aiPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&clActions, aiPipe[0]);
    std::string strSelf = "/proc/self/exe";
    std::string strSwitch = s_pszProbeSwitch;
    std::string strParser = pszParser;
    std::string strPath = strFile;
    char* apszArgs[] = {strSelf.data(), strSwitch.data(), strParser.data(), strPath.data(), nullptr};
    pid_t iChild = 0;
    const int iSpawned = posix_spawn(&iChild, "/proc/self/exe", &clActions, nullptr, apszArgs, environ);
    posix_spawn_file_actions_destroy(&clActions);
    // While the parent holds this write end open, the read loop below would never see the end of
    // the output.
    close(aiPipe[1]);
    if (iSpawned != 0) {
        close(aiPipe[0]);
        throw std::runtime_error("posix_spawn");
    }
    std::string strOut;
    char ac[256];
    for (ssize_t i; (i = read(aiPipe[0], ac, sizeof ac)) > 0;)
        strOut.append(ac, size_t(i));
    close(aiPipe[0]);
    int iStatus = 0;
    // Waits only after the pipe is drained, so a child blocked on a full pipe cannot stall both.
    waitpid(iChild, &iStatus, 0);
    SFirstLoad cl;
    if (!WIFEXITED(iStatus) || WEXITSTATUS(iStatus) != 0
        || std::sscanf(strOut.c_str(), "%lf %ld", &cl.dSeconds, &cl.lPeakKb) != 2)
        throw std::runtime_error(std::string("first-load probe failed: ") + pszParser);
    return cl;
}
