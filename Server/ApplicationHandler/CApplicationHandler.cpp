// Binding the application libraries and serving their container commands.
#include "Server/ApplicationHandler/CApplicationHandler.h"

#include "Server/ApplicationHandler/CApplicationLibrary.h"
#include "Server/ApplicationHandler/CDlgBarNavigation.h"
#include "Server/CMainFrame.h"
#include "UiTools/CODBCSourceDialog.h"

#include "BasicTools/CInteraction.h"
#include "BasicTools/CMenu.h"
#include "BasicTools/CPathHandler.h"
#include "Exception/CFileAccessException.h"
#include "Exception/CPellmoorException.h"
#include "Exception/CheckReport.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QFileInfo>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// "Set or add": the result replaces [0] when it exists, else it is appended.
void vSetOrAddBool(CVarDatumArray& clParameters, bool fValue)
{
    if (clParameters.GetSize() > 0)
        clParameters.GetAt(0)->AssignBool(fValue);
    else
        clParameters.iAddBool(fValue);
}

// The array keeps a bare address, so the reader must cast it back to the very type passed here.
// Callers whose object has several base classes therefore cast first, as command 11 does with
// QObject*.
void vSetOrAddPointer(CVarDatumArray& clParameters, void* pvValue)
{
    if (clParameters.GetSize() > 0)
        clParameters.GetAt(0)->AssignPointer(pvValue);
    else
        clParameters.iAddPointer(pvValue);
}

void vReportBindingError(const CException& clError)
{
    CInteraction::instance().iReportException(clError, MB_OK, CInteraction::ReportTitle::Pellmoor);
}

} // namespace

CApplicationHandler::CApplicationHandler() = default;

CApplicationHandler::~CApplicationHandler()
{
    // The main menu is built from the models the libraries are about to take back.
    if (m_pclMainFrame && !m_aclLibraries.empty())
        m_pclMainFrame->vSetMainMenu(nullptr);
    // Cleared before the libraries go, so that a command sent while they are being freed ends in
    // fSendToActive with false instead of reaching a released interface.
    m_pclActiveApplication = nullptr;
    // In binding order; each record hands its menu back and frees its library.
    for (auto& pclLibrary : m_aclLibraries)
        pclLibrary.reset();
    // The loop left null entries behind while it ran. A library may still call vCommand during its
    // release, which is why commands 5 and 6 test each entry for null.
    m_aclLibraries.clear();
}

bool CApplicationHandler::fInit(const CPathHandler& clPathHandler, CMainFrame& clMainFrame, const CVarDatumArray& clCommandLine)
{
    // Has to come first, because every binding below uses the main window and the command line.
    vAttach(clMainFrame, clCommandLine);
    // Only the installation's own Applikationen folder is searched.
    QStringList clStrAryLibraries;
    clPathHandler.vGetApplicationDllList(clStrAryLibraries);
    // The order decides the outcome: each successful binding takes over the active application,
    // the main menu and the visible views, so the last one in sorted order that binds keeps them.
    std::sort(clStrAryLibraries.begin(), clStrAryLibraries.end());
    if (clStrAryLibraries.isEmpty()) {
        CPellmoorException clError(QStringLiteral("Es ist keine Applikation vorhanden.\r\nDas Programm wird beendet."));
        clError.vAddPosition(QStringLiteral(__FILE__), __LINE__);
        throw clError;
    }
    // Only a notice; all the libraries are bound all the same.
    if (clStrAryLibraries.size() > 1)
        CInteraction::instance().iMessageBox(QStringLiteral("Mehrere Applikationen werden von dieser Version noch nicht unterstützt"),
                                             MB_OK);
    bool fBound = false;
    // The call stands to the left of ||, so a success that is already noted does not skip the
    // libraries that follow. Results of 0 and then 0x40401 still give true.
    for (const QString& clStrLibrary : clStrAryLibraries)
        fBound = lBindLibrary(clStrLibrary, true) == 0 || fBound;
    return fBound;
}

void CApplicationHandler::vAttach(CMainFrame& clMainFrame, const CVarDatumArray& clCommandLine)
{
    // Only the addresses are kept. The command line must stay alive as long as libraries are
    // bound, and the main window until this object is gone, since the destructor still uses it.
    m_pclMainFrame = &clMainFrame;
    m_pclCommandLine = &clCommandLine;
}

long CApplicationHandler::lBindLibrary(const QString& clStrPath, bool fShow)
{
    // A missing file or a failed load throws before anything is registered, so neither counts in
    // m_iFailed and the previous application stays active.
    if (!QFileInfo(clStrPath).isFile())
        throw CFileAccessException(clStrPath, nullptr);
    auto pclLibrary = std::make_unique<CApplicationLibrary>(clStrPath);
    if (!pclLibrary->m_clLibrary.fLoad())
        throw CFileAccessException(clStrPath, std::make_unique<CPellmoorException>(pclLibrary->m_clLibrary.cStrErrorString()));
    CApplicationInterfaceForContainer* pclPrevious = m_pclActiveApplication;
    CApplicationLibrary& clLibrary = *pclLibrary;
    // Registered before the binding, because the application can already send container commands
    // while it handles command 1, and commands 5 and 6 look for its record in this list.
    m_aclLibraries.push_back(std::move(pclLibrary));
    const long lResult = lBindApplication(clLibrary);
    if (lResult != 0) {
        // The two counters feed fEndedOnRequest: one abort beside one refusal gives 2 and 1, which
        // no longer counts as an end on request.
        ++m_iFailed;
        if (lResult == s_lRefused)
            ++m_iRefused;
        // Everything that points into the failed library is turned back before pop_back destroys
        // its record: first the active application, then the menu bar.
        m_pclActiveApplication = pclPrevious;
        // The failed library is still the last entry, so its predecessor sits at size - 2. With
        // two entries that is index 0; with one there is no predecessor and the menu becomes null.
        CMenu* pclPreviousMenu = m_aclLibraries.size() > 1 ? m_aclLibraries[m_aclLibraries.size() - 2]->m_pclMenu : nullptr;
        if (clLibrary.m_pclMenu)
            m_pclMainFrame->vSetMainMenu(pclPreviousMenu);
        m_aclLibraries.pop_back();
    } else if (fShow) {
        vShowApplication(clLibrary);
    }
    return lResult;
}

// Runs the binding in fixed steps: resolve the export, fetch the interface, send command 1, merge
// the menu, create the views. A CException from any of them is reported here and comes back as
// s_lAbort, so lBindLibrary has to clean up for return codes only.
long CApplicationHandler::lBindApplication(CApplicationLibrary& clLibrary)
{
    try {
        // The cast is unchecked: the library must export the function with exactly the signature
        // that ContainerCommands.h declares.
        const auto pfnExport = reinterpret_cast<FnGetApplicationInterfaceForContainer>(
            clLibrary.m_clLibrary.pfnResolve(g_szApplicationExport));
        if (!pfnExport)
            throw CFileAccessException(clLibrary.m_clStrPath,
                                       std::make_unique<CPellmoorException>(
                                           QStringLiteral("Die Prozedur %1 wurde in der Bibliothek nicht gefunden.")
                                               .arg(QLatin1String(g_szApplicationExport))));
        clLibrary.m_pclInterface = pfnExport();
        // An application that cannot start has said why.
        if (!clLibrary.m_pclInterface)
            return s_lAbort;
        // Set before command 1, so that container commands sent during the initialisation already
        // act for this application.
        m_pclActiveApplication = clLibrary.m_pclInterface;

        CApCommand clInit;
        clInit.m_iCode = 1;
        CVarDatumArray& clParameters = clInit.m_clVDAryAllPara;
        clParameters.iAddPointer(static_cast<CContainerCommandInterface*>(this));
        clParameters.iAddPointer(static_cast<QObject*>(m_pclMainFrame));
        clParameters.iAppendCopies(*m_pclCommandLine);
        // The answer follows the command line, whose length varies, so its index is kept: with
        // three copied values behind the two pointers it is 5. It starts as true, so an
        // application that leaves it alone counts as accepted.
        const int iAnswer = clParameters.iAddBool(true);
        clLibrary.m_pclInterface->vCommand(&clInit);
        if (!clParameters.GetAt(iAnswer)->fGetBool())
            return s_lRefused;
        // Queued, so the window is restored once the event loop gets control, normally after the
        // menu and views below are in place.
        QMetaObject::invokeMethod(m_pclMainFrame, &CMainFrame::vRestoreAndShow, Qt::QueuedConnection);

        vMergeMenus(clLibrary);
        return lCreateViews(clLibrary);
    } catch (const CException& clError) {
        vReportBindingError(clError);
        return s_lAbort;
    }
}

// Both views are optional; a null class pointer skips the view. A manager view that comes back
// null yields s_lOutOfMemory, while a missing navigation view throws and ends as s_lAbort in
// lBindApplication.
long CApplicationHandler::lCreateViews(CApplicationLibrary& clLibrary)
{
    CApplicationInterfaceForContainer& clApplication = *clLibrary.m_pclInterface;
    if (clApplication.m_pclManagerViewClass) {
        auto* pclFrame = new QWidget(m_pclMainFrame->pclGetManagerArea());
        pclFrame->setObjectName(QStringLiteral("CChildFrame"));
        pclFrame->setWindowTitle(clApplication.m_clStrTitle.isEmpty() ? QStringLiteral("Manager") : clApplication.m_clStrTitle);
        // Recorded before the view is made: if the view fails, the destructor of clLibrary still
        // deletes the frame.
        clLibrary.m_pclManagerFrame = pclFrame;
        m_pclMainFrame->vAddManagerFrame(pclFrame);
        QWidget* pclView = clApplication.m_pclManagerViewClass(pclFrame);
        if (!pclView)
            return s_lOutOfMemory;
        auto* pclLayout = new QVBoxLayout(pclFrame);
        pclLayout->setContentsMargins(0, 0, 0, 0);
        pclLayout->addWidget(pclView);
        clApplication.m_pclManagerView = pclView;
    }
    if (clApplication.m_pclNavigationViewClass) {
        QWidget* pclView = clApplication.m_pclNavigationViewClass(m_pclMainFrame->pclGetNavigationParent());
        if (!pclView)
            throw CPellmoorException(QStringLiteral("Fehler bei Erstellen des Navigationsfensters der Applikation ")
                                     + clApplication.m_clStrTitle);
        clLibrary.m_pclNavigationView = pclView;
        m_pclMainFrame->vAddNavigationView(pclView);
        clApplication.m_pclNavigationView = pclView;
    }
    return 0;
}

// Command 4 returns the menu in parameter [0]. Without an answer m_pclMenu stays null, and the
// main window is given that null as its menu.
void CApplicationHandler::vMergeMenus(CApplicationLibrary& clLibrary)
{
    CApCommand clMenu;
    clMenu.m_iCode = 4;
    clLibrary.m_pclInterface->vCommand(&clMenu);
    if (clMenu.m_clVDAryAllPara.GetSize() > 0)
        clLibrary.m_pclMenu = static_cast<CMenu*>(clMenu.m_clVDAryAllPara.GetAt(0)->pvGetPointer());
    m_pclMainFrame->vSetMainMenu(clLibrary.m_pclMenu);
}

// Hides what is on view before showing the new pair. The members are QPointers, so a view deleted
// in the meantime reads as null and is skipped; an application without a view leaves nothing shown
// in that area.
void CApplicationHandler::vShowApplication(CApplicationLibrary& clLibrary)
{
    if (m_pclShownNavigationView)
        m_pclShownNavigationView->hide();
    m_pclShownNavigationView = clLibrary.m_pclNavigationView.data();
    if (m_pclShownNavigationView)
        m_pclMainFrame->vShowNavigationView(m_pclShownNavigationView);
    if (m_pclShownManagerFrame)
        m_pclShownManagerFrame->hide();
    m_pclShownManagerFrame = clLibrary.m_pclManagerFrame.data();
    if (m_pclShownManagerFrame)
        m_pclMainFrame->vShowManagerFrame(m_pclShownManagerFrame);
}

bool CApplicationHandler::fSendToActive(CApCommand& clCommand)
{
    return m_pclActiveApplication && m_pclActiveApplication->vCommand(&clCommand);
}

void CApplicationHandler::vOnMenuCommand(unsigned uiId)
{
    CApCommand clCommand;
    clCommand.m_iCode = 10;
    // Code 10 serves both menu calls. The type of parameter [0] tells them apart: a long is the
    // chosen item, a pointer is the state record of vOnUpdateMenuCommand.
    clCommand.m_clVDAryAllPara.iAddLong(long(uiId));
    fSendToActive(clCommand);
}

void CApplicationHandler::vOnUpdateMenuCommand(CCmdUI& clUpdate)
{
    CApCommand clCommand;
    clCommand.m_iCode = 10;
    // The application writes straight into the caller's record, so the pointer is good only for
    // the duration of this call.
    clCommand.m_clVDAryAllPara.iAddPointer(&clUpdate);
    fSendToActive(clCommand);
}

bool CApplicationHandler::fMayClose()
{
    CApCommand clCommand;
    clCommand.m_iCode = 9;
    fSendToActive(clCommand);
    const CVarDatumArray& clAnswer = clCommand.m_clVDAryAllPara;
    // No answer means yes: without an active application, or when it adds no parameter, the window
    // may close.
    return clAnswer.GetSize() < 1 || clAnswer.GetAt(0)->fGetBool();
}

void CApplicationHandler::vEnsureUptodate(const QString& clStrPath)
{
    CApCommand clCommand;
    clCommand.m_iCode = 18;
    clCommand.m_clVDAryAllPara.iAddText(clStrPath);
    fSendToActive(clCommand);
}

void CApplicationHandler::vSendSimpleCommand(int iCode)
{
    CApCommand clCommand;
    clCommand.m_iCode = iCode;
    fSendToActive(clCommand);
}

// Returns false for every code, known or not, so a caller reads the outcome from the parameters.
// Commands that check their parameter count do nothing further when it does not fit.
bool CApplicationHandler::vCommand(CCoCommand* pclCoCommandIn)
{
    CVarDatumArray& clParameters = pclCoCommandIn->m_clVDAryAllPara;
    // Taken before any case appends a result, so it is the number of parameters the caller sent.
    const int iCount = clParameters.GetSize();
    switch (pclCoCommandIn->m_iCode) {
    case 1:
        break;
    case 5: {
        CApplicationLibrary* pclLibrary = nullptr;
        for (auto& pclEach : m_aclLibraries)
            if (pclEach && pclEach->m_pclInterface == m_pclActiveApplication)
                pclLibrary = pclEach.get();
        vSetOrAddPointer(clParameters, pclLibrary ? pclLibrary->m_pclMenu : nullptr);
        break;
    }
    case 6:
        // The menu bar shows the model's state anew.
        if (m_pclMainFrame) {
            for (auto& pclEach : m_aclLibraries)
                if (pclEach && pclEach->m_pclInterface == m_pclActiveApplication)
                    m_pclMainFrame->vSetMainMenu(pclEach->m_pclMenu);
        }
        break;
    case 11:
        vSetOrAddPointer(clParameters, static_cast<QObject*>(m_pclMainFrame->statusBar()));
        break;
    case 12:
        // The application's web-server link asks the server itself; no port comes through the container.
        if (PELLMOOR_CHECK(pclCoCommandIn->m_clVDAryAllPara.GetSize() >= 1 && pclCoCommandIn->m_clVDAryAllPara.GetSize() <= 2)) {
            if (iCount == 2)
                clParameters.GetAt(1)->AssignInt(0);
            else
                clParameters.iAddInt(0);
        }
        break;
    case 13:
        PELLMOOR_CHECK(pclCoCommandIn->m_clVDAryAllPara.GetSize() == 1);
        break;
    case 20:
        if (PELLMOOR_CHECK(pclCoCommandIn->m_clVDAryAllPara.GetSize() >= 3))
            vCreateStatusField(clParameters);
        break;
    case 21:
        if (PELLMOOR_CHECK(pclCoCommandIn->m_clVDAryAllPara.GetSize() >= 2))
            vSetStatusFieldText(clParameters);
        break;
    // Commands 22 to 24 set, clear and read the Ctrl flag, 25 to 27 the Shift flag. The container
    // does not ask the keyboard itself; it returns what was last reported.
    case 22:
        m_fCtrl = true;
        break;
    case 23:
        m_fCtrl = false;
        break;
    case 24:
        vSetOrAddBool(clParameters, m_fCtrl);
        break;
    case 25:
        m_fShift = true;
        break;
    case 26:
        m_fShift = false;
        break;
    case 27:
        vSetOrAddBool(clParameters, m_fShift);
        break;
    case 28:
        // Queued, so the focus moves only after the application has finished the work in which it
        // sent this command.
        QMetaObject::invokeMethod(m_pclMainFrame->pclGetNavigationBar(), &CDlgBarNavigation::vFocusToggleButton, Qt::QueuedConnection);
        break;
    // The window is kept as an untyped address and handed back by command 31; it is not
    // dereferenced here. The navigation bar sends this command too, in vNoteFocus.
    case 30:
        if (PELLMOOR_CHECK(pclCoCommandIn->m_clVDAryAllPara.GetSize() >= 1))
            m_pvFocusWnd = clParameters.GetAt(0)->pvGetPointer();
        break;
    case 31:
        vSetOrAddPointer(clParameters, m_pvFocusWnd);
        break;
    case 32:
        if (PELLMOOR_CHECK(pclCoCommandIn->m_clVDAryAllPara.GetSize() >= 1))
            vDeleteStatusField(clParameters);
        break;
    case 33:
        m_pclMainFrame->fCloseSplash();
        m_pclMainFrame->pclGetNavigationParent()->update();
        break;
    case 34:
        if (PELLMOOR_CHECK(pclCoCommandIn->m_clVDAryAllPara.GetSize() >= 1))
            m_pclMainFrame->vSetSplashText(clParameters.GetAt(0)->cStrGetText());
        break;
    // The result is always appended, so with two parameters it lands in [2]. release() gives up
    // the ownership, because a plain pointer parameter cannot carry it.
    case 35:
        // The database comes back also when nothing was opened; the caller owns it.
        if (PELLMOOR_CHECK(pclCoCommandIn->m_clVDAryAllPara.GetSize() >= 2))
            clParameters.iAddPointer(CODBCSourceDialog::pclOpenDataSource(m_pclMainFrame, clParameters.GetAt(0)->fGetBool(),
                                                                          clParameters.GetAt(1)->fGetBool())
                                         .release());
        break;
    case 36:
        if (PELLMOOR_CHECK(pclCoCommandIn->m_clVDAryAllPara.GetSize() >= 1))
            m_pclMainFrame->vSetTitle(&clParameters);
        break;
    default:
        CInteraction::instance().iMessageBox(
            QStringLiteral("Pellmoor hat ein unbekanntes Kommando mit dem Wert %1 von einer Applikation erhalten")
                .arg(pclCoCommandIn->m_iCode),
            MB_ICONHAND);
        break;
    }
    return false;
}

// Parameters [0] and [1] describe the field, [3] receives its id, and the optional [4] holds the
// address of a pointer that receives the field's animation. The layout hands out the position
// first, since the field index and the width both derive from it.
void CApplicationHandler::vCreateStatusField(CVarDatumArray& clParameters)
{
    CStatusFieldLayout& clLayout = m_pclMainFrame->clGetStatusFieldLayout();
    int iPosition = 0;
    const int iId = clLayout.iAddField(clParameters.GetAt(0)->iGetInt(), clParameters.GetAt(1)->iGetInt(), iPosition);
    const int iFieldIndex = clLayout.iGetFieldIndex(iPosition);
    m_pclMainFrame->vInsertStatusField(iFieldIndex, clLayout.iGetWidth(iPosition));
    if (clParameters.GetSize() == 3)
        clParameters.iAddLong(iId);
    else
        clParameters.GetAt(3)->AssignLong(iId);
    // Counts again after the id was stored: three parameters have become four by now, so only a
    // caller who sent at least five gets an animation.
    if (clParameters.GetSize() >= 5) {
        if (auto* ppvAnimation = static_cast<void**>(clParameters.GetAt(4)->pvGetPointer()))
            *ppvAnimation = m_pclMainFrame->pclAddFieldAnimation(iFieldIndex);
    }
}

void CApplicationHandler::vSetStatusFieldText(CVarDatumArray& clParameters)
{
    const CStatusFieldLayout& clLayout = m_pclMainFrame->clGetStatusFieldLayout();
    const int iPosition = clLayout.iFindField(clParameters.GetAt(0)->iGetInt());
    // An id the layout does not know is ignored.
    if (iPosition >= 0)
        m_pclMainFrame->vSetStatusFieldText(clLayout.iGetFieldIndex(iPosition), clParameters.GetAt(1)->cStrGetText());
}

void CApplicationHandler::vDeleteStatusField(CVarDatumArray& clParameters)
{
    CStatusFieldLayout& clLayout = m_pclMainFrame->clGetStatusFieldLayout();
    const int iPosition = clLayout.iFindField(clParameters.GetAt(0)->iGetInt());
    if (iPosition < 0)
        return;
    // Read before vRemoveAt, because afterwards the position no longer stands for this field.
    const int iFieldIndex = clLayout.iGetFieldIndex(iPosition);
    clLayout.vRemoveAt(iPosition);
    m_pclMainFrame->vRemoveStatusField(iFieldIndex);
}
