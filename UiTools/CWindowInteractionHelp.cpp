// The help requests of the window interaction.
#include "UiTools/CHelpWindowLink.h"
#include "UiTools/CWindowInteraction.h"

// Hands each help request unchanged to HelpWindowLink; nothing is stored here and iRunOnGuiThread
// is not used.
bool CWindowInteraction::fShowHelp(const CHelpRequest& clRequest)
{
    return HelpWindowLink::fShow(clRequest);
}

std::optional<QRect> CWindowInteraction::oclGetHelpWindowRect()
{
    return HelpWindowLink::oclGetRect();
}

void CWindowInteraction::vCloseHelpWindow()
{
    HelpWindowLink::vClose();
}
