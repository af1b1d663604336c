/*
 * Makes the two buttons as children of the dialog and returns their layout without a parent, so
 * the caller must add it to a layout of its own.
 */
#include "UiTools/Dialoge/OkCancelRow.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout* pclOkCancelRow(QDialog* pclDialog)
{
    auto* pclOk = new QPushButton(QStringLiteral("OK"), pclDialog);
    pclOk->setObjectName(QStringLiteral("1"));
    pclOk->setDefault(true);
    auto* pclCancel = new QPushButton(QStringLiteral("Abbrechen"), pclDialog);
    pclCancel->setObjectName(QStringLiteral("2"));
    // Keeps OK the default button when this one gets the focus.
    pclCancel->setAutoDefault(false);
    QObject::connect(pclOk, &QPushButton::clicked, pclDialog, &QDialog::accept);
    QObject::connect(pclCancel, &QPushButton::clicked, pclDialog, &QDialog::reject);
    auto* pclButtons = new QHBoxLayout;
    pclButtons->addStretch();
    pclButtons->addWidget(pclOk);
    pclButtons->addWidget(pclCancel);
    return pclButtons;
}
