// The progress of a run over many items (a generation of many documents) for
// the length of a scope: shown through the interaction with its cancel button
// when the run begins, asked before each item, gone when the scope ends.
#pragma once

#include <QString>

class CRunProgress {
public:
    CRunProgress(const QString& clStrTitle, int iSteps);
    ~CRunProgress();
    CRunProgress(const CRunProgress&) = delete;
    CRunProgress& operator=(const CRunProgress&) = delete;

    // Before an item: shows how many are done and which comes next; true once
    // the user cancelled, and from then on.
    bool fCancelled(int iDone, const QString& clStrNext);

private:
    bool m_fCancelled = false;
};
