// The provider script of the FTP wizard: the answers as P1, P2, ..., the
// action-help folder as HelpDir and the defaults of a new FTP location are
// set first, then the provider's own text runs in the script host's safe
// subset and the location's values are read back from its variables.
#pragma once

#include "Applikationen/Kestrum/Manager/Upload/CLocationValues.h"

#include <QStringList>

// A VBScript expression whose value is the text: a string literal with its
// quotes doubled, line breaks and other control characters joined in as Chr().
QString cStrVbTextExpression(const QString& clStrText);
// The lines the script host runs before the provider's text.
QString cStrProviderScriptPrelude(const QStringList& clStrAryAnswers, const QString& clStrHelpDir);
// The new location's values (all but its name). Throws CScriptException on a script error.
CLocationValues clRunProviderScript(const QString& clStrOutput, const QStringList& clStrAryAnswers, const QString& clStrHelpDir);
