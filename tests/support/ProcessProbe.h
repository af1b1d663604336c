// What a test can see of another process of the same user in /proc: its
// open descriptors, its soft descriptor limit, its resident memory, its
// state, and whether a process is still alive.
#pragma once

#include <QtGlobal>

int iOpenDescriptors(qint64 iProcessId);
// -1 when it cannot be read.
int iSoftDescriptorLimit(qint64 iProcessId);
// VmRSS in kilobytes; -1 when it cannot be read.
qint64 iResidentKb(qint64 iProcessId);
// The state letter of the process ('T' stopped, 'Z' zombie, ...); 0 when it does not exist.
char cProcessState(qint64 iProcessId);
// True while the process exists and is no zombie.
bool fProcessAlive(qint64 iProcessId);
