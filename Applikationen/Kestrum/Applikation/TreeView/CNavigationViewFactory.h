// Makes the navigation pane when the container asks the application for its
// navigation view. The application names the source of the pane's services
// once; the view function is what it hands the container.
#pragma once

#include "Applikationen/Kestrum/Applikation/TreeView/CKestromNav.h"

#include <functional>

class CNavigationViewFactory {
public:
    using FnServices = std::function<CNavigationPaneServices()>;

    // Null forgets the source: no pane is made any more.
    static void vSetServicesSource(FnServices fnServices);
    // The pane as a child of the parent, initialised (node handlers loaded,
    // stored state applied); null without a source.
    static QWidget* pclCreateView(QWidget* pclParent);
};
