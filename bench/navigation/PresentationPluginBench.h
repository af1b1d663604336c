// The figures of the node handler Presentation in the navigation benchmark.
#pragma once

#include "bench/support/CRatioReporter.h"

// Before the run: the installation, registry and home lie in the run's temporary folder.
void vIsolatePresentationPluginFolders();
void vPrintPresentationPluginRatios(const CRatioReporter& clReporter);
