// Texts placed inside JavaScript string literals of the generated pages.
#pragma once

#include <QString>

// The text escaped for a literal in single or double quotes: backslash,
// both quotes, CR and LF get a backslash form, so the literal holds exactly the text.
QString cStrJavascriptEscaped(const QString& clStrText);
// The text escaped for a literal in double quotes (backslash, double quote,
// CR and LF); single quotes stay, as code inside an eval("...") needs them.
QString cStrJavascriptDoubleQuoted(const QString& clStrText);
