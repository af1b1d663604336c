// The dialog the scheme tests put their controls on, shown in the scheme,
// and what the screen shows at a point of a control.
#pragma once

#include "Controls/Tintkit/SchemedWindows.h"
#include "Controls/Tintkit/TintkitColors.h"
#include "support/TempDirFixture.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

using Tintkit::clColorFromRef;

// What the screen shows at a point of the widget: the whole window is drawn,
// so transparent controls show what lies under them.
QColor clPixel(QWidget* pclWidget, const QPoint& clPoint)
{
    QWidget* pclWindow = pclWidget->window();
    return pclWindow->grab().toImage().pixelColor(pclWidget->mapTo(pclWindow, clPoint));
}

QColor clRef(COLORREF cr)
{
    return clColorFromRef(cr);
}

class SchemedDialogTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        vSetDefaultColors();
        m_pclDialog = std::make_unique<QDialog>();
        m_pclDialog->setWindowTitle(QStringLiteral("Test"));
        m_pclLayout = new QVBoxLayout(m_pclDialog.get());
    }
    void TearDown() override
    {
        m_pclDialog.reset();
        vSetDefaultColors();
    }

    template <class T, class... Args>
    T* pclAdd(Args&&... args)
    {
        T* pcl = new T(std::forward<Args>(args)...);
        m_pclLayout->addWidget(pcl);
        return pcl;
    }

    void vShowSchemed(std::initializer_list<int> clSkip = {})
    {
        vSubclassWindow(m_pclDialog.get(), clSkip);
        m_pclDialog->resize(320, m_pclDialog->sizeHint().height());
        m_pclDialog->show();
        m_pclDialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pclDialog.get()));
        // The mouse starts over no control.
        QTest::mouseMove(m_pclDialog.get(), QPoint(m_pclDialog->width() - 1, m_pclDialog->height() - 1));
        QApplication::processEvents();
    }

    std::unique_ptr<QDialog> m_pclDialog;
    QVBoxLayout* m_pclLayout = nullptr;
};

} // namespace
