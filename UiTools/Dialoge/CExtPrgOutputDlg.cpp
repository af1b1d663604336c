/*
 * Shows a growing text in a modeless window with one button and tells its owner when the user
 * closes it. The dialog hides itself but does not delete itself; its end is up to the owner,
 * reached through m_fnClose. The controls have no layout, so vPlaceControls sets their positions
 * at construction and after each resize.
 */
#include "UiTools/Dialoge/CExtPrgOutputDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/CTextOutEditWnd.h"

#include <QKeyEvent>
#include <QPushButton>

#include <utility>

namespace {

// The distance of the edit from the window's edges.
constexpr int s_iExtPrgOutputMargin = 7;

} // namespace

CExtPrgOutputDlg::CExtPrgOutputDlg(std::function<void()> fnClose, QWidget* pclParent)
    : QDialog(pclParent), m_fnClose(std::move(fnClose))
{
    setObjectName(QStringLiteral("ExtPrgOutputDlg"));
    setWindowTitle(QStringLiteral("Ausgabe"));
    setModal(false);
    m_pclEdit = new CTextOutEditWnd(nullptr, this);
    m_pclEdit->setObjectName(QStringLiteral("1286"));
    m_pclClose = new QPushButton(QStringLiteral("&Schließen"), this);
    m_pclClose->setObjectName(QStringLiteral("2"));
    m_pclClose->setAutoDefault(false);
    m_pclClose->setFixedSize(m_pclClose->sizeHint().expandedTo(QSize(75, 23)));
    connect(m_pclClose, &QPushButton::clicked, this, &CExtPrgOutputDlg::reject);
    setMinimumSize(3 * m_pclClose->width(), 5 * m_pclClose->height());
    resize(520, 320);
    // A hidden window gets no resize event yet, so the first placement is made here.
    vPlaceControls();
    vSubclassWindow(this);
}

void CExtPrgOutputDlg::vShowText(const QString& clStrText)
{
    m_pclEdit->vShowProtocol(clStrText);
}

QString CExtPrgOutputDlg::cStrGetShownText() const
{
    return m_pclEdit->toPlainText();
}

void CExtPrgOutputDlg::reject()
{
    hide();
    // An empty function is skipped, since calling it would throw.
    if (m_fnClose)
        m_fnClose();
}

void CExtPrgOutputDlg::accept()
{
    // Enter does not close the window.
}

void CExtPrgOutputDlg::keyPressEvent(QKeyEvent* pclEvent)
{
    if (pclEvent->key() == Qt::Key_Return || pclEvent->key() == Qt::Key_Enter) {
        pclEvent->accept();
        return;
    }
    QDialog::keyPressEvent(pclEvent);
}

void CExtPrgOutputDlg::resizeEvent(QResizeEvent* pclEvent)
{
    QDialog::resizeEvent(pclEvent);
    vPlaceControls();
}

void CExtPrgOutputDlg::vPlaceControls()
{
    const int iMargin = s_iExtPrgOutputMargin;
    const QSize clButton = m_pclClose->size();
    // At 520 by 320 with a button of 75 by 23, the button goes to 438, 290 and the edit becomes
    // 506 by 276, which leaves 7 between them. qMax keeps a tiny window from giving negative
    // sizes.
    m_pclClose->move(width() - iMargin - clButton.width(), height() - iMargin - clButton.height());
    m_pclEdit->setGeometry(iMargin, iMargin, qMax(0, width() - 2 * iMargin),
                           qMax(0, m_pclClose->y() - iMargin - iMargin));
}
