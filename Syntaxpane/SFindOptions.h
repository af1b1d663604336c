// What the find and replace dialogs search for, as the view remembers it.
#pragma once

#include <QString>

struct SFindOptions {
    QString clStrFindWhat;
    QString clStrReplaceWith;
    bool fWholeWord = false;
    bool fMatchCase = false;
    bool fBackward = false;
};
