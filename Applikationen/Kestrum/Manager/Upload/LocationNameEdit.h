// The name field 1073 of the location dialogs: an object-name edit, so a
// location's name holds only characters a name may hold.
#pragma once

class QLineEdit;
class QString;
class QWidget;

// The edit holding the name; the name counts as accepted as it is, so a
// stored name the rule would refuse is kept until it is edited.
QLineEdit* pclLocationNameEdit(const QString& clStrName, QWidget* pclParent);
