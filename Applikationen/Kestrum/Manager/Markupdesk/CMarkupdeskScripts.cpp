/*
 * Lists the scripts that belong to the shown record and runs one of them on the text in the
 * editor. iGetCount fills the name list that cStrGetName reads, so it has to be called first. fRun
 * exchanges text with the script through the record's source file: it writes the edited text
 * there, executes the script, takes the file's content as the result and then has the guard
 * restore the file.
 */
#include "Applikationen/Kestrum/Manager/Markupdesk/CMarkupdeskScripts.h"

#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CDBObjectScript.h"
#include "Applikationen/Kestrum/Manager/Markupdesk/CScriptFileGuard.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"
#include "Syntaxpane/CSourceEncoding.h"
#include "Syntaxpane/CSyntaxpane.h"

#include <optional>

namespace {

// The first command id of the object scripts' menu items.
constexpr int s_iFirstScriptCommand = 40194;

void vReportScriptFileError(const QString& clStrFormat, CDB& clRecord, const CException& clCause)
{
    CKestrumException clReport(clStrFormat.arg(clRecord.toString()), clCause);
    clReport.ReportError(MB_OK);
}

} // namespace

int CMarkupdeskScripts::iGetCount()
{
    // Cleared before the record is opened, so repeated calls do not pile up names and a table that
    // is not shown leaves the list empty.
    m_clStrAryNames.clear();
    std::unique_ptr<CDB> pclRecord = m_clObject.pclOpenRecord(m_pclDatabase, m_pclApplication);
    if (!pclRecord)
        return 0;
    CDBObjectScript clScripts(m_pclDatabase);
    clScripts.vInit(m_pclDatabase, m_pclApplication);
    clScripts.vSelect(pclRecord.get());
    for (; clScripts.IsOpen() && !clScripts.IsEOF(); clScripts.MoveNext())
        m_clStrAryNames.append(clScripts.m_clStrName);
    return static_cast<int>(m_clStrAryNames.size());
}

QString CMarkupdeskScripts::cStrGetName(int iIndex)
{
    return m_clStrAryNames.value(iIndex);
}

bool CMarkupdeskScripts::fRun(int iIndex, QString& clStrText)
{
    // Taking the text must not make the editor forget its unsaved changes.
    const bool fModified = m_clEditor.IsModified();
    QString clStrEdited;
    m_clEditor.GetText(clStrEdited);
    m_clEditor.vSetModified(fModified);
    std::unique_ptr<CDB> pclRecord = m_clObject.pclOpenRecord(m_pclDatabase, m_pclApplication);
    if (!pclRecord)
        return false;
    const QString clStrPath = pclRecord->cStrSourcePath();

    // Declared outside the try blocks because the guard must live until the result has been read,
    // yet its construction may throw.
    std::optional<CScriptFileGuard> oclGuard;
    try {
        oclGuard.emplace(clStrPath);
        oclGuard->vWrite(CSourceEncoding::clDetect(clStrEdited).baEncode(clStrEdited));
    } catch (const CException& e) {
        // Destroys the guard before the message box waits for the user.
        oclGuard.reset();
        vReportScriptFileError(QStringLiteral("Fehler beim Lesen des Inhalts von\r\n%1"), *pclRecord, e);
        return false;
    }

    bool fRan = false;
    try {
        CDBObjectScript clScripts(m_pclDatabase);
        clScripts.vInit(m_pclDatabase, m_pclApplication);
        // The index is the script's position in the list of names; index 2 runs command 40196.
        fRan = clScripts.fExecute(pclRecord.get(), s_iFirstScriptCommand + iIndex, false);
    } catch (const CException& e) {
        // A failed script does not end the method here, since the file still has to be restored
        // below.
        CKestrumException(e).ReportError(MB_OK);
    }

    try {
        const QByteArray baResult = oclGuard->baRead();
        // The encoding is detected anew from the bytes, as the script may have written the file in
        // another one. Reading must come before vRestore, which would replace the result.
        clStrText = CSourceEncoding::clDetect(baResult).clStrDecode(baResult);
        oclGuard->vRestore();
    } catch (const CException& e) {
        vReportScriptFileError(QStringLiteral("Fehler beim Wiederherstellen des Inhalts von\r\n%1"), *pclRecord, e);
        return false;
    }
    // clStrText holds the file's content even when the script failed, so the caller has to check
    // this value before using the text.
    return fRan;
}
