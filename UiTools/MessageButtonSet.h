// The buttons of a message-box type: captions and answers of the buttons 1,
// 2 and 4 (left to right 1, 2, 4), which of them show, and how many buttons
// the message dialog shows with its Details button.
#pragma once

#include <QString>

struct SMessageButtonSet {
    QString aclStrCaptions[3];   // buttons 1, 2, 4
    int aiResults[3] = {};
    bool afVisible[3] = {};
    int iButtonCount = 0;        // visible buttons including Details
};

// The set of the button bits (low four bits) of the type; every unknown value gives the OK set.
SMessageButtonSet clGetMessageButtonSet(unsigned uiType);
