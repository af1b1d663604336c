// The pages' and the view's own commands end where the user started them:
// whatever a handler raises is shown in the message dialog and dropped.
#pragma once

#include <functional>

void vRunReported(const std::function<void()>& fnCommand);
