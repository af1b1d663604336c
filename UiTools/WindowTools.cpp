#include "UiTools/WindowTools.h"

#include "BasicTools/CenterRect.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void vCenterWindow(QWidget* pclWindow, const QWidget* pclReference)
{
    if (!pclWindow)
        return;
    QScreen* pclScreen = pclWindow->screen() ? pclWindow->screen() : QGuiApplication::primaryScreen();
    if (!pclScreen)
        return;
    QRect clRect = pclWindow->frameGeometry();
    const QRect clReference = pclReference ? pclReference->frameGeometry()
                                           : QRect(QPoint(0, 0), pclScreen->availableGeometry().size());
    vCenterRect(clRect, clReference, pclScreen->geometry());
    pclWindow->move(clRect.topLeft());
}

int iTitleBarWidth(const QString& clStrTitle)
{
    QFont clFont = QGuiApplication::font();
    clFont.setBold(true);
    const QFontMetrics clMetrics(clFont);
    // Window managers draw titles in a font of their own, often a little
    // wider; the bar holds an icon and three buttons besides, with room
    // between them.
    return clMetrics.horizontalAdvance(clStrTitle) * 6 / 5 + 8 * (clMetrics.height() + 4);
}

int iWidthInApplicationFont(int iPlatformPixels)
{
    constexpr int s_iPlatformCharacterWidth = 6;
    // The average of the letters, as the platform measures its dialog font.
    const QString clStrLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int iLettersWidth = QFontMetrics(QGuiApplication::font()).horizontalAdvance(clStrLetters);
    const int iScaled = (iPlatformPixels * iLettersWidth + s_iPlatformCharacterWidth * 26) / (s_iPlatformCharacterWidth * 52);
    return qMax(iPlatformPixels, iScaled);
}

bool fLoadFilterString(QString& clStrFilter, const QString& clStrText)
{
    clStrFilter = clStrText;
    if (clStrFilter.isEmpty())
        return false;
    const QChar cSeparator = clStrFilter.back();
    clStrFilter.replace(cSeparator, QChar(0));
    return true;
}

bool fCanShowWindows()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}
