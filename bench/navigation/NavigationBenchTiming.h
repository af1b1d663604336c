// The timing the navigation benchmarks share: one step of the Down key in
// the tree.
#pragma once

class CTrCtrlNavigation;

// Seconds for one press of the Down key in the tree: the key, the events it
// leaves (the managers following the selection) and the tree's repaint.
double dTimedDownStep(CTrCtrlNavigation& clTree);
