// Nothing a plug-in raises may cross into the host or out of a Qt slot: the
// frame's exports, a view's commands and its slots run their work through
// this guard, which reports a failure as the failure of a call into the
// module ("Fehler bei Aufruf der Interfacefunktion im Modul " and its name)
// and returns. The reports show the database's errors in German only.
#pragma once

#include "Applikationen/Kestrum/ManagerFrame/CModulApp.h"
#include "Exception/CKestrumException.h"
#include "Exception/EngineMessages.h"

#include <exception>
#include <source_location>
#include <utility>

// Shows the failure of a call into the module with the message dialog.
void vReportManagerCallError(CModulApp& clModul, const CException& clCause);

// Runs the work; whatever it raises is reported and swallowed. True when it ran through.
template <typename Work>
bool vRunManagerGuarded(CModulApp& clModul, Work&& work) noexcept
{
    try {
        try {
            std::forward<Work>(work)();
            return true;
        } catch (const CException& e) {
            vReportManagerCallError(clModul, e);
        } catch (const std::exception& e) {
            vReportManagerCallError(clModul, CStdException(e));
        } catch (...) {
            vReportManagerCallError(clModul, CPellmoorException(QStringLiteral("Unbekannter Fehler")));
        }
    } catch (...) {
        // The report itself failed: nothing more can be said without a window.
    }
    return false;
}

// The guarded work of a view whose failures are shown at once with its own
// message (and the cause) rather than as a failed call.
template <typename Work>
void vRunManagerReported(CModulApp& clModul, const QString& clStrMessage, Work&& work) noexcept
{
    vRunManagerGuarded(clModul, [&] {
        try {
            std::forward<Work>(work)();
        } catch (const CException& e) {
            CKestrumException clReport(clStrMessage, e);
            vLeaveOutEngineMessages(clReport);
            clReport.ReportError(MB_OK);
        }
    });
}

// The guarded work of a view whose failures are reported as a failed call,
// wrapped in its context at the caller's place.
template <typename Work>
void vRunManagerWrapped(CModulApp& clModul, const QString& clStrContext, Work&& work,
                        std::source_location clWhere = std::source_location::current()) noexcept
{
    vRunManagerGuarded(clModul, [&] {
        try {
            std::forward<Work>(work)();
        } catch (const CException& e) {
            CKestrumException clWrapped(clStrContext, e);
            clWrapped.vAddPosition(QString::fromUtf8(clWhere.file_name()), static_cast<int>(clWhere.line()));
            throw clWrapped;
        }
    });
}
