// Pictures of the manager pane: with three manager tabs and the buttons the
// current manager switched on, and for an entry that offers no manager.
#include "tools/screens/ScreenRegistry.h"

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerContainer.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerFormView.h"

#include <QTabBar>
#include <QVBoxLayout>

namespace {

// The pane with the host it needs for its lifetime.
class CManagerPaneScreen : public QWidget {
public:
    CManagerPaneScreen(const QString& clStrName, bool fWithTabs)
    {
        setObjectName(clStrName);
        resize(560, 320);
        auto* pclLayout = new QVBoxLayout(this);
        pclLayout->setContentsMargins(0, 0, 0, 0);
        auto* pclPane = new CManagerFormView(m_clHost, this);
        m_pclPane = pclPane;
        pclLayout->addWidget(pclPane);
        CTreeViewEntry clNoManager;
        if (!fWithTabs) {
            m_clHost.vSelectEntry(&clNoManager, 0);
            return;
        }
        // A manager's view stands in white in the host window.
        auto* pclView = new QWidget(pclPane->findChild<QWidget*>(QStringLiteral("ManagerCwnd")));
        pclView->setAutoFillBackground(true);
        pclView->setPalette(QPalette(Qt::white));
        auto* pclTabs = pclPane->findChild<QTabBar*>(QStringLiteral("1003"));
        for (const char* pszName : {"Vorschau", "Eigenschaften", "Entwurf"})
            pclTabs->addTab(QString::fromUtf8(pszName));
        m_clHost.vShowToolbarButtons(16 | 8 | 64, 5);
    }

    // The pane goes before the host it was made for.
    ~CManagerPaneScreen() override { delete m_pclPane; }

private:
    CManagerContainer m_clHost;
    CManagerFormView* m_pclPane = nullptr;
};

const Screens::CScreenRegistration s_clManagerPaneScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    return Screens::pclInMainWindow(std::make_unique<CManagerPaneScreen>(QStringLiteral("ManagerFormView"), true));
});

const Screens::CScreenRegistration s_clManagerPaneEmptyScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    return Screens::pclInMainWindow(std::make_unique<CManagerPaneScreen>(QStringLiteral("ManagerFormViewNoManager"), false));
});

} // namespace
