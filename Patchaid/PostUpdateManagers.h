// The plug-in rows an update after number 8 brings: the data-view grid's tab
// "Vorschau/Editieren" becomes "Datenblatt", and the record form
// "Columnlink" ("Datensatz") is listed beside it, linked to the archive tree,
// unless the installation lists it already (the shipped rows do).
#pragma once

class CDaoDatabase;

// Reports its own errors ("Fehler beim Hinzufügen des Managers Datensatz").
void vAddRecordFormManager(CDaoDatabase& clDatabase);
