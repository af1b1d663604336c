// The container's command line: the switches S (no splash) and W (ignore the
// stored window placement) for the container itself, and every argument as a
// typed value for the application library, which reads K, T, Q and the rest.
#pragma once

#include "BasicTools/CVarDatumArray.h"

#include <QStringList>

class CContainerCommandLineInfo {
public:
    // The arguments without the program name; one leading "/" or "-" of an
    // argument is dropped, so a switch may be written with or without it.
    void vParseCommandLine(const QStringList& clStrAryArguments);
    // One argument, its leading "/" or "-" already removed.
    void ParseParam(const QString& clStrParam);

    // In command-line order: K and T also as a char value 'K' or 'T' before
    // their text; S, W, K and T keep their case, every other text is upper-cased.
    CVarDatumArray m_clVDAryParameter;
    bool m_fNoSplash = false;
    bool m_fIgnoreWindowSettings = false;
};
