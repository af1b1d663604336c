/*
 * A small modal-style prompt keeps one line number: the caller presets it, and accepting replaces
 * it with what was typed once that reads as a whole number. Cancelling leaves the preset number in
 * place, so the caller has to look at the dialog's result before using it.
 */
#include "Syntaxpane/CGotoLineDlg.h"

#include "Syntaxpane/DialogButtons.h"

#include "BasicTools/CInteraction.h"
#include "Controls/Tintkit/TintkitMarks.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CGotoLineDlg::CGotoLineDlg(QWidget* pclParent) : QDialog(pclParent)
{
    setObjectName(QStringLiteral("CGotoLineDlg"));
    // The editor's own dialogs keep the platform's look.
    setProperty(Tintkit::pszOwnLookProperty, true);
    setWindowTitle(QStringLiteral("Gehe zu"));
    auto* pclLabel = new QLabel(QStringLiteral("Anzuspringende &Zeilennummer :"), this);
    m_pclEdit = new QLineEdit(this);
    m_pclEdit->setObjectName(QStringLiteral("1201"));
    pclLabel->setBuddy(m_pclEdit);
    QPushButton* pclOk = pclSyntaxpaneButton(this, QStringLiteral("OK"), QStringLiteral("IDOK"));
    QPushButton* pclCancel = pclSyntaxpaneButton(this, QStringLiteral("Abbrechen"), QStringLiteral("IDCANCEL"));
    pclOk->setDefault(true);
    // accept is virtual, so the click runs the check in the override below.
    connect(pclOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(pclCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* pclRow = new QHBoxLayout;
    pclRow->addWidget(pclLabel);
    pclRow->addWidget(m_pclEdit);
    auto* pclButtons = new QHBoxLayout;
    pclButtons->addStretch();
    pclButtons->addWidget(pclOk);
    pclButtons->addWidget(pclCancel);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addLayout(pclRow);
    pclLayout->addLayout(pclButtons);
}

void CGotoLineDlg::vSetLineNumber(int iLine)
{
    m_iLine = iLine;
    m_pclEdit->setText(QString::number(iLine));
    m_pclEdit->selectAll();
}

void CGotoLineDlg::accept()
{
    bool fOk = false;
    // Spaces around the number are ignored. Empty text, "12a" or a number too large for an int
    // fail; 0 and negative numbers pass, as the range is not checked here.
    const int iLine = m_pclEdit->text().trimmed().toInt(&fOk);
    if (!fOk) {
        CInteraction::instance().iMessageBox(QStringLiteral("Geben Sie bitte eine ganze Zahl ein."),
                                             MB_OK | MB_ICONEXCLAMATION);
        // The dialog stays open with the refused text selected, ready to be typed over.
        m_pclEdit->setFocus();
        m_pclEdit->selectAll();
        return;
    }
    m_iLine = iLine;
    QDialog::accept();
}
