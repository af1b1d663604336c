// What the dialogs that add a location share: the refusal of a name another
// location has, and the new folder location's row with its defaults.
#pragma once

#include <QString>

#include <functional>

class CDBPublication;

inline const QString s_clStrNewLocalLocationCaption = QStringLiteral("Neuer lokale Publikationsort");

// True (after telling the user under the caption) when a location of that name exists.
bool fRefuseTakenLocationName(const std::function<bool(const QString&)>& fnNameTaken, const QString& clStrName,
                              const QString& clStrCaption = s_clStrNewLocalLocationCaption);
// Adds the folder location; the new row becomes the current row.
void vAddFolderLocation(CDBPublication& clLocations, const QString& clStrName, const QString& clStrFolder, bool fDeleteUnknownFiles);
