// The start-up window paints a new text at once and nothing else: work
// queued while the container binds the application (the preview server's
// start, a close already asked for) waits for the program's event loop.
#include "Server/CSplashWindow.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <gtest/gtest.h>

TEST(CSplashWindowTest, ANewTextRunsNoQueuedWork)
{
    QPointer<CSplashWindow> pclSplash = new CSplashWindow;
    ASSERT_TRUE(pclSplash->fCreate());
    bool fQueuedRan = false;
    QMetaObject::invokeMethod(pclSplash.data(), [&fQueuedRan] { fQueuedRan = true; }, Qt::QueuedConnection);
    pclSplash->vSetStatusText(QStringLiteral("Lade Knotenhandler"));
    EXPECT_FALSE(fQueuedRan);
    EXPECT_EQ(pclSplash->cStrGetStatusText(), QStringLiteral("Lade Knotenhandler"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(fQueuedRan);
    pclSplash->vClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
