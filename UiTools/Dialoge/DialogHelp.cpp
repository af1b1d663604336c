/*
 * Binds the platform's standard help key to one help topic through a shortcut that the dialog owns
 * as parent.
 */
#include "UiTools/Dialoge/DialogHelp.h"

#include "Applikationen/Kestrum/Datenbank/DBServices/CDBHelpServices.h"

#include <QShortcut>
#include <QWidget>

void vAddDialogHelp(QWidget* pclDialog, int iTopic)
{
    auto* pclHelp = new QShortcut(QKeySequence::HelpContents, pclDialog);
    QObject::connect(pclHelp, &QShortcut::activated, pclDialog, [iTopic] { CDBHelpServices::OpenHTMLHelp(iTopic); });
}
