// What the repair program's tests share about their data: an installation's
// folders below a test folder, and the numbers a test table "Probe" holds.
#pragma once

#include "Applikationen/Kestrum/Vaultmend/CVaultPaths.h"

#include <QList>
#include <QString>

// The database, object and data-file folders of an installation below clStrRoot.
CVaultPaths clVaultPathsBelow(const QString& clStrRoot);
// The numbers stored in the table Probe, in order; empty when the database cannot be read.
QList<int> clStoredNumbers(const QString& clStrFile);
// 0 … iRows-1 without every third, as the tests' deletions leave them.
QList<int> clNumbersWithoutEveryThird(int iRows);
