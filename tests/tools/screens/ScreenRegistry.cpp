/*
 * Collects the makers that registration objects hand in during static initialisation, and lets the
 * picture tool walk them afterwards.
 */
#include "ScreenRegistry.h"

#include <QMainWindow>

namespace Screens {

namespace {
std::vector<MakeScreen>& vecScreensStore()
{
    // Created on first use, so a registration in any source file finds it ready.
    static std::vector<MakeScreen> s_vecScreens;
    return s_vecScreens;
}
} // namespace

CScreenRegistration::CScreenRegistration(MakeScreen fnMake)
{
    vecScreensStore().push_back(std::move(fnMake));
}

const std::vector<MakeScreen>& vecRegisteredScreens()
{
    return vecScreensStore();
}

std::unique_ptr<QWidget> pclInMainWindow(std::unique_ptr<QWidget> pclPane)
{
    auto pclWindow = std::make_unique<QMainWindow>();
    pclWindow->setObjectName(pclPane->objectName());
    pclWindow->resize(pclPane->size());
    // The window takes ownership here, so name and size are copied first.
    pclWindow->setCentralWidget(pclPane.release());
    return pclWindow;
}

} // namespace Screens
