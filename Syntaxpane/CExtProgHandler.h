// What a host offers in the editor's "Skripte" sub-menu: programs that take
// the whole text and give back a new one.
#pragma once

#include <QString>

class CExtProgHandler {
public:
    virtual ~CExtProgHandler() = default;
    virtual int iGetCount() = 0;
    virtual QString cStrGetName(int iIndex) = 0;
    // True when the program ran; clStrText then holds the resulting full text.
    virtual bool fRun(int iIndex, QString& clStrText) = 0;
};

// The host's action-label dialog: context, title, then label name, binding,
// default action, width, height, text colour, background colour and the
// complete tag text, which the host builds. Non-zero applies.
using PFNEDITACTIONLABEL = int (*)(void* pvContext, QString clStrTitle, QString& clStrName, QString& clStrBinding,
                                   QString& clStrDefaultAction, QString& clStrWidth, QString& clStrHeight,
                                   QString& clStrColor, QString& clStrBackground, QString& clStrTag);
