/*
 * Builds the button box that closes a dialog through its accept or reject slot. The box is a child
 * of the dialog, which deletes it.
 */
#include "Applikationen/Kestrum/Manager/Upload/OkCancelButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

QWidget* pclOkCancelButtons(QDialog& clDialog)
{
    auto* pclButtons = new QDialogButtonBox(&clDialog);
    QPushButton* pclOk = pclButtons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    pclOk->setObjectName(QStringLiteral("1"));
    pclOk->setDefault(true);
    // The role decides the signal: RejectRole makes the box emit rejected, which ends in the
    // dialog's reject.
    pclButtons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("2"));
    // accept is virtual: the dialog's own checks run.
    QObject::connect(pclButtons, &QDialogButtonBox::accepted, &clDialog, &QDialog::accept);
    QObject::connect(pclButtons, &QDialogButtonBox::rejected, &clDialog, &QDialog::reject);
    return pclButtons;
}
