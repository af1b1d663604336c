// The end of the application library. A program that uses it ends the data
// model's process-wide services here, while it can still report (the
// build-on-demand service saves its status and may say that it could not),
// instead of leaving them to static destruction.
#pragma once

// The data model's module exit: the build-on-demand service saves its status
// and goes, then the program output thread ends. Safe to run more than once.
void vExitKestrumModule();

// Runs vExitKestrumModule when the program's main scope ends, on every path.
class CKestrumModuleExit {
public:
    CKestrumModuleExit() = default;
    ~CKestrumModuleExit();
    CKestrumModuleExit(const CKestrumModuleExit&) = delete;
    CKestrumModuleExit& operator=(const CKestrumModuleExit&) = delete;
};
