// The installed data-view requests; the default cancels them.
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDataViewRequests.h"

#include "BasicTools/CInteraction.h"
#include "Platform/System/MessageBoxTypes.h"

#include <utility>

namespace {

// Hands out the installed request handler, or a static base-class object while none is installed.
// The pointer is read at each call of instance(), and installing returns the previous one so that
// it can be put back. Nothing here deletes a handler, so it must outlive its installation.
CDataViewRequests s_clCancellingDataViewRequests;
CDataViewRequests* s_pclDataViewRequests = nullptr;

} // namespace

bool CDataViewRequests::fEditDataView(CDataViewFields&, long, QObject*, CDaoDatabase*, CApplikationInterface*)
{
    return false;
}

bool CDataViewRequests::fChooseDuplicateName(QString&, const std::function<bool(const QString&)>&, QObject*)
{
    return false;
}

void CDataViewRequests::vSuppressibleWarning(const QString& clStrText, bool& fSuppress, QObject*)
{
    // The flag is only read: this message box offers nothing to tick.
    if (!fSuppress)
        CInteraction::instance().iMessageBox(clStrText, MB_OK | MB_ICONEXCLAMATION, QStringLiteral("Warnung"));
}

CDataViewRequests& CDataViewRequests::instance()
{
    return s_pclDataViewRequests ? *s_pclDataViewRequests : s_clCancellingDataViewRequests;
}

CDataViewRequests* CDataViewRequests::pclInstall(CDataViewRequests* pclRequests)
{
    return std::exchange(s_pclDataViewRequests, pclRequests);
}
