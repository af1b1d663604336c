// The password items of a connect string ("ODBC;DSN=Kunden;UID=otto;PWD=…"):
// whether it holds one, the string with their values masked for showing,
// and an edited masked string with the original passwords put back.
#pragma once

#include <QString>

// Whether an item "PWD=" or "PASSWORD=" (any case) is in the string.
bool fConnectStringHoldsPassword(const QString& clStrConnect);
// Every password value (up to the next ';', or a value in braces) replaced by "***".
QString cStrConnectStringMasked(const QString& clStrConnect);
// The edited string with each password still masked as "***" given its
// original value again (the n-th password item from the n-th of the original).
QString cStrConnectStringKeepingPassword(const QString& clStrEdited, const QString& clStrOriginal);
