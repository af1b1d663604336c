// The start-up window and its own start picture.
#include "Server/CSplashWindow.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace {

constexpr int s_iSplashWidth = 300;
constexpr int s_iSplashHeight = 200;

} // namespace

CSplashWindow::CSplashWindow()
    : QSplashScreen(clDrawStartPicture(), Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("CSplashWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
}

QPixmap CSplashWindow::clDrawStartPicture()
{
    QPixmap clPicture(s_iSplashWidth, s_iSplashHeight);
    QPainter clPainter(&clPicture);
    QLinearGradient clBackground(0, 0, 0, s_iSplashHeight);
    clBackground.setColorAt(0, QColor(0x1c, 0x3f, 0x6e));
    clBackground.setColorAt(1, QColor(0x0a, 0x1a, 0x30));
    clPainter.fillRect(clPicture.rect(), clBackground);
    clPainter.setPen(QPen(QColor(0xe8, 0xb0, 0x30), 3));
    clPainter.drawLine(24, 112, s_iSplashWidth - 24, 112);
    QFont clTitleFont(QStringLiteral("Sans Serif"));
    clTitleFont.setPixelSize(30);
    clTitleFont.setBold(true);
    clPainter.setFont(clTitleFont);
    clPainter.setPen(Qt::white);
    clPainter.drawText(QRect(0, 40, s_iSplashWidth, 40), Qt::AlignCenter, QStringLiteral("BORVANE"));
    clTitleFont.setPixelSize(20);
    clTitleFont.setBold(false);
    clPainter.setFont(clTitleFont);
    clPainter.drawText(QRect(0, 78, s_iSplashWidth, 30), Qt::AlignCenter, QStringLiteral("Telluvo!"));
    return clPicture;
}

bool CSplashWindow::fCreate()
{
    if (const QScreen* pclScreen = QGuiApplication::primaryScreen())
        move(pclScreen->availableGeometry().center() - rect().center());
    show();
    vPaintNow();
    return true;
}

void CSplashWindow::vSetStatusText(const QString& clStrText)
{
    m_clStrStatus = clStrText;
    vPaintNow();
}

void CSplashWindow::vPaintNow()
{
    // QSplashScreen::repaint also runs every pending event: the work the
    // application queued behind the window's first paint (the preview
    // server's start, a close already asked for) would run inside its
    // binding, before the program's event loop, where a quit is lost.
    QWidget::repaint();
}

void CSplashWindow::vClose()
{
    close();
}

void CSplashWindow::drawContents(QPainter* pclPainter)
{
    if (m_clStrStatus.isEmpty())
        return;
    // The status line runs from 168 to 186 pixels below the top edge.
    QFont clFont(QStringLiteral("Sans Serif"));
    clFont.setPixelSize(10);
    pclPainter->setFont(clFont);
    pclPainter->setPen(Qt::white);
    pclPainter->drawText(QRect(0, s_iSplashHeight * 2 / 3 + 35, s_iSplashWidth, 18), Qt::AlignHCenter | Qt::AlignTop,
                         m_clStrStatus);
}

void CSplashWindow::keyPressEvent(QKeyEvent* pclEvent)
{
    pclEvent->accept();
    close();
}

void CSplashWindow::mousePressEvent(QMouseEvent* pclEvent)
{
    (void)pclEvent;
}
