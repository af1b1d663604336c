#include "Applikationen/Kestrum/Manager/Viewsmith/CGridSearchDlg.h"

#include "BasicTools/CInteraction.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CGridSearchDlg::CGridSearchDlg(long lStartRow, long lRecordCount, CGridSearch::RowTexts fnRowTexts, SelectRow fnSelect,
                               const QString& clStrText, QWidget* pclParent)
    : QDialog(pclParent), m_clSearch(lStartRow, lRecordCount, std::move(fnRowTexts)), m_fnSelect(std::move(fnSelect))
{
    setObjectName(QStringLiteral("133"));
    setWindowTitle(QStringLiteral("Suchen in externen Daten"));
    auto* pclLayout = new QHBoxLayout(this);
    auto* pclLeft = new QVBoxLayout;
    auto* pclRow = new QHBoxLayout;
    pclRow->addWidget(new QLabel(QStringLiteral("Suchen nach :"), this));
    m_pclText = new QLineEdit(clStrText, this);
    m_pclText->setObjectName(QStringLiteral("1008"));
    pclRow->addWidget(m_pclText, 1);
    pclLeft->addLayout(pclRow);
    auto* pclDirection = new QGroupBox(QStringLiteral("Suchrichtung"), this);
    auto* pclDirections = new QHBoxLayout(pclDirection);
    auto* pclBackward = new QRadioButton(QStringLiteral("a&bwärts"), pclDirection);
    pclBackward->setObjectName(QStringLiteral("1009"));
    auto* pclForward = new QRadioButton(QStringLiteral("a&ufwärts"), pclDirection);
    pclForward->setObjectName(QStringLiteral("1010"));
    pclForward->setChecked(true);
    pclDirections->addWidget(pclBackward);
    pclDirections->addWidget(pclForward);
    pclLeft->addWidget(pclDirection);
    pclLayout->addLayout(pclLeft, 1);

    auto* pclButtons = new QVBoxLayout;
    m_pclFindNext = new QPushButton(QStringLiteral("&Weitersuchen"), this);
    m_pclFindNext->setObjectName(QStringLiteral("1"));
    m_pclFindNext->setDefault(true);
    auto* pclCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pclCancel->setObjectName(QStringLiteral("2"));
    pclButtons->addWidget(m_pclFindNext);
    pclButtons->addWidget(pclCancel);
    pclButtons->addStretch();
    pclLayout->addLayout(pclButtons);

    // "aufwärts" walks to the higher row numbers, as the list counts them.
    connect(pclForward, &QRadioButton::toggled, this, [this](bool fChecked) { m_clSearch.vSetForward(fChecked); });
    const auto vEnable = [this] { m_pclFindNext->setEnabled(!m_pclText->text().isEmpty()); };
    connect(m_pclText, &QLineEdit::textChanged, this, vEnable);
    vEnable();
    connect(m_pclFindNext, &QPushButton::clicked, this, &CGridSearchDlg::OnFindNext);
    connect(pclCancel, &QPushButton::clicked, this, &QDialog::reject);
    vSubclassWindow(this);
}

void CGridSearchDlg::OnFindNext()
{
    const CGridSearch::EResult eResult = m_clSearch.eFindNext(m_pclText->text());
    m_fnSelect(m_clSearch.lRow());
    if (eResult == CGridSearch::EResult::BackAtStart)
        CInteraction::instance().iMessageBox(m_clSearch.cStrRoundMessage(), MB_OK | MB_ICONASTERISK, QStringLiteral("Hinweis"));
}
