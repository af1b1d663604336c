// An application library for the container's tests. BORVANE_FAKE_APPLICATION
// chooses its answer to application command 1:
//   "refuse"  refuses the binding, as an application asked to quit does;
//   "unknown" first sends the container command 40, then refuses;
//   "null"    the export gives no record, as an application that cannot start;
//   "accept"  accepts, with a menu that has a "Datei" popup and no views.
// Every command it receives is written to standard error as "fake: <code>".
#include "Applikationen/Kestrum/Applikation/Kestrum/ContainerCommands.h"
#include "BasicTools/CMenu.h"

#include <QtGlobal>

#include <cstdio>

namespace {

class CFakeApplication : public CApplicationInterfaceForContainer {
public:
    CFakeApplication() { m_clStrTitle = QStringLiteral("Fake"); }

    bool vCommand(CApCommand* pclApCommandIn) override
    {
        std::fprintf(stderr, "fake: %d\n", pclApCommandIn->m_iCode);
        CVarDatumArray& clParameters = pclApCommandIn->m_clVDAryAllPara;
        const QByteArray baMode = qgetenv("BORVANE_FAKE_APPLICATION");
        switch (pclApCommandIn->m_iCode) {
        case 1: {
            auto* pclContainer = static_cast<CContainerCommandInterface*>(clParameters.GetAt(0)->pvGetPointer());
            if (baMode == "unknown") {
                CCoCommand clUnknown;
                clUnknown.m_iCode = 40;
                pclContainer->vCommand(&clUnknown);
            }
            for (int i = 2; i < clParameters.GetSize() - 1; ++i)
                std::fprintf(stderr, "fake: parameter %s\n", qPrintable(clParameters.GetAt(i)->cStrGetText()));
            clParameters.GetAt(clParameters.GetSize() - 1)->AssignBool(baMode == "accept");
            return true;
        }
        case 4: {
            auto* pclMenu = new CMenu;
            auto pclFile = std::make_unique<CMenu>();
            pclFile->AppendMenu(MF_STRING, 40001, QStringLiteral("&Neu"));
            pclMenu->AppendMenu(std::move(pclFile), QStringLiteral("&Datei"));
            clParameters.iAddPointer(pclMenu);
            return true;
        }
        case 9:
            clParameters.iAddBool(true);
            return true;
        case 19:
            delete static_cast<CMenu*>(clParameters.GetAt(0)->pvGetPointer());
            return true;
        default:
            return false;
        }
    }
};

} // namespace

extern "C" Q_DECL_EXPORT CApplicationInterfaceForContainer* pclGetApplicationInterfaceForContainer()
{
    static CFakeApplication s_clApplication;
    return qgetenv("BORVANE_FAKE_APPLICATION") == "null" ? nullptr : &s_clApplication;
}
