// The figures of the node handlers Presentation and Archiv in the navigation benchmark.
#pragma once

#include "bench/support/CRatioReporter.h"

// Before the run: the installation, registry and home lie in the run's temporary folder.
void vIsolateKnotenHandlerPluginFolders();
void vPrintKnotenHandlerPluginRatios(const CRatioReporter& clReporter);
