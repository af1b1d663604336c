// Runs a step of a larger operation so that whatever it raises becomes the
// cause of the operation's own message: the chain then tells both what was
// being done and what went wrong. The position record names the caller.
#pragma once

#include "Exception/CKestrumException.h"

#include <exception>
#include <source_location>
#include <utility>

template <typename Step>
void vWrapKestrum(const QString& clStrMessage, Step&& step, const std::source_location clWhere = std::source_location::current())
{
    const auto fnThrow = [&](const CException& clCause) {
        CKestrumException clWrapped(clStrMessage, clCause);
        clWrapped.vAddPosition(QString::fromUtf8(clWhere.file_name()), static_cast<int>(clWhere.line()));
        throw clWrapped;
    };
    try {
        std::forward<Step>(step)();
    } catch (const CException& e) {
        fnThrow(e);
    } catch (const std::exception& e) {
        fnThrow(CStdException(e));
    }
}
