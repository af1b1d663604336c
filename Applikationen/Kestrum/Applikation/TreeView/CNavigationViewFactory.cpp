/*
 * Keeps one application-wide source of pane services and, for each view asked for, fetches them
 * from it and returns a new, initialised CKestromNav, or null without a source.
 */
#include "Applikationen/Kestrum/Applikation/TreeView/CNavigationViewFactory.h"

namespace {

CNavigationViewFactory::FnServices& fnNavigationServicesSource()
{
    // Created at the first call, so the order of static initialisation does not matter.
    static CNavigationViewFactory::FnServices s_fnServices;
    return s_fnServices;
}

} // namespace

void CNavigationViewFactory::vSetServicesSource(FnServices fnServices)
{
    fnNavigationServicesSource() = std::move(fnServices);
}

QWidget* CNavigationViewFactory::pclCreateView(QWidget* pclParent)
{
    if (!fnNavigationServicesSource())
        return nullptr;
    auto* pclPane = new CKestromNav(fnNavigationServicesSource()(), pclParent);
    pclPane->vInitDialog();
    return pclPane;
}
