// The text tests of the consistency check: control characters in stored
// texts and file names that are not safe on a web server. Each test corrects
// the text it is given. The record base inherits these statics.
#pragma once

#include <QString>

class CDBTextChecks {
public:
    // Keeps printable characters, tab, line feed and carriage return; drops
    // the other control characters. False when it dropped any.
    static bool IsNotBinary(QString& clStrText);
    // False for an empty name, and for a name that differs from its web file
    // name, which then replaces it.
    static bool IsValidFileName(QString& clStrName);
};
