// The compiled help of the record base: topics by dialog number, topics by
// path with the help window's remembered place (setting 36), keyword look-up
// and closing with the place stored. The window itself is the interaction's.
#pragma once

#include <QRect>
#include <QString>

class CDBHelpServices {
public:
    // The topic of the dialog number (empty for numbers without one).
    static bool OpenHTMLHelp(int iTopic);
    // A path topic below the help folder, or an http address as it is. Without
    // a rectangle the window goes where setting 36 says, when that fits the
    // screen (left 0: centred on the main window). True when a window shows.
    static bool OpenHTMLHelp(const QString& clStrTopic, const QString& clStrTitle, const QRect* pclRect);
    static bool OpenHTMLHelpSearch(const QString& clStrHelpFile, const QString& clStrKeyword);
    // With fSavePosition the window's rectangle goes into setting 36 first.
    static void CloseHTMLHelp(bool fSavePosition);
    static bool bActiveHTMLHelp();

    // The topic of a dialog number; "" for the others.
    static QString cStrHelpTopic(int iTopic);
};
