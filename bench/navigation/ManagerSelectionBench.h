// The selection change with a manager shown, in the application itself.
#pragma once

// Registered after every other benchmark of the run: the application binds
// the data model's services to itself while it runs.
void vRegisterManagerSelectionBench();
void vPrintManagerSelectionMedian();
