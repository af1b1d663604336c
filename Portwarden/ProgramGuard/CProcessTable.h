// A snapshot of the processes in /proc, read in one pass: parent, session and
// state of each. Both the guardian and the server find a whole tree of
// descendants from it, however many processes a program left, without a scan
// per process. Plain C++, as the guardian links no Qt.
#pragma once

#include <sys/types.h>

#include <vector>

struct SProcessEntry {
    pid_t iPid = 0;
    pid_t iParent = 0;
    pid_t iSession = 0;
    char cState = 0;
};

class CProcessTable {
public:
    // The processes as they are now; what ends while it is read may be missing.
    static CProcessTable clScan();

    const std::vector<SProcessEntry>& aclGetEntries() const { return m_aclEntries; }
    std::vector<pid_t> aiGetChildren(pid_t iParent) const;
    // The children of iRoot, their children and so on (iRoot itself not).
    std::vector<pid_t> aiGetDescendants(pid_t iRoot) const;
    // SIGKILL for every descendant of iRoot.
    void vKillDescendants(pid_t iRoot) const;

private:
    std::vector<SProcessEntry> m_aclEntries;
};
