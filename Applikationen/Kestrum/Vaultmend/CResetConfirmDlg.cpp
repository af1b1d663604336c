/*
 * Lets the user confirm the reset by typing a word: OK is enabled only while the field holds
 * exactly "Ja", and accept() compares the text once more before closing. The dialog deletes
 * nothing itself; the decision is its result code.
 */
#include "Applikationen/Kestrum/Vaultmend/CResetConfirmDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CResetConfirmDlg::CResetConfirmDlg(QWidget* pclParent) : QDialog(pclParent)
{
    setObjectName(QStringLiteral("ResetConfirmDlg"));
    setWindowTitle(QStringLiteral("Alle Telluvo!-Objekte löschen?"));
    auto* pclText = new QLabel(
        QStringLiteral("Diese Funktion setzt alle Daten in den Installationszustand zurück.\r\nAlle seit der Installation erzeugten "
                       "Telluvo!-Objekte werden gelöscht!\r\n\r\nSichern Sie sich ggfs. vorher wichtige Objekte per Export.\r\n\r\n"
                       "Wenn Sie sicher sind, daß Sie jetzt alle Objekte löschen wollen, geben Sie \"Ja\" ein und bestätigen Sie mit \"OK\"."),
        this);
    pclText->setObjectName(QStringLiteral("1002"));
    pclText->setWordWrap(true);
    m_pclAnswer = new QLineEdit(this);
    m_pclAnswer->setObjectName(QStringLiteral("1001"));
    m_pclOk = new QPushButton(QStringLiteral("OK"), this);
    m_pclOk->setObjectName(QStringLiteral("1"));
    m_pclOk->setDefault(true);
    // textChanged does not fire for the empty field at the start, so the button has to be disabled
    // here.
    m_pclOk->setEnabled(false);
    auto* pclCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pclCancel->setObjectName(QStringLiteral("2"));
    pclCancel->setAutoDefault(false);
    auto* pclButtons = new QHBoxLayout;
    pclButtons->addStretch();
    pclButtons->addWidget(m_pclOk);
    pclButtons->addWidget(pclCancel);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclText);
    pclLayout->addWidget(m_pclAnswer);
    pclLayout->addLayout(pclButtons);
    setMinimumWidth(420);

    // The comparison is exact: "ja" or "Ja" with a trailing blank leaves OK disabled, and changing
    // a correct entry disables it again.
    connect(m_pclAnswer, &QLineEdit::textChanged, this,
            [this](const QString& clStrText) { m_pclOk->setEnabled(clStrText == QStringLiteral("Ja")); });
    connect(m_pclOk, &QPushButton::clicked, this, &CResetConfirmDlg::accept);
    connect(pclCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CResetConfirmDlg::accept()
{
    // accept() is public and can be called without the button, so the check is repeated here. With
    // any other text the call does nothing and the dialog stays open.
    if (m_pclAnswer->text() == QStringLiteral("Ja"))
        QDialog::accept();
}
