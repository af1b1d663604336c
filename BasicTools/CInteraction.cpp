// The batch interaction: every question gets its safe default, reports go to
// standard error, and the installed implementation is kept here.
#include "BasicTools/CInteraction.h"

#include "BasicTools/CTextOutView.h"
#include "Exception/CPellmoorException.h"
#include "Platform/System/CWorkerThreadScope.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Overrides just the three pure virtual methods. Every other question falls through to the base
// class bodies below, which also serve an installed implementation that leaves a method out.
class CBatchInteraction final : public CInteraction {
public:
    int iReportException(const CException& clException, unsigned uiType, ReportTitle) override
    {
        // The pointer form of the cast yields null for an exception outside this family instead of
        // throwing; such an exception then reports its plain message.
        const auto* pclFamily = dynamic_cast<const CPellmoorException*>(&clException);
        const QString clStrText = pclFamily ? pclFamily->cStrGetFullText() : clException.cStrGetErrorMessage();
        // The text goes in as an argument, not as the format, so a percent sign in it prints as it
        // is. The temporary byte array lives until the call ends, which keeps constData() valid.
        std::fprintf(stderr, "%s\n", clStrText.toLocal8Bit().constData());
        return iSafeDefaultAnswer(uiType);
    }

    int iMessageBox(const QString& clStrText, unsigned uiType, const QString&) override
    {
        std::fprintf(stderr, "%s\n", clStrText.toLocal8Bit().constData());
        return iSafeDefaultAnswer(uiType);
    }

    void vRequestQuit(int iExitCode) override
    {
        // With an application object the call returns and the event loop ends later, so the
        // caller's code still runs on. Without one there is no loop to leave, and std::exit does
        // not return.
        if (QCoreApplication::instance())
            QCoreApplication::exit(iExitCode);
        else
            std::exit(iExitCode);
    }
};

// Never destroyed: statics of other files (the build-on-demand service)
// still report while the program's statics end.
CBatchInteraction& clBatchInteraction()
{
    // Only the pointer is static, so no destructor is registered for the object. The first call
    // creates it, which makes it usable during the static initialisation of other files too.
    static CBatchInteraction* s_pclBatch = new CBatchInteraction;
    return *s_pclBatch;
}

// Borrowed and not deleted here: whoever installs an object keeps it alive until another one, or
// null, takes its place.
CInteraction* s_pclInstalled = nullptr;

} // namespace

CInteraction& CInteraction::instance()
{
    // Questions and reports belong to the main thread; a worker's work is done again there.
    CWorkerThreadScope::vRefuseOnWorker();
    // Chosen anew on each call, so a reference kept across pclInstall still names the earlier
    // implementation.
    return s_pclInstalled ? *s_pclInstalled : clBatchInteraction();
}

CInteraction* CInteraction::pclInstall(CInteraction* pclInteraction)
{
    // Handing back the old pointer lets a caller install its own for a while and then restore it;
    // a null result passed back in brings the batch one back.
    CInteraction* pclPrevious = s_pclInstalled;
    s_pclInstalled = pclInteraction;
    return pclPrevious;
}

int CInteraction::iConfirmDelete(const CDeleteConfirmation&)
{
    // fnDetails is not called on this path, so a caller cannot count on it having run.
    return IDCANCEL;
}

std::unique_ptr<CTextOutView> CInteraction::pclOpenOutputWindow(std::function<void()>)
{
    // fnClose is dropped here, so nothing will end the output thread through it.
    return nullptr;
}

bool CInteraction::fEditTextModal(QString&, QObject*, int, unsigned, CDaoDatabase*, CApplikationInterface*)
{
    return false;
}

bool CInteraction::fChooseColor(QString&, const QString&)
{
    return false;
}

long CInteraction::lNewTemplate(long, QObject*, CDaoDatabase*, CApplikationInterface*)
{
    return 0;
}

bool CInteraction::fEditTemplateName(QString&, QString&, long&, QObject*, CDaoDatabase*, CApplikationInterface*)
{
    return false;
}

void CInteraction::vDuplicateTemplate(CDB&, QObject*) {}

void CInteraction::vExchangeTemplate(CDB&, long, long, QObject*) {}

void CInteraction::vNewDocument(CDB&, long, QObject*) {}

void CInteraction::vNewDocumentInPresentation(long, QObject*, CDaoDatabase*, CApplikationInterface*) {}

void CInteraction::vRenameDocument(CDB&, QObject*) {}

void CInteraction::vDuplicateDocument(CDB&, QObject*) {}

void CInteraction::vTemplateFromDocument(CDB&, QObject*) {}

long CInteraction::lNewAction(long, QObject*, CDaoDatabase*, CApplikationInterface*)
{
    return 0;
}

void CInteraction::vDuplicateAction(CDB&, QObject*) {}

bool CInteraction::fEditPageProperties(CPageProperties&, QObject*)
{
    return false;
}

bool CInteraction::fEditActionLabel(CActionLabelFields&, CDB&)
{
    return false;
}

CClipboard* CInteraction::pclGetClipboard()
{
    return nullptr;
}

int CInteraction::iBoundVariableWarning(bool&)
{
    // The flag is not written, so the caller must set it before the call.
    return IDCANCEL;
}

bool CInteraction::fEditGroupName(int, QString&, QString&, QObject*, CDaoDatabase*, CApplikationInterface*)
{
    return false;
}

void CInteraction::vShowConstantsManager(CDB&, QObject*) {}

bool CInteraction::fChooseFile(CFileChoice&, QObject*)
{
    return false;
}

bool CInteraction::fShowHelp(const CHelpRequest&)
{
    return false;
}

std::optional<QRect> CInteraction::oclGetHelpWindowRect()
{
    return std::nullopt;
}

void CInteraction::vCloseHelpWindow() {}

CInteraction::CScreenFacts CInteraction::clGetScreenFacts()
{
    // clMaximized is then a default QSize, which is invalid (-1 by -1) rather than zero.
    return {};
}

void CInteraction::vShowDataviewMapping(CDaoDatabase*, CApplikationInterface*, QObject*, int, int, int, int) {}

bool CInteraction::fCancelRequested()
{
    return false;
}

void CInteraction::vBeginRunProgress(const QString&, int) {}

bool CInteraction::fRunProgressCancelled(int, const QString&)
{
    return false;
}

void CInteraction::vEndRunProgress() {}

bool CInteraction::fShowImportReport(const QString&, CImportReportPlacement&, QObject*)
{
    return false;
}

bool CInteraction::fChoosePresentation(CPresentationChoice&, QObject*)
{
    return false;
}

long CInteraction::lNewPresentation(QObject*, CDaoDatabase*, CApplikationInterface*)
{
    return 0;
}

bool CInteraction::fRenamePresentation(CPresentationRename&, QObject*)
{
    return false;
}

bool CInteraction::fEditResource(CResourceEdit&, QObject*, CDaoDatabase*, CApplikationInterface*)
{
    return false;
}

bool CInteraction::fSelectResources(CResourceSelection&, QObject*, CDaoDatabase*, CApplikationInterface*)
{
    return false;
}

CInteraction::AppletConflict CInteraction::eDecideAppletConflict(const QString&, const QString&, const QString&, const QString&)
{
    return AppletConflict::Abort;
}

QList<long> CInteraction::alCaptureResources(long, long, QObject*, CDaoDatabase*, CApplikationInterface*)
{
    return {};
}

bool CInteraction::fCorrectResourceType(const QString&, long&, QObject*)
{
    return false;
}

int CInteraction::iSafeDefaultAnswer(unsigned uiType)
{
    // The mask drops icon and default-button flags, which would otherwise match no case: MB_YESNO
    // | MB_ICONQUESTION is 0x24, masked to 4, and gives IDNO.
    switch (uiType & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL: return IDCANCEL;
    // IDRETRY could keep a caller that repeats on it going forever, as nobody is there to answer
    // differently.
    case MB_ABORTRETRYIGNORE: return IDIGNORE;
    case MB_YESNO: return IDNO;
    // MB_OK has no other button; a type not listed above ends here as well.
    default: return IDOK;
    }
}
