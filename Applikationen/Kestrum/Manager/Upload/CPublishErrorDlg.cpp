/*
 * Shows an error message above a check box and two buttons and keeps the answer for the caller to
 * read after the dialog has closed. Both buttons accept, so the dialog's result code does not tell
 * them apart; fRetry and fSilence do. Closing it with Escape leaves fRetry false, the same as Ok.
 */
#include "Applikationen/Kestrum/Manager/Upload/CPublishErrorDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/CWindowInteraction.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CPublishErrorDlg::CPublishErrorDlg(const QString& clStrMessage, QWidget* pclParent) : QDialog(pclParent)
{
    setObjectName(QStringLiteral("170"));
    // The dialog's template left its caption at "Dialog": it carries the program's.
    setWindowTitle(cStrApplicationCaption());
    auto* pclLayout = new QVBoxLayout(this);
    auto* pclText = new QLabel(QString(clStrMessage).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
    pclText->setObjectName(QStringLiteral("1208"));
    pclText->setWordWrap(true);
    pclText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pclLayout->addWidget(pclText);
    m_pclSilence = new QCheckBox(QStringLiteral("Diese &Meldung während dieses Publikationsvorganges nicht mehr anzeigen."), this);
    m_pclSilence->setObjectName(QStringLiteral("1207"));
    pclLayout->addWidget(m_pclSilence);
    auto* pclButtons = new QHBoxLayout;
    pclButtons->addStretch();
    auto* pclRetry = new QPushButton(QStringLiteral("&Wiederholen"), this);
    pclRetry->setObjectName(QStringLiteral("4"));
    // Enter repeats the action unless another button has the focus.
    pclRetry->setDefault(true);
    auto* pclOk = new QPushButton(QStringLiteral("Ok"), this);
    pclOk->setObjectName(QStringLiteral("1"));
    pclButtons->addWidget(pclRetry);
    pclButtons->addWidget(pclOk);
    pclLayout->addLayout(pclButtons);
    connect(pclRetry, &QPushButton::clicked, this, [this] {
        m_fRetry = true;
        accept();
    });
    connect(pclOk, &QPushButton::clicked, this, &QDialog::accept);
    resize(600, 180);
    vSubclassWindow(this);
}

bool CPublishErrorDlg::fSilence() const
{
    // Reads the box itself, so it must be asked while the dialog object still exists; the tick
    // counts whichever way the dialog was closed.
    return m_pclSilence->isChecked();
}
