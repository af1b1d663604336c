/*
 * Builds named push buttons for dialogs, owned by the parent given.
 */
#include "Syntaxpane/DialogButtons.h"

#include <QPushButton>

QPushButton* pclSyntaxpaneButton(QWidget* pclParent, const QString& clStrText, const QString& clStrObjectName)
{
    auto* pclButton = new QPushButton(clStrText, pclParent);
    pclButton->setObjectName(clStrObjectName);
    // Otherwise Enter in a QDialog could press this button.
    pclButton->setAutoDefault(false);
    return pclButton;
}
