// The pages' own handlers (buttons, list events) run outside the manager
// commands: a failure there is reported as a failure of the properties
// manager ("Fehler Manager Eigenschaften") and the event counts as handled.
#pragma once

#include <functional>

void vRunEigenschaftenGuarded(const std::function<void()>& fnWork);
