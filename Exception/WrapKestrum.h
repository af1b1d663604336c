// Runs a step of a larger operation so that whatever it raises becomes the
// cause of the operation's own message: the chain then tells both what was
// being done and what went wrong. The position record names the caller,
// who passes KESTRUM_HERE.
#pragma once

#include "Exception/CKestrumException.h"

#include <exception>
#include <utility>

#define KESTRUM_HERE QStringLiteral(__FILE__), __LINE__

template <typename Step>
void vWrapKestrum(const QString& clStrMessage, const QString& clStrFile, int iLine, Step&& step)
{
    const auto fnThrow = [&](const CException& clCause) {
        CKestrumException clWrapped(clStrMessage, clCause);
        clWrapped.vAddPosition(clStrFile, iLine);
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
