// The program's one help window. The window's library is loaded from the
// folder of the user-interface tools on the first request; when it cannot be
// loaded there is no help window and nothing is reported.
#pragma once

#include "BasicTools/CInteraction.h"

#include <QRect>

#include <optional>

class CHelpViewer;

namespace HelpWindowLink {

// Opens the request's topic (or, with a keyword, the pages of its help file
// that match it) in the help window. False when there is no help window.
bool fShow(const CInteraction::CHelpRequest& clRequest);
std::optional<QRect> oclGetRect();
void vClose();
// The open window, else null (for the tests).
CHelpViewer* pclGetViewer();

} // namespace HelpWindowLink
