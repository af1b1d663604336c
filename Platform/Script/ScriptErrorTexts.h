// The German descriptions of the language's error numbers.
#pragma once

#include <QString>

// The description of the number; an unknown number gives "Unbekannter Laufzeitfehler".
QString cStrScriptErrorText(long lNumber);
