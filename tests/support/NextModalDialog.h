// Runs test steps on the modal dialog that shows next (from inside its event
// loop) and cancels it if the steps leave it open.
#pragma once

#include <QDialog>

#include <functional>

void vInNextDialog(std::function<void(QDialog&)> fnSteps);
