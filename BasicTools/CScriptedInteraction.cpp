// The scripted interaction: queued answers, recorded reports, cancels and
// file choices for tests and batch runs.
#include "BasicTools/CScriptedInteraction.h"

#include "Exception/CPellmoorException.h"

CScriptedInteraction::CScriptedInteraction()
    : m_pclPrevious(pclInstall(this))
{
}

CScriptedInteraction::~CScriptedInteraction()
{
    pclInstall(m_pclPrevious);
}

int CScriptedInteraction::iNextAnswer(unsigned uiType)
{
    return m_aiAnswers.isEmpty() ? iSafeDefaultAnswer(uiType) : m_aiAnswers.takeFirst();
}

int CScriptedInteraction::iReportException(const CException& clException, unsigned uiType, ReportTitle)
{
    const auto* pclFamily = dynamic_cast<const CPellmoorException*>(&clException);
    m_aclReports.append({pclFamily ? pclFamily->cStrGetFullText() : clException.cStrGetErrorMessage(), uiType, true, {}, {}, {}});
    return iNextAnswer(uiType);
}

int CScriptedInteraction::iMessageBox(const QString& clStrText, unsigned uiType, const QString& clStrCaption)
{
    m_aclReports.append({clStrText, uiType, false, clStrCaption, {}, {}});
    return iNextAnswer(uiType);
}

int CScriptedInteraction::iConfirmDelete(const CDeleteConfirmation& clConfirmation)
{
    Report clReport{clConfirmation.clStrMessage, MB_OKCANCEL, false, clConfirmation.clStrCaption, {}, {}};
    if (clConfirmation.fnDetails)
        clConfirmation.fnDetails(clReport.clStrAryTypes, clReport.clStrAryNames);
    m_aclReports.append(clReport);
    return iNextAnswer(MB_OKCANCEL);
}

bool CScriptedInteraction::fCancelRequested()
{
    ++m_iCancelChecks;
    return m_iCancelAtCheck > 0 && m_iCancelChecks >= m_iCancelAtCheck;
}

bool CScriptedInteraction::fRunProgressCancelled(int, const QString& clStrNext)
{
    m_clStrAryRunSteps.append(clStrNext);
    return m_iCancelRunAtStep > 0 && m_clStrAryRunSteps.size() >= m_iCancelRunAtStep;
}

bool CScriptedInteraction::fShowImportReport(const QString& clStrReport, CImportReportPlacement& clPlacement, QObject*)
{
    m_aclStrImportReports.append(clStrReport);
    m_aclImportPlacements.append(clPlacement);
    if (!m_oclImportReportAnswer)
        return false;
    clPlacement = *m_oclImportReportAnswer;
    return true;
}

bool CScriptedInteraction::fChoosePresentation(CPresentationChoice& clChoice, QObject*)
{
    const bool fChosen = !m_aclStrChosenPresentations.isEmpty();
    if (fChosen)
        clChoice.clStrChosen = m_aclStrChosenPresentations.takeFirst();
    m_aclPresentationChoices.append(clChoice);
    return fChosen;
}

bool CScriptedInteraction::fChooseFile(CFileChoice& clChoice, QObject*)
{
    const bool fChosen = !m_aclStrChosenFiles.isEmpty();
    if (fChosen)
        clChoice.clStrChosen = m_aclStrChosenFiles.takeFirst();
    m_aclFileChoices.append(clChoice);
    return fChosen;
}
