// The options headless Chromium runs with in tests and benchmarks: no GPU,
// no calls home (on a closed network they fail, many at a time), a fresh
// profile; the sandbox is left out only for root, under whom Chromium does
// not start with it.
#pragma once

#include <QString>
#include <QStringList>

#include <unistd.h>

inline QStringList clStrAryHeadlessChromium(const QString& clStrProfile)
{
    QStringList clStrAryOptions{QStringLiteral("--headless"),
                                QStringLiteral("--disable-gpu"),
                                QStringLiteral("--disable-background-networking"),
                                QStringLiteral("--disable-component-update"),
                                QStringLiteral("--disable-sync"),
                                QStringLiteral("--no-first-run"),
                                QStringLiteral("--user-data-dir=") + clStrProfile};
    if (::geteuid() == 0)
        clStrAryOptions << QStringLiteral("--no-sandbox");
    return clStrAryOptions;
}
