/*
 * Runs a page's work and turns a CException or std::exception into a message box, so neither
 * leaves the handler; exceptions of other types pass through.
 */
#include "Applikationen/Kestrum/Manager/Eigenschaften/CEigenschaftenGuard.h"

#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <exception>

void vRunEigenschaftenGuarded(const std::function<void()>& fnWork)
{
    try {
        fnWork();
    } catch (const CException& e) {
        CKestrumException(QStringLiteral("Fehler Manager Eigenschaften"), e).ReportError(MB_OK);
    } catch (const std::exception& e) {
        CKestrumException(QStringLiteral("Fehler Manager Eigenschaften"), CStdException(e)).ReportError(MB_OK);
    }
}
