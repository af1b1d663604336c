// A run's progress with its cancel button, through the interaction.
#include "BasicTools/CRunProgress.h"

#include "BasicTools/CInteraction.h"

CRunProgress::CRunProgress(const QString& clStrTitle, int iSteps)
{
    CInteraction::instance().vBeginRunProgress(clStrTitle, iSteps);
}

CRunProgress::~CRunProgress()
{
    CInteraction::instance().vEndRunProgress();
}

bool CRunProgress::fCancelled(int iDone, const QString& clStrNext)
{
    m_fCancelled = m_fCancelled || CInteraction::instance().fRunProgressCancelled(iDone, clStrNext);
    return m_fCancelled;
}
