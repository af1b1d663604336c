/*
 * Creates the name field and hands it the stored name as already accepted; the parent owns the
 * field.
 */
#include "Applikationen/Kestrum/Manager/Upload/LocationNameEdit.h"

#include "UiTools/Dialoge/CKestrumNameEdit.h"

QLineEdit* pclLocationNameEdit(const QString& clStrName, QWidget* pclParent)
{
    auto* pclEdit = new CKestrumNameEdit(pclParent);
    pclEdit->setObjectName(QStringLiteral("1073"));
    pclEdit->vSetAcceptedText(clStrName);
    return pclEdit;
}
