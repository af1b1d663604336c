// The selection change with a manager shown, in the application itself.
#pragma once

#include "bench/support/CRatioReporter.h"

// Registered and run after every other benchmark of the run: the application
// binds the data model's services to itself while it runs.
void vRegisterManagerSelectionBench();
void vPrintManagerSelectionMedian(const CRatioReporter& clReporter);
