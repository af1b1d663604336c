#include "UiTools/PropertyList/CFieldSelectionDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/PropertyList/FieldSelectionRules.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace FieldSelectionRules;

CFieldSelectionDlg::CFieldSelectionDlg(const QStringList& clStrAryNames, int iMask, int iMinimum, int iMaximum,
                                       QWidget* pclParent, bool fOptions)
    : QDialog(pclParent), m_clStrAryNames(clStrAryNames), m_ulMask(static_cast<std::uint32_t>(iMask)),
      m_iMinimum(iMinimum), m_iMaximum(iMaximum), m_fOptions(fOptions)
{
    setObjectName(QStringLiteral("FieldSelectionDlg"));
    setWindowTitle(fOptions ? QStringLiteral("Mehrfachauswahl") : QStringLiteral("Datensichtfeldauswahl"));
    m_pclRule = new QLabel(this);
    m_pclRule->setObjectName(QStringLiteral("1207"));
    m_pclRule->setWordWrap(true);
    m_pclList = new QListWidget(this);
    m_pclList->setObjectName(QStringLiteral("1206"));
    m_pclList->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* pclSeparator = new QFrame(this);
    pclSeparator->setFrameShape(QFrame::HLine);
    pclSeparator->setFrameShadow(QFrame::Sunken);
    m_pclOk = new QPushButton(QStringLiteral("OK"), this);
    m_pclOk->setObjectName(QStringLiteral("1"));
    m_pclOk->setDefault(true);
    auto* pclCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pclCancel->setObjectName(QStringLiteral("2"));
    pclCancel->setAutoDefault(false);
    connect(m_pclOk, &QPushButton::clicked, this, &CFieldSelectionDlg::accept);
    connect(pclCancel, &QPushButton::clicked, this, &CFieldSelectionDlg::reject);

    auto* pclButtons = new QHBoxLayout;
    pclButtons->addStretch();
    pclButtons->addWidget(m_pclOk);
    pclButtons->addWidget(pclCancel);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(m_pclRule);
    pclLayout->addWidget(m_pclList, 1);
    pclLayout->addWidget(pclSeparator);
    pclLayout->addLayout(pclButtons);
    // 226 x 261 dialog units of the template in pixels of the dialog font.
    resize(339, 424);

    const int iSelectable = iSelectableCount();
    for (int i = 0; i < m_clStrAryNames.size(); ++i) {
        auto* pclItem = new QListWidgetItem(m_clStrAryNames[i], m_pclList);
        if (i >= iSelectable)
            pclItem->setFlags(pclItem->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        pclItem->setSelected(m_ulMask & ulBit(i));
    }
    for (int i = iSelectable; i < s_iMaskEntries; ++i)
        m_ulStrayBits |= m_ulMask & ulBit(i);
    m_pclRule->setText(cStrRuleText(fOptions, iSelectable, iMinimum, iMaximum));
    connect(m_pclList, &QListWidget::itemSelectionChanged, this, &CFieldSelectionDlg::vOnSelectionChanged);
    vUpdateOkButton();
    vSubclassWindow(this);
}

int CFieldSelectionDlg::DoModal()
{
    return exec();
}

int CFieldSelectionDlg::iSelectableCount() const
{
    return qMin(static_cast<int>(m_clStrAryNames.size()), s_iMaskEntries);
}

int CFieldSelectionDlg::iChosenCount() const
{
    return static_cast<int>(m_pclList->selectedItems().size());
}

void CFieldSelectionDlg::vUpdateOkButton()
{
    m_fOkAllowed = m_ulStrayBits == 0 && FieldSelectionRules::fIsOkAllowed(iChosenCount(), iSelectableCount(), m_iMinimum, m_iMaximum);
    m_pclOk->setEnabled(m_fOkAllowed);
}

void CFieldSelectionDlg::vOnSelectionChanged()
{
    if (m_fCorrecting)
        return;
    m_fCorrecting = true;
    // The user's choice now stands for the whole mask.
    m_ulStrayBits = 0;
    if (m_fOkAllowed) {
        QListWidgetItem* pclCaret = m_pclList->currentItem();
        if (pclCaret && iChosenCount() < m_iMinimum)
            pclCaret->setSelected(true);
        if (m_iMaximum > 0 && iChosenCount() > m_iMaximum)
            for (int i = 0; i < m_pclList->count(); ++i) {
                QListWidgetItem* pclItem = m_pclList->item(i);
                if (pclItem != pclCaret && pclItem->isSelected()) {
                    pclItem->setSelected(false);
                    break;
                }
            }
    }
    m_fCorrecting = false;
    vUpdateOkButton();
}

void CFieldSelectionDlg::accept()
{
    if (!m_fOkAllowed)
        return;
    std::uint32_t ulMask = 0;
    for (int i = 0; i < m_pclList->count(); ++i)
        if (m_pclList->item(i)->isSelected())
            ulMask |= ulBit(i);
    m_ulMask = ulMask;
    done(IDOK);
}

void CFieldSelectionDlg::reject()
{
    done(IDCANCEL);
}
