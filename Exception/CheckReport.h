// Internal consistency checks: a failed check shows its report with Abbrechen,
// Wiederholen and Ignorieren; Abbrechen asks the application to quit with
// exit code 2, and every answer lets the code go on after the check.
#pragma once

#include <QString>

// Reports "Unerwartetes Ereignis:\r\n<condition> ".
void vReportFailedCondition(const char* pszCondition, const char* pszFile, int iLine, bool fKestrum);
// Reports "Undefinierter Zustand:\r\n ".
void vReportUndefinedState(const char* pszFile, int iLine, bool fKestrum);

// Foundation-library checks (CPellmoorException).
#define PELLMOOR_CHECK(condition) \
    ((condition) ? true : (vReportFailedCondition(#condition, __FILE__, __LINE__, false), false))
#define PELLMOOR_UNDEFINED_STATE() vReportUndefinedState(__FILE__, __LINE__, false)

// Application and data-model checks (CKestrumException).
#define KESTRUM_CHECK(condition) \
    ((condition) ? true : (vReportFailedCondition(#condition, __FILE__, __LINE__, true), false))
#define KESTRUM_UNDEFINED_STATE() vReportUndefinedState(__FILE__, __LINE__, true)
