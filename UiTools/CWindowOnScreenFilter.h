// Keeps every window wholly on the screen that holds its owner. When a window
// shows, a placement that reaches past the work area (one stored on a larger
// screen, a fixed size on a small one, a spot below the owner) is moved back
// onto it, and a window larger than the work area is made as large as it; a
// window without a place of its own opens over its owner.
#pragma once

#include <QObject>
#include <QRect>

class QWidget;

class CWindowOnScreenFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Watches the windows of the whole application from now on; once only.
    static void vInstall();

    // The frame rectangle moved into the work area, its size cut to the
    // work area's where it is larger; a frame that fits stays where it is.
    static QRect clFitted(const QRect& clFrame, const QRect& clWorkArea);

    // Moves (and, where needed, shrinks) a normal top-level window onto the
    // work area of its owner's screen, or of the screen it stands on. A
    // window without a place of its own is first centred over its owner (a
    // dialog centres itself as it shows).
    static void vKeepOnScreen(QWidget& clWindow);

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;
};
