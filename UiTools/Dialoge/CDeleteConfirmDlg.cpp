/*
 * Asks for confirmation in a window of fixed size that can unfold a list of types and names. The
 * constructor builds everything with the list hidden and measures the collapsed height and the
 * minimum width once; vToggleDetails then switches between the two window forms from these values.
 * The list's content is fetched through fnDetails on the first opening and kept. DoModal gives
 * IDOK for the delete button and IDCANCEL after reject.
 */
#include "UiTools/Dialoge/CDeleteConfirmDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/CListCtrlManager.h"
#include "UiTools/Dialoge/DialogHelp.h"

#include "Platform/System/MessageBoxTypes.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// 244 dialog units of the template in pixels of the dialog font.
constexpr int s_iDeleteConfirmWidth = 366;
constexpr int s_iDeleteConfirmTopicId = 211;

} // namespace

CDeleteConfirmDlg::CDeleteConfirmDlg(const CInteraction::CDeleteConfirmation& clConfirmation, QWidget* pclParent)
    : QDialog(pclParent), m_clConfirmation(clConfirmation)
{
    setObjectName(QStringLiteral("DeleteConfirmDlg"));
    setWindowTitle(clConfirmation.clStrCaption);

    auto* pclMessage = new QPlainTextEdit(this);
    pclMessage->setObjectName(QStringLiteral("1279"));
    pclMessage->setReadOnly(true);
    // Five text lines, the frame above and below and 8 pixels to spare: a line spacing of 16 and a
    // frame of 1 give 80 + 2 + 8 = 90.
    pclMessage->setFixedHeight(5 * pclMessage->fontMetrics().lineSpacing() + 2 * pclMessage->frameWidth() + 8);
    pclMessage->setPlainText(QString(clConfirmation.clStrMessage).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    auto* pclSeparator = new QFrame(this);
    pclSeparator->setObjectName(QStringLiteral("1278"));
    pclSeparator->setFrameShape(QFrame::HLine);
    pclSeparator->setFrameShadow(QFrame::Sunken);

    auto* pclCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pclCancel->setObjectName(QStringLiteral("2"));
    auto* pclDelete = new QPushButton(QStringLiteral("&Löschen"), this);
    pclDelete->setObjectName(QStringLiteral("1"));
    pclDelete->setDefault(true);
    m_pclDetailsButton = new QPushButton(QStringLiteral("&Details >>"), this);
    m_pclDetailsButton->setObjectName(QStringLiteral("1275"));
    m_pclDetailsButton->setAutoDefault(false);
    // With autoDefault off, neither this button nor "Details" becomes the default when focused, so
    // Return on them still means delete.
    pclCancel->setAutoDefault(false);
    connect(pclCancel, &QPushButton::clicked, this, &CDeleteConfirmDlg::reject);
    connect(pclDelete, &QPushButton::clicked, this, [this] { done(IDOK); });
    connect(m_pclDetailsButton, &QPushButton::clicked, this, &CDeleteConfirmDlg::vToggleDetails);

    m_pclList = new CListCtrlManager(this);
    m_pclList->setObjectName(QStringLiteral("1282"));
    m_pclList->vSetColumns({QStringLiteral("Typ"), QStringLiteral("Name")});
    m_pclList->vSetSortable(true);
    m_pclList->vSetAutoColumnWidth(true);
    // Hidden before sizeHint is taken below: a hidden widget adds nothing to the layout, so
    // m_iCollapsedHeight is the height without the list.
    m_pclList->hide();

    // The buttons keep their sizes at the right edge; the list takes what is left below them.
    auto* pclButtons = new QHBoxLayout;
    pclButtons->addStretch();
    pclButtons->addWidget(pclCancel);
    pclButtons->addWidget(pclDelete);
    pclButtons->addWidget(m_pclDetailsButton);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclMessage);
    pclLayout->addWidget(pclSeparator);
    pclLayout->addLayout(pclButtons);
    pclLayout->addWidget(m_pclList, 1);

    vAddDialogHelp(this, s_iDeleteConfirmTopicId);
    pclDelete->setFocus();
    m_iCollapsedHeight = sizeHint().height();
    // Wide enough for the whole title (the object's name is at its end),
    // with room for the title bar's icon, buttons and margins. Window
    // managers draw titles bold: measured so, the name is not cut short.
    const int iTitleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    QFont clTitleFont = font();
    clTitleFont.setBold(true);
    // A bold title of 420 pixels and a title bar of 24 give 420 + 144 = 564; a title of 100 gives
    // only 244, so 366 holds.
    m_iMinimumWidth = std::max(s_iDeleteConfirmWidth, QFontMetrics(clTitleFont).horizontalAdvance(windowTitle()) + 6 * iTitleBar);
    // Closed, the window has no sizing frame.
    setFixedSize(m_iMinimumWidth, m_iCollapsedHeight);
    vSubclassWindow(this);
}

int CDeleteConfirmDlg::DoModal()
{
    return exec();
}

void CDeleteConfirmDlg::reject()
{
    done(IDCANCEL);
}

void CDeleteConfirmDlg::vToggleDetails()
{
    m_fDetailsShown = !m_fDetailsShown;
    if (m_fDetailsShown && !m_fListFilled) {
        // Set whatever the call brings, so an empty result is not asked for again at the next
        // opening.
        m_fListFilled = true;
        QStringList clStrAryTypes;
        QStringList clStrAryNames;
        if (m_clConfirmation.fnDetails)
            m_clConfirmation.fnDetails(clStrAryTypes, clStrAryNames);
        // Entries with the same index make one row, so both lists are cut to the shorter: 3 types
        // and 2 names leave 2 of each.
        clStrAryNames = clStrAryNames.mid(0, clStrAryTypes.size());
        clStrAryTypes = clStrAryTypes.mid(0, clStrAryNames.size());
        m_pclList->vSetListEntries(nullptr, false, {clStrAryTypes, clStrAryNames});
        m_pclList->vOnColumnClick(0, 16);
    }
    m_pclDetailsButton->setText(m_fDetailsShown ? QStringLiteral("&Details <<") : QStringLiteral("&Details >>"));
    m_pclList->setVisible(m_fDetailsShown);
    // Read before the limits change, so a width the user gave the open window is kept when the
    // list is folded away.
    const int iWidth = width();
    if (m_fDetailsShown) {
        // Open: a sizing frame, no smaller than the window with its list.
        setMinimumSize(m_iMinimumWidth, m_iCollapsedHeight + s_iDetailsHeight);
        // setFixedSize has set the maximum too; unless it is lifted, the user could not enlarge
        // the open window.
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(iWidth, m_iCollapsedHeight + s_iDetailsHeight);
    } else {
        setFixedSize(iWidth, m_iCollapsedHeight);
    }
}
