#include "ScreenRegistry.h"

namespace Screens {

namespace {
std::vector<MakeScreen>& vecScreensStore()
{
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

} // namespace Screens
