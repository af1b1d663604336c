// Running object scripts in the script host, one object at a time.
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CDBObjectScript.h"

#include "Applikationen/Kestrum/Applikation/Exception/CScriptException.h"
#include "Applikationen/Kestrum/Applikation/Script/CScript.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CObjectScriptObjects.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CKestrumException.h"
#include "Platform/Script/CScriptDispatch.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

// The folders the prelude names: where the system's programs lie.
const QString s_clStrSystemFolder = QStringLiteral("/usr/bin/");
const QString s_clStrWindowsFolder = QStringLiteral("/usr/bin/");

// A missing file gives an invalid time, and two invalid times compare equal, so a file absent
// before and after a run counts as unchanged.
QDateTime clFileTime(CDB& clObject)
{
    return QFileInfo(CPathTools::cStrWithSlashes(clObject.cStrSourcePath())).lastModified();
}

QString cStrScriptText(QString clStrText)
{
    // Doubling each quote keeps the text inside a quoted literal of the script: a"b becomes a""b.
    return clStrText.replace(u'"', QStringLiteral("\"\""));
}

} // namespace

// A positive number is a menu command and is turned into a script position:
// DB_PopUpId_FirstObjectScript + 2 means position 2. Zero or below is taken as the position
// itself, and a negative result is refused. The script set is closed again at the end of a run.
bool CDBObjectScript::fExecute(CDB* pclObjects, int iCommandOrIndex, bool fNotify)
{
    if (pclObjects->IsEmpty())
        return false;
    const int iIndex = iCommandOrIndex > 0 ? iCommandOrIndex - int(DB_PopUpId_FirstObjectScript) : iCommandOrIndex;
    if (iIndex < 0)
        return false;
    // Only a command selects the scripts here; a caller passing a position must already have this
    // set open.
    if (iCommandOrIndex > 0)
        vSelect(pclObjects);
    bool fAllSucceeded = true;
    if (IsOpen() && !IsEmpty() && iIndex < GetRecordCount()) {
        SetAbsolutePosition(iIndex);
        // The loop leaves the object set at its end, so the caller's current record is remembered
        // and restored afterwards.
        const COleVariant clPosition = pclObjects->IsRecord() ? pclObjects->GetBookmark() : COleVariant();
        const bool fWatchFile = fNotify && pclObjects->GetRecordCount() == 1;
        const QDateTime clBefore = fWatchFile ? clFileTime(*pclObjects) : QDateTime();
        // The call stands left of the && so that one failed object does not keep the script from
        // running on the others.
        for (pclObjects->MoveFirst(); !pclObjects->IsEOF(); pclObjects->MoveNext())
            fAllSucceeded = fExecuteSingle(pclObjects) && fAllSucceeded;
        if (clPosition.vt != VT_EMPTY)
            pclObjects->SetBookmark(clPosition);
        // This must follow the restored bookmark, because clFileTime reads the path of the current
        // record.
        if (fWatchFile && clFileTime(*pclObjects) != clBefore && m_pclApplicationInterface)
            m_pclApplicationInterface->vRenotifyManager();
    }
    if (IsOpen())
        Close();
    return fAllSucceeded;
}

bool CDBObjectScript::fExecuteSingle(CDB* pclObject)
{
    std::unique_ptr<CScript> pclHost;
    CObjectScriptObjects::CObjects aclObjects;
    bool fSucceeded = true;
    try {
        pclHost = std::make_unique<CScript>();
        const long lSeconds = m_pclApplicationInterface && m_pclApplicationInterface->m_pclSettings
                                  ? long(m_pclApplicationInterface->m_pclSettings->dwGetDWord(DBSetting::ScriptEngineTimeout))
                                  : 0;
        pclHost->vReset(lSeconds * 1000);
        aclObjects = CObjectScriptObjects::clMake(m_pDatabase, m_pclApplicationInterface, pclObject->eGetTableId(), pclObject->GetID(), m_lID);
        // The host gets bare pointers; aclObjects remains the owner and has to outlive it.
        for (auto& [clStrName, pclObjectDispatch] : aclObjects)
            pclHost->vAddObject(pclObjectDispatch.get(), clStrName, true);
        // These assignments run as code of their own before the user's script, which can then use
        // the names.
        pclHost->vAddCode(QStringLiteral("DOCUMENT=%1\r\nRESOURCE=%2\r\nTEMPLATE=%3\r\nSTDOUT=1\r\nSTDERR=2\r\nANY=3\r\nSYSTEMDIR=\"%4\"\r\nWINDOWSDIR=\"%5\"\r\n")
                              .arg(QString::number(int(DBD_Document)), QString::number(int(DBD_Resource)), QString::number(int(DBD_Template)), cStrScriptText(s_clStrSystemFolder), cStrScriptText(s_clStrWindowsFolder)));
        // A script error is caught here, inside the outer try, so it is reported with the script's
        // name and the closing vReset still runs.
        try {
            pclHost->vAddCode(m_clStrScript);
        } catch (const CScriptException& e) {
            CKestrumException(QStringLiteral("Fehler beim Ausführen des Skripts \"%1\"").arg(m_clStrName), e).ReportError(MB_OK | MB_ICONHAND);
            fSucceeded = false;
        }
        pclHost->vReset(1000);
    } catch (const CPellmoorException& e) {
        e.ReportError();
        fSucceeded = false;
    } catch (const CException& e) {
        CKestrumException(e).ReportError();
        fSucceeded = false;
    }
    // The host goes first, so that nothing refers to the objects when they go.
    pclHost.reset();
    aclObjects.clear();
    return fSucceeded;
}
