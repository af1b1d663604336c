// The start-up window: a topmost frameless picture of 300 by 200 pixels with
// one line of status text, shown while the container starts and the
// application opens its database. It goes away when the application says so,
// before any message is shown, when the start fails, or on a key press; it
// deletes itself when it closes.
#pragma once

#include <QSplashScreen>

class CSplashWindow : public QSplashScreen {
    Q_OBJECT
public:
    CSplashWindow();

    // Centres, shows and paints the window at once.
    bool fCreate();
    // An empty text draws nothing below the picture.
    void vSetStatusText(const QString& clStrText);
    void vClose();

    const QString& cStrGetStatusText() const { return m_clStrStatus; }

protected:
    void drawContents(QPainter* pclPainter) override;
    void keyPressEvent(QKeyEvent* pclEvent) override;
    // The picture stays when it is clicked.
    void mousePressEvent(QMouseEvent* pclEvent) override;

private:
    static QPixmap clDrawStartPicture();
    // Paints the picture and its text at once, and nothing else.
    void vPaintNow();

    QString m_clStrStatus = QStringLiteral("Initialisiere Applikationsmodul");
};
