// The process snapshot of the guardian and the server.
#include "Portwarden/ProgramGuard/CProcessTable.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <unordered_set>

namespace {

// "pid (name) state ppid pgrp session ...": the name may hold blanks and parentheses.
bool fReadEntry(const char* pszPid, SProcessEntry& clEntry)
{
    char aszPath[64];
    std::strcpy(aszPath, "/proc/");
    // At most 48 characters of the number are taken: with "/proc/", "/stat" and the final null
    // that makes 60 of the 64 bytes.
    std::strncat(aszPath, pszPid, sizeof aszPath - 16);
    std::strcat(aszPath, "/stat");
    const int iFile = ::open(aszPath, O_RDONLY | O_CLOEXEC);
    if (iFile < 0)
        return false;
    char aBuffer[1024];
    const ssize_t iRead = ::read(iFile, aBuffer, sizeof aBuffer - 1);
    ::close(iFile);
    // A process that ended after its directory was listed is left out here.
    if (iRead <= 0)
        return false;
    aBuffer[iRead] = '\0';
    // The last parenthesis ends the name, even if the name holds some itself: "42 (a) b) S 1 42
    // 40" gives state S, parent 1 and session 40.
    const char* pszClose = std::strrchr(aBuffer, ')');
    if (!pszClose || pszClose[1] != ' ' || pszClose[2] == '\0')
        return false;
    clEntry.iPid = pid_t(std::atoi(pszPid));
    clEntry.cState = pszClose[2];
    char* pszNext = nullptr;
    // Each strtol leaves pszNext behind the number it read, so the three calls must keep the order
    // of the fields.
    clEntry.iParent = pid_t(std::strtol(pszClose + 3, &pszNext, 10));
    std::strtol(pszNext, &pszNext, 10);   // the group
    clEntry.iSession = pid_t(std::strtol(pszNext, nullptr, 10));
    return true;
}

} // namespace

CProcessTable CProcessTable::clScan()
{
    CProcessTable clTable;
    DIR* pclProc = ::opendir("/proc");
    if (!pclProc)
        return clTable;
    while (const dirent* pclEntry = ::readdir(pclProc)) {
        // Process directories are named by their number; entries such as "self" or "meminfo" are
        // passed over.
        if (pclEntry->d_name[0] < '1' || pclEntry->d_name[0] > '9')
            continue;
        SProcessEntry clEntry;
        if (fReadEntry(pclEntry->d_name, clEntry))
            clTable.m_aclEntries.push_back(clEntry);
    }
    ::closedir(pclProc);
    return clTable;
}

// The state is not looked at, so ended children that still wait to be reaped are included; the
// guardian's vEndAll relies on that.
std::vector<pid_t> CProcessTable::aiGetChildren(pid_t iParent) const
{
    std::vector<pid_t> aiChildren;
    for (const SProcessEntry& clEntry : m_aclEntries)
        if (clEntry.iParent == iParent)
            aiChildren.push_back(clEntry.iPid);
    return aiChildren;
}

std::vector<pid_t> CProcessTable::aiGetDescendants(pid_t iRoot) const
{
    // Sorted by parent, each generation is found by a search instead of a pass over all.
    std::vector<SProcessEntry> aclByParent = m_aclEntries;
    std::sort(aclByParent.begin(), aclByParent.end(),
              [](const SProcessEntry& a, const SProcessEntry& b) { return a.iParent < b.iParent; });
    std::vector<pid_t> aiFound;
    std::unordered_set<pid_t> clSeen;
    // Parents still to be searched, taken from the end. With 5 and 6 below 1 and 7 below 5, root 1
    // finds 5 and 6 first and 7 when 5 is taken. A parent thus stands before its own children in
    // the result.
    std::vector<pid_t> aiParents{iRoot};
    while (!aiParents.empty()) {
        const pid_t iParent = aiParents.back();
        aiParents.pop_back();
        // The search needs the sort by parent above; it lands on the first child of iParent, and
        // the others follow directly.
        auto it = std::lower_bound(aclByParent.begin(), aclByParent.end(), iParent,
                                   [](const SProcessEntry& clEntry, pid_t iValue) { return clEntry.iParent < iValue; });
        for (; it != aclByParent.end() && it->iParent == iParent; ++it) {
            // A table read while numbers were reused may hold a loop.
            if (it->iPid == iRoot || !clSeen.insert(it->iPid).second)
                continue;
            aiFound.push_back(it->iPid);
            aiParents.push_back(it->iPid);
        }
    }
    return aiFound;
}

void CProcessTable::vKillDescendants(pid_t iRoot) const
{
    // The numbers come from the snapshot. A failing kill is ignored, and processes started after
    // the scan are missed, which is why the guardian scans again until no child is left.
    for (const pid_t iPid : aiGetDescendants(iRoot))
        ::kill(iPid, SIGKILL);
}
