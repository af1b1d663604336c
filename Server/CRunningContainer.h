// One container per user: two main windows on one project database would each
// keep their own copies of its records, and what one saves the other would
// overwrite without a word. The first container holds a lock in the user's
// runtime folder for as long as it runs; a second start finds the lock taken,
// brings the running container's main window to the front and ends.
#pragma once

#include <QLockFile>

#include <memory>

class CRunningContainer {
public:
    // Takes the lock; false when another live container holds it. Throws
    // CFileException when the runtime folder is not private to this user.
    bool fTakeLock();
    // Asks the container that holds the lock to bring its main window to the
    // front; false when its window cannot be reached (still starting, or gone).
    static bool fBringToFront();

private:
    std::unique_ptr<QLockFile> m_pclLock;
};
