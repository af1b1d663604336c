#include "support/NextModalDialog.h"

#include "Platform/System/MessageBoxTypes.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

void vInNextDialog(std::function<void(QDialog&)> fnSteps)
{
    QTimer::singleShot(0, [fnSteps] {
        auto* pclDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(pclDialog);
        fnSteps(*pclDialog);
        if (pclDialog->isVisible())
            pclDialog->done(IDCANCEL);
    });
}
