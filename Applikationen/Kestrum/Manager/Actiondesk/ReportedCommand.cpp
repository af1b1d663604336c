/*
 * Runs a command and reports its exceptions: a CPellmoorException reports itself, the other two
 * kinds are wrapped first, and further types pass through.
 */
#include "Applikationen/Kestrum/Manager/Actiondesk/ReportedCommand.h"

#include "Exception/CKestrumException.h"

#include <exception>

void vRunReported(const std::function<void()>& fnCommand)
{
    try {
        fnCommand();
    } catch (const CPellmoorException& e) {
        e.ReportError();
    } catch (const CException& e) {
        CKestrumException(e).ReportError();
    } catch (const std::exception& e) {
        CKestrumException(CStdException(e)).ReportError();
    }
}
