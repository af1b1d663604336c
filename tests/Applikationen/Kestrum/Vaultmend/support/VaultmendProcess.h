// The staged repair program as a process on a temporary installation: its
// Applikationen.ini names the test's folders, the DialogClicker library
// clicks the buttons a test names in its dialog, and strace can kill it on
// the n-th call of a system function, as a crash at that step would.
#pragma once

#include "Applikationen/Kestrum/Vaultmend/CVaultPaths.h"

#include <QString>
#include <QStringList>

struct SVaultmendKill {
    QString clStrCall;   // the system function, as strace names it
    int iNth = 0;        // the call it is killed on
};

struct SVaultmendRun {
    int iExitCode = -1;
    bool fKilled = false;
    QString clStrErrors;   // standard error: the messages it showed
};

// The Applikationen.ini of an installation rooted at clStrRoot.
void vWriteVaultmendIni(const QString& clStrRoot, const CVaultPaths& clPaths);
// Runs the staged program; clStrAryClicks are the object names of the
// buttons to click; clStrAryLauncher, when given, is the program (with its
// arguments) the run goes through.
SVaultmendRun clRunVaultmend(const QString& clStrRoot, const QStringList& clStrAryArguments, const QStringList& clStrAryClicks = {},
                             const QStringList& clStrAryLauncher = {});
// The launcher that kills the run on the call.
QStringList clStrAryKillingLauncher(const SVaultmendKill& clKill);
// The launcher that makes the call fail with the error (as strace names it: "EIO") instead.
QStringList clStrAryFailingLauncher(const SVaultmendKill& clCall, const QString& clStrError);
// The integrity check's answer on the database opened for writing, as the
// program opens it (with whatever log lies beside it); the error otherwise.
QString cStrIntegrityAsOpened(const QString& clStrDatabase);
// Whether strace can trace a program here.
bool fCanKillAtCalls();
