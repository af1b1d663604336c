// The container's side of the contract with the application libraries: it
// loads every library of the installation's Applikationen folder, binds it
// with application command 1 (the command line included), merges its menu
// into the main menu, makes and shows its views, and serves the container
// commands the application sends back. At the end it hands each library its
// menu back (application command 19) and frees it.
#pragma once

#include "Applikationen/Kestrum/Applikation/Kestrum/ContainerCommands.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class CApplicationLibrary;
class CMainFrame;
class CPathHandler;
struct CCmdUI;

class CApplicationHandler : public CContainerCommandInterface {
public:
    // Results of a binding.
    static constexpr long s_lRefused = 0x40401;
    static constexpr long s_lOutOfMemory = static_cast<long>(0x8007000Eu);
    static constexpr long s_lAbort = static_cast<long>(0x80004004u);

    CApplicationHandler();
    ~CApplicationHandler() override;
    CApplicationHandler(const CApplicationHandler&) = delete;
    CApplicationHandler& operator=(const CApplicationHandler&) = delete;

    // Binds every library of the folder; true when at least one is bound.
    // Throws CPellmoorException when there is none, and the load failure of
    // a library that cannot be loaded.
    bool fInit(const CPathHandler& clPathHandler, CMainFrame& clMainFrame, const CVarDatumArray& clCommandLine);
    // The main window and the command line the bindings use.
    void vAttach(CMainFrame& clMainFrame, const CVarDatumArray& clCommandLine);
    // 0 when bound, else the code of the failure.
    long lBindLibrary(const QString& clStrPath, bool fShow);
    // True when every library that was not bound refused command 1: the
    // application ended the program on request.
    bool fEndedOnRequest() const { return m_iRefused > 0 && m_iRefused == m_iFailed; }

    CApplicationInterfaceForContainer* pclGetActiveApplication() const { return m_pclActiveApplication; }

    // Application commands of the main window.
    void vOnMenuCommand(unsigned uiId);
    // The item's state, from the application (application command 10 with the record).
    void vOnUpdateMenuCommand(CCmdUI& clUpdate);
    bool fMayClose();
    void vEnsureUptodate(const QString& clStrPath);
    void vSendSimpleCommand(int iCode);
    // Sends the command to the active application; false without one or for a code it does not know.
    bool fSendToActive(CApCommand& clCommand);

    // The container command dispatcher; results travel in the parameters.
    bool vCommand(CCoCommand* pclCoCommandIn) override;

private:
    long lBindApplication(CApplicationLibrary& clLibrary);
    long lCreateViews(CApplicationLibrary& clLibrary);
    void vMergeMenus(CApplicationLibrary& clLibrary);
    void vShowApplication(CApplicationLibrary& clLibrary);
    void vCreateStatusField(CVarDatumArray& clParameters);
    void vSetStatusFieldText(CVarDatumArray& clParameters);
    void vDeleteStatusField(CVarDatumArray& clParameters);

    CMainFrame* m_pclMainFrame = nullptr;
    CApplicationInterfaceForContainer* m_pclActiveApplication = nullptr;
    const CVarDatumArray* m_pclCommandLine = nullptr;
    std::vector<std::unique_ptr<CApplicationLibrary>> m_aclLibraries;
    QPointer<QWidget> m_pclShownNavigationView;
    QPointer<QWidget> m_pclShownManagerFrame;
    int m_iRefused = 0;
    int m_iFailed = 0;
    bool m_fCtrl = false;
    bool m_fShift = false;
    void* m_pvFocusWnd = nullptr;
};
