// The process-wide services of the record base and the dialogs it asks for.
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBRecordServices.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CPageScripting.h"
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CExtPrgOutputThread.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/HtmlColor.h"
#include "Platform/System/CWorkerThreadScope.h"

namespace {

// Holds the one build-on-demand service of the process, through which the application interface
// and the path handler are reached. pcGetBOD makes it on first use, and vExitModule takes it down.
// The dialog methods pass their work to the interaction and change the caller's values only after
// an OK.
std::unique_ptr<CBOD> s_pclBOD;

} // namespace

CDB& CDBRecordServices::clRecord()
{
    // Valid only because the object is a CDB; on a bare CDBRecordServices this cast would be
    // undefined behaviour.
    return static_cast<CDB&>(*this);
}

// The services of the process are the main thread's.
CBOD* CDBRecordServices::pcGetBOD()
{
    CWorkerThreadScope::vRefuseOnWorker();
    // pcGetKPH runs while s_pclBOD is still empty, so the new service is handed the built-in
    // default handler.
    if (!s_pclBOD)
        s_pclBOD = std::make_unique<CBOD>(pcGetKPH());
    return s_pclBOD.get();
}

CApplikationInterface* CDBRecordServices::pcGetApplicationInterface()
{
    CWorkerThreadScope::vRefuseOnWorker();
    // Unlike pcGetBOD, asking for the interface does not create the service.
    return s_pclBOD ? s_pclBOD->pcGetApplicationInterface() : nullptr;
}

// Also asked by the workers of a parallel run: the handler is set before,
// and it finds its folders under a lock.
CKestrumPathHandler* CDBRecordServices::pcGetKPH()
{
    // Reads the service directly, because pcGetApplicationInterface would refuse the worker
    // threads that may call this.
    CApplikationInterface* pclInterface = s_pclBOD ? s_pclBOD->pcGetApplicationInterface() : nullptr;
    if (pclInterface && pclInterface->m_pclPathHandler)
        return pclInterface->m_pclPathHandler;
    static CKestrumPathHandler s_clDefaultHandler;
    return &s_clDefaultHandler;
}

void CDBRecordServices::vExitModule()
{
    CPageScripting::vShutdown();
    // A later pcGetBOD would build a new service, so nothing should ask for it after this point.
    s_pclBOD.reset();
    CExtPrgOutputThread::vShutdown();
}

bool CDBRecordServices::fEditTextModal(QString& clStrText, QObject* pclParent, int iStartPage, unsigned uiPageFlags,
                                       CDaoDatabase* pclDatabase)
{
    QString clStrEdited = clStrText;
    if (!CInteraction::instance().fEditTextModal(clStrEdited, pclParent, iStartPage, uiPageFlags, pclDatabase,
                                                  pcGetApplicationInterface()))
        return false;
    clStrText = clStrEdited;
    return true;
}

bool CDBRecordServices::bChooseColor(QString& clStrColor, const QString& clStrTitle, unsigned long* pulColor)
{
    QString clStrPicked = clStrColor;
    if (!CInteraction::instance().fChooseColor(clStrPicked, clStrTitle))
        return false;
    // The picked text is parsed and written anew, with or without its "#". For "#ff8000" the value
    // is 0x0080ff, red in the lowest byte, and the bytes taken from the low end upwards give
    // "#ff8000" again.
    const COLORREF crColor = crHtmlColorToColorRef(clStrPicked.mid(clStrPicked.startsWith(u'#') ? 1 : 0));
    // The padding keeps two digits per byte; a zero byte would otherwise shorten the colour to
    // fewer than six.
    const auto cStrHexByte = [](COLORREF crByte) { return QString::number(crByte & 0xFF, 16).rightJustified(2, u'0'); };
    clStrColor = QStringLiteral("#%1%2%3").arg(cStrHexByte(crColor), cStrHexByte(crColor >> 8), cStrHexByte(crColor >> 16));
    if (pulColor)
        *pulColor = crColor;
    return true;
}
