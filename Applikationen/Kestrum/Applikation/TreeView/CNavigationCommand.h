// A navigation command the application forwards from the container's
// navigation bar and menu: 1 expand all, 2 collapse all, 3 expand the
// selection, 4 collapse the selection, 5 a menu command ([0] a long command
// id) or its update state ([0] the container's update record), 6 tell the
// managers of the selection again.
#pragma once

#include "BasicTools/CVarDatumArray.h"

struct CNavigationCommand {
    CVarDatumArray m_clVDAryAllPara;
    int m_iCommand = 0;
};
