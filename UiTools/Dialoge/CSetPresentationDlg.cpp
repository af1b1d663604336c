/*
 * Builds a modal dialog from the texts and names of a CPresentationChoice and lets the user pick
 * one name from a combo box. DoModal runs it and returns IDOK or IDCANCEL; after IDOK the caller
 * reads the name with cStrGetChosen while the dialog object still exists.
 */
#include "UiTools/Dialoge/CSetPresentationDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CSetPresentationDlg::CSetPresentationDlg(const CInteraction::CPresentationChoice& clChoice, QWidget* pclParent)
    : QDialog(pclParent)
{
    setObjectName(QStringLiteral("SetPresentationDlg"));
    setWindowTitle(clChoice.clStrCaption);

    auto* pclText = new QLabel(clChoice.clStrText, this);
    pclText->setObjectName(QStringLiteral("1032"));
    pclText->setWordWrap(true);
    auto* pclListLabel = new QLabel(clChoice.clStrListLabel, this);
    pclListLabel->setObjectName(QStringLiteral("1033"));
    pclListLabel->setWordWrap(true);
    m_pclCombo = new QComboBox(this);
    m_pclCombo->setObjectName(QStringLiteral("1031"));
    // Sorting works in place and the choice is const, so a copy is sorted. Positions in the box
    // therefore differ from those in the caller's list, which is why the result is a name and not
    // an index.
    QStringList clStrAryNames = clChoice.clStrAryNames;
    clStrAryNames.sort(Qt::CaseInsensitive);
    m_pclCombo->addItems(clStrAryNames);
    pclListLabel->setBuddy(m_pclCombo);
    auto* pclSeparator = new QFrame(this);
    pclSeparator->setFrameShape(QFrame::HLine);
    pclSeparator->setFrameShadow(QFrame::Sunken);

    auto* pclOk = new QPushButton(clChoice.clStrOk, this);
    pclOk->setObjectName(QStringLiteral("1"));
    pclOk->setDefault(true);
    // With no names there is nothing to choose, and only cancelling is left.
    pclOk->setEnabled(m_pclCombo->count() > 0);
    auto* pclCancel = new QPushButton(clChoice.clStrCancel, this);
    pclCancel->setObjectName(QStringLiteral("2"));
    // Without this a focused cancel button would become the default one and take the Enter key
    // from OK.
    pclCancel->setAutoDefault(false);
    connect(pclOk, &QPushButton::clicked, this, [this] { done(IDOK); });
    connect(pclCancel, &QPushButton::clicked, this, &CSetPresentationDlg::reject);

    auto* pclButtons = new QHBoxLayout;
    pclButtons->addStretch();
    pclButtons->addWidget(pclOk);
    pclButtons->addWidget(pclCancel);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclText);
    pclLayout->addWidget(pclListLabel);
    pclLayout->addWidget(m_pclCombo);
    pclLayout->addStretch();
    pclLayout->addWidget(pclSeparator);
    pclLayout->addLayout(pclButtons);
    // 226 dialog units of the template in pixels of the dialog font.
    resize(339, sizeHint().height());
    m_pclCombo->setFocus();
    vSubclassWindow(this);
}

int CSetPresentationDlg::DoModal()
{
    return exec();
}

void CSetPresentationDlg::reject()
{
    // Escape and closing the window end up here too, so they also return IDCANCEL and not
    // QDialog's own Rejected, which is 0.
    done(IDCANCEL);
}

QString CSetPresentationDlg::cStrGetChosen() const
{
    return m_pclCombo->currentText();
}
