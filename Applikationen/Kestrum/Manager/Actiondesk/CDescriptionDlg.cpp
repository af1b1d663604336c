/*
 * Builds a small dialog around one multi-line edit and hands the result back through m_clStrText.
 * The member starts as the text passed in and is replaced only on OK, so after a cancel the caller
 * still finds the original there.
 */
#include "Applikationen/Kestrum/Manager/Actiondesk/CDescriptionDlg.h"

#include "Controls/Tintkit/TintkitMarks.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDescriptionDlg::CDescriptionDlg(const QString& clStrText, QWidget* pclParent) : QDialog(pclParent), m_clStrText(clStrText)
{
    setObjectName(QStringLiteral("148"));
    // Unlike the other dialogs of the action editor, this one keeps the platform's look.
    setProperty(Tintkit::pszOwnLookProperty, true);
    setWindowTitle(QStringLiteral("Parameterbeschreibung editieren"));
    auto* pclEdit = new QPlainTextEdit(clStrText, this);
    pclEdit->setObjectName(QStringLiteral("1222"));
    pclEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* pclLabel = new QLabel(QStringLiteral("&Beschreibung"), this);
    // The buddy makes the label's shortcut, Alt+B, move the focus to the edit.
    pclLabel->setBuddy(pclEdit);
    auto* pclButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pclButtons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    pclButtons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclLabel);
    pclLayout->addWidget(pclEdit);
    pclLayout->addWidget(pclButtons);
    resize(580, 160);
    // The text is copied before accept() ends the dialog, so it is in place when the caller
    // regains control. Cancel goes straight to reject and copies nothing.
    connect(pclButtons, &QDialogButtonBox::accepted, this, [this, pclEdit] {
        m_clStrText = pclEdit->toPlainText();
        accept();
    });
    connect(pclButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}
