// What the application reads from the command-line items the container hands
// it with its first command: the switches K and T, a request to quit, and
// the data-view updates of "QK" tokens, which run at once.
#pragma once

#include "Applikationen/Kestrum/Applikation/Kestrum/CCommandLineProcessor.h"

class CVarDatumArray;

struct SCommandLineSwitches {
    bool fQuit = false;
    bool fSwitchK = false;
    bool fSwitchT = false;
};

// Reads the items from the first index on. Texts and characters are tokens; a
// bool in the last position is the answer, set to false on a quit request.
SCommandLineSwitches clProcessCommandLine(CVarDatumArray& clParameters, int iFirst, CDaoDatabase* pclDatabase,
                                          CApplikationInterface* pclApplikationInterface,
                                          const FnUpdateDataViews& fnUpdateDataViews);
// The same, with the data-view requests regenerating the data views' files.
SCommandLineSwitches clProcessCommandLine(CVarDatumArray& clParameters, int iFirst, CDaoDatabase* pclDatabase,
                                          CApplikationInterface* pclApplikationInterface);
