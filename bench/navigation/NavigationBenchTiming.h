// The timing the navigation benchmarks share: one step of the Down key in
// the tree, and the median of the steps.
#pragma once

#include <vector>

class CTrCtrlNavigation;

// Milliseconds for one press of the Down key in the tree: the key, the
// events it leaves (the managers following the selection) and the tree's
// repaint.
double dTimedDownStep(CTrCtrlNavigation& clTree);
// The median of the times; 0 for none.
double dMedianMs(std::vector<double> adTimes);
