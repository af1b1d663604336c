/*
 * Shows the result of an import in a window with two shapes: a fixed small one with the message
 * and buttons, and a resizable one that adds the report. The Details button and vSetPlacement both
 * change the details flag and then run vLayoutForDetails, which sizes and centres the window.
 * While the details are shown, resize and move events keep m_clExpanded up to date, except during
 * a layout run. vOnOk turns this state into the placement that the caller reads after DoModal.
 */
#include "UiTools/Dialoge/CImportCompletedDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/Dialoge/DialogHelp.h"

#include "BasicTools/CKestrumPathHandler.h"
#include "Platform/System/MessageBoxTypes.h"
#include "Syntaxpane/CSyntaxpane.h"
#include "Syntaxpane/CViewPosStatic.h"

#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int s_iImportCompletedTopicId = 209;

} // namespace

CImportCompletedDlg::CImportCompletedDlg(QWidget* pclParent)
    : QDialog(pclParent), m_pclEditor(std::make_unique<CSyntaxpane>())
{
    setObjectName(QStringLiteral("ImportCompletedDlg"));
    setWindowTitle(QStringLiteral("Import abgeschlossen"));

    auto* pclMessage = new QLabel(QStringLiteral("Der Import wurde erfolgreich abgeschlossen."), this);
    auto* pclSeparator = new QFrame(this);
    pclSeparator->setObjectName(QStringLiteral("1278"));
    pclSeparator->setFrameShape(QFrame::HLine);
    pclSeparator->setFrameShadow(QFrame::Sunken);
    auto* pclOk = new QPushButton(QStringLiteral("OK"), this);
    pclOk->setObjectName(QStringLiteral("1"));
    pclOk->setDefault(true);
    m_pclDetailsButton = new QPushButton(QStringLiteral("&Details >>"), this);
    m_pclDetailsButton->setObjectName(QStringLiteral("1275"));
    // Without this, a focused Details button would become the default and take the Enter key from
    // OK.
    m_pclDetailsButton->setAutoDefault(false);
    m_pclEditorPlace = new CViewPosStatic(this);
    m_pclEditorPlace->setObjectName(QStringLiteral("1277"));
    connect(pclOk, &QPushButton::clicked, this, &CImportCompletedDlg::vOnOk);
    connect(m_pclDetailsButton, &QPushButton::clicked, this, [this] {
        // The flag changes in the placement at once, but its rectangle is filled only by vOnOk, so
        // clGetPlacement is complete only after DoModal returned IDOK.
        m_clPlacement.fDetails = !m_clPlacement.fDetails;
        vLayoutForDetails();
    });

    auto* pclButtons = new QHBoxLayout;
    pclButtons->addStretch();
    pclButtons->addWidget(pclOk);
    pclButtons->addWidget(m_pclDetailsButton);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclMessage);
    pclLayout->addWidget(pclSeparator);
    pclLayout->addLayout(pclButtons);
    pclLayout->addWidget(m_pclEditorPlace, 1);

    const QString clStrDatabaseFolder = CKestrumPathHandler().cStrGetDatabaseDirectory();
    m_pclEditor->SetKeywordPath(QDir(clStrDatabaseFolder).filePath(QStringLiteral("Keywords.txt")));
    m_pclEditor->SetIniPath(QDir(clStrDatabaseFolder).filePath(QStringLiteral("Syntaxpane.ini")));
    // The name must stay the same as the object name given to m_pclEditorPlace above.
    m_pclEditor->SubClassViewPosStatic(QStringLiteral("1277"), this);
    m_pclEditor->SetSyntaxColoring(true);
    m_pclEditor->SetReadOnly(true);
    m_pclEditor->vEnableContextmenu(false);
    vAddDialogHelp(this, s_iImportCompletedTopicId);
    pclOk->setFocus();

    m_pclEditorPlace->hide();
    // Measured while the editor place is hidden, because a layout leaves hidden widgets out of its
    // size hint; vLayoutForDetails needs the value for the collapsed window.
    m_iCollapsedHeight = sizeHint().height();
    vLayoutForDetails();
    vSubclassWindow(this);
}

// Defined here because the unique_ptr needs the complete CSyntaxpane to delete it, and the header
// only declares that class.
CImportCompletedDlg::~CImportCompletedDlg() = default;

void CImportCompletedDlg::vSetText(const QString& clStrReport)
{
    m_pclEditor->SetText(clStrReport);
}

void CImportCompletedDlg::vSetPlacement(const CInteraction::CImportReportPlacement& clPlacement)
{
    m_clPlacement.fDetails = clPlacement.fDetails;
    m_clExpanded = QRect();
    // An empty rectangle leaves m_clExpanded empty, which stands for the compact size. Otherwise
    // each dimension is raised on its own: 400 x 600 becomes 543 x 600.
    if (!clPlacement.clRect.isEmpty())
        m_clExpanded = QRect(clPlacement.clRect.topLeft(),
                             clPlacement.clRect.size().expandedTo(QSize(s_iCompactWidth, s_iCompactHeight)));
    vLayoutForDetails();
}

int CImportCompletedDlg::DoModal()
{
    return exec();
}

void CImportCompletedDlg::reject()
{
    // Escape and the close box remember nothing.
    done(IDCANCEL);
}

void CImportCompletedDlg::vOnOk()
{
    // Details never opened: they would open at the compact size where the window stands.
    const QRect clExpanded = m_clExpanded.isEmpty() ? QRect(geometry().topLeft(), QSize(s_iCompactWidth, s_iCompactHeight))
                                                    : m_clExpanded;
    m_clPlacement.clRect = m_clPlacement.fDetails ? geometry() : clExpanded;
    done(IDOK);
}

void CImportCompletedDlg::vLayoutForDetails()
{
    // Keeps the resize and move handlers from recording intermediate geometry; otherwise
    // setMinimumSize could overwrite m_clExpanded before its size is used below.
    m_fLaidOut = false;
    const bool fDetails = m_clPlacement.fDetails;
    m_pclDetailsButton->setText(fDetails ? QStringLiteral("&Details <<") : QStringLiteral("&Details >>"));
    m_pclEditorPlace->setVisible(fDetails);
    if (fDetails) {
        // Both limits must be replaced before resize, since the collapsed shape fixed them to one
        // size.
        setMinimumSize(s_iCompactWidth, s_iCompactHeight);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(m_clExpanded.isEmpty() ? QSize(s_iCompactWidth, s_iCompactHeight) : m_clExpanded.size());
    } else {
        // Only the message, the line and the buttons, without a sizing frame.
        setWindowState(windowState() & ~Qt::WindowMaximized);
        setFixedSize(s_iCompactWidth, m_iCollapsedHeight);
    }
    // Either way the window stands centred on its parent.
    const QWidget* pclParent = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect clReference = pclParent ? pclParent->geometry() : (screen() ? screen()->availableGeometry() : QRect());
    // With a parent at 0,0 of 1000 x 800 the centre is 499,399, so a window of 543 x 270 moves to
    // 228,264.
    if (clReference.isValid())
        move(clReference.center() - QPoint(width() / 2, height() / 2));
    m_fLaidOut = true;
}

void CImportCompletedDlg::resizeEvent(QResizeEvent* pclEvent)
{
    QDialog::resizeEvent(pclEvent);
    // Size and position are recorded only for the expanded shape, so collapsing keeps the size to
    // which the details reopen.
    if (m_fLaidOut && m_clPlacement.fDetails)
        m_clExpanded = geometry();
}

void CImportCompletedDlg::moveEvent(QMoveEvent* pclEvent)
{
    QDialog::moveEvent(pclEvent);
    if (m_fLaidOut && m_clPlacement.fDetails)
        m_clExpanded = geometry();
}
