// A start-menu shortcut on this platform: a desktop entry (the XDG menu's
// ".desktop" file) that starts a program with its arguments, named and
// described for the menu.
#pragma once

#include <QString>
#include <QStringList>

struct CDesktopEntry {
    QString clStrName;
    QString clStrComment;
    QString clStrProgram;
    QStringList clStrAryArguments;

    // Empty when a text cannot stand in an entry (a line break, a control character).
    QByteArray baText() const;
    // Creates the file anew (a file of that name stays as it is); false when it cannot.
    bool fCreate(const QString& clStrPath) const;
};
