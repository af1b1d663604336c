// References to a parameter in an action body: the name between the two
// characters of the action's parameter marker m0 m1, as "m0 m1 name m1",
// "m0 m1 name." or "m0 m1 name?". Renaming a parameter rewrites them.
#pragma once

#include <QString>

QString cStrReplaceParameterReferences(const QString& clStrBody, const QString& clStrMarker, const QString& clStrOldName,
                                       const QString& clStrNewName);
