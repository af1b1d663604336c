// The ACTION script object: parameter values of the label being filled and
// the output buffers of the write modes.
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Action.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/JavascriptText.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariableParameter.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/HtmlEntities.h"
#include "Platform/Dao/DaoTextCompare.h"
#include "Platform/Script/CScriptMemberTable.h"
#include "Platform/Script/ScriptConvert.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QLocale>

namespace ScriptObjects {

namespace {

// Lets a script read the parameter values of one label and collects the text it writes, one buffer
// per write mode. A member name becomes an id in iGetMemberId, and vInvoke converts the arguments
// and calls the method for that id. The reading methods share the current row of the two
// recordsets handed over in vSetup, which has to run before them. WriteHtml and WriteJavascript
// encode first and then go through Write, where the size bound is checked.
enum EActionMember { ActionGetValue, ActionGetIndexedValue, ActionWrite, ActionWriteHtml, ActionWriteJavascript, ActionSetWriteMode,
                     ActionGetValueArray };

// The index found here is cast to EActionMember, so the names must keep the order of the
// enumerators: GetIndexedValue is second in both and has id 1.
const CScriptMemberTable s_clActionMembers{"GetValue", "GetIndexedValue", "Write", "WriteHtml", "WriteJavascript", "SetWriteMode",
                                           "GetValueArray"};

// The names SetWriteMode accepts, in the order of the modes.
const char* const s_apszActionWriteModes[] = {"PRE",     "HEAD",    "AFTERHEAD", "ONLOAD",    "ONUNLOAD", "ONBLUR",
                                              "ONERROR", "ONFOCUS", "INPLACE",   "AFTERBODY", "POST",     "COMMENT"};

constexpr long s_lActionErrorCode = 65535;

// Moves to the first row that matches; without one the set stays where it
// was, as after a failed search.
template <class Matches>
bool fFindFirstRow(CDaoRecordset& clSet, const Matches& fMatches)
{
    // A bookmark is taken only while the set stands on a row; before the first or past the last
    // there is no row to come back to.
    const bool fHadRow = !clSet.IsEOF() && !clSet.IsBOF();
    const COleVariant clBookmark = fHadRow ? clSet.GetBookmark() : COleVariant();
    for (clSet.MoveFirst(); !clSet.IsEOF(); clSet.MoveNext())
        if (fMatches())
            return true;
    if (fHadRow)
        clSet.SetBookmark(clBookmark);
    return false;
}

} // namespace

int CScriptObject_Action::iGetMemberId(const QString& clStrName)
{
    return s_clActionMembers.iFind(clStrName);
}

void CScriptObject_Action::vInvoke(int iMemberId, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult)
{
    // This holds for the writing members as well: any other kind of access ends in error 450
    // before an argument is read.
    vRequireGet(eKind);
    const auto cStrArg = [&](int i) { return ScriptConvert::cStrOf(rArgument(rArgs, i)); };
    switch (EActionMember(iMemberId)) {
    case ActionGetValue:
        rResult = CScriptValue::clString(GetValue(cStrArg(0)));
        return;
    case ActionGetIndexedValue: {
        // Read in a statement of its own, the name is converted before the index; within one
        // call's argument list C++ would leave that order open.
        const QString clStrName = cStrArg(0);
        rResult = CScriptValue::clString(GetIndexedValue(clStrName, ScriptConvert::lOf(rArgument(rArgs, 1))));
        return;
    }
    case ActionWrite:
        Write(cStrArg(0));
        return;
    case ActionWriteHtml:
        WriteHtml(cStrArg(0));
        return;
    case ActionWriteJavascript:
        WriteJavascript(cStrArg(0));
        return;
    case ActionSetWriteMode:
        SetWriteMode(cStrArg(0));
        return;
    case ActionGetValueArray:
        rResult = clArrayFromOne(GetValueArray(cStrArg(0)));
        return;
    }
    // An id outside the enumeration, such as -1, matches no case and gets error 438 from the base.
    CScriptObject::vInvoke(iMemberId, eKind, rArgs, rResult);
}

void CScriptObject_Action::vSetup(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                                  CDBPresentation* pclPresentation, CDBDocument* pclDocument, CDBCodingParameter* pclCodingParameter,
                                  CDBVariableParameter* pclVariableParameter, long lVariableId)
{
    vInit(pclDatabase, pclApplicationInterface, pclPresentation, pclDocument);
    m_pclCodingParameter = pclCodingParameter;
    m_pclVariableParameter = pclVariableParameter;
    m_lVariableId = lVariableId;
    // The object is set up again for another label, so text and write mode left by the previous
    // one must not carry over.
    for (QString& clStrOutput : m_clStrOutput)
        clStrOutput.clear();
    m_eWriteMode = WriteMode_INPLACE;
    m_fClientDBApplet = false;
}

void CScriptObject_Action::vReset()
{
    // Drops the dependents, the output and the mode only. The recordset pointers and the label id
    // stay until the next vSetup replaces them.
    CScriptObject::vReset();
    m_eWriteMode = WriteMode_INPLACE;
    for (QString& clStrOutput : m_clStrOutput)
        clStrOutput.clear();
}

bool CScriptObject_Action::fFindFirstValueRow(const QString& clStrName, QString& clStrRowCriterion)
{
    // An empty parameter set is turned away here, before the row search calls MoveFirst on it.
    if (!m_pclCodingParameter || !m_pclVariableParameter || m_pclCodingParameter->IsEmpty())
        return false;
    // The action has a few parameters: reading them row by row spares the
    // query a search would compile. The name compares as the database does.
    CDBCodingParameter& clParameters = *m_pclCodingParameter;
    // A row whose name is null never matches, not even an empty name. If several rows bear the
    // name, the first one decides.
    const auto fNamed = [&] {
        return !clParameters.IsFieldNull(&clParameters.m_clStrName) && DaoTextCompare::iCompare(clParameters.m_clStrName, clStrName) == 0;
    };
    if (!fFindFirstRow(clParameters, fNamed))
        return false;
    const long lParameterId = clParameters.m_lID;
    // Callers pass this criterion to FindNext to reach further values of the same parameter. Label
    // 12 and parameter 7 give "VariableId=12 AND CodingParameterId=7".
    clStrRowCriterion = QStringLiteral("VariableId=%1 AND CodingParameterId=%2").arg(QString::number(m_lVariableId), QString::number(lParameterId));
    return m_pclVariableParameter->fFindValueRow(m_lVariableId, lParameterId);
}

QString CScriptObject_Action::cStrEvaluatedValue()
{
    // Works on the row where m_pclVariableParameter stands, so a successful search must come
    // directly before it.
    return m_pclDocument->cStrParameterValue(m_pclVariableParameter, false, false, false);
}

QString CScriptObject_Action::GetValue(const QString& clStrName)
{
    QString clStrCriterion;
    if (!fFindFirstValueRow(clStrName, clStrCriterion))
        vThrowDispatchError(s_lActionErrorCode, QStringLiteral("VariableParameter %1 nicht gefunden").arg(clStrName));
    // This is the stored text of the first value row, whereas GetIndexedValue and GetValueArray
    // return what the document's cStrParameterValue makes of a row.
    return m_pclVariableParameter->m_clStrValue;
}

QString CScriptObject_Action::GetIndexedValue(const QString& clStrName, long lIndex)
{
    QString clStrCriterion;
    // The index counts from 1. For 0 or a negative one no search is made, and the script gets the
    // same error as for a missing value.
    bool fFound = lIndex >= 1 && fFindFirstValueRow(clStrName, clStrCriterion);
    // The first row is already found, so index 3 takes two FindNext steps. A failed step ends the
    // loop and leads to the error below.
    for (long lStep = 1; fFound && lStep < lIndex; ++lStep)
        fFound = m_pclVariableParameter->FindNext(clStrCriterion);
    if (!fFound)
        vThrowDispatchError(s_lActionErrorCode, QStringLiteral("VariableParameter %1 mit Index %2 nicht gefunden").arg(clStrName, QString::number(lIndex)));
    return cStrEvaluatedValue();
}

QStringList CScriptObject_Action::GetValueArray(const QString& clStrName)
{
    QStringList clStrAryValues;
    QString clStrCriterion;
    // An unknown name raises no error here, unlike in the other two getters: the list stays empty
    // and the script receives an array with just the empty element 0.
    for (bool fFound = fFindFirstValueRow(clStrName, clStrCriterion); fFound; fFound = m_pclVariableParameter->FindNext(clStrCriterion))
        clStrAryValues << cStrEvaluatedValue();
    return clStrAryValues;
}

void CScriptObject_Action::Write(const QString& clStrText)
{
    // Text in COMMENT mode is dropped before the count, so it does not use up the bound however
    // long it is.
    if (m_eWriteMode == WriteMode_COMMENT)
        return;
    // The bound applies to all buffers together plus the new text: 30 and 20 characters held and
    // 10 to add count as 60. As the check precedes the append, a refused text leaves the buffers
    // as they were.
    qsizetype iWritten = clStrText.size();
    for (const QString& clStrOutput : m_clStrOutput)
        iWritten += clStrOutput.size();
    if (iWritten > s_iMaxOutput)
        vThrowDispatchError(s_lOutputBoundError, QStringLiteral("Die Aktion schreibt mehr als %1 Zeichen; ihre Ausgabe wird nicht übernommen.")
                                                     .arg(QLocale(QLocale::German).toString(s_iMaxOutput)));
    // The mode's number is the buffer's index. COMMENT has returned above and never selects a
    // buffer.
    m_clStrOutput[size_t(m_eWriteMode)] += clStrText;
}

void CScriptObject_Action::WriteHtml(const QString& clStrText)
{
    // The encoder changes its argument in place, hence the copy. Write then counts the encoded
    // length, not that of the script's text.
    QString clStrEncoded = clStrText;
    vEncodeHtmlEntities(clStrEncoded);
    Write(clStrEncoded);
}

// The text goes into a JavaScript string literal of either quote: a
// backslash or a line break left as it is would end or change the literal.
void CScriptObject_Action::WriteJavascript(const QString& clStrText)
{
    Write(cStrJavascriptEscaped(clStrText));
}

void CScriptObject_Action::SetWriteMode(const QString& clStrMode)
{
    // The position of the name becomes the mode, so "onload" in any case gives 3. The loop runs up
    // to and including COMMENT, so a new mode needs its name at the same position in the list.
    for (int i = 0; i <= int(WriteMode_COMMENT); ++i) {
        if (clStrMode.compare(QLatin1String(s_apszActionWriteModes[i]), Qt::CaseInsensitive) == 0) {
            m_eWriteMode = EWriteMode(i);
            return;
        }
    }
    CInteraction::instance().iMessageBox(
        QStringLiteral("Ungültiges Argument '%1' beim Aufruf der Funktion SetWriteMode(). Modus wird auf 'INPLACE' gesetzt.").arg(clStrMode),
        MB_OK | MB_ICONEXCLAMATION);
    // An unknown name does not keep the mode set before, and no script error is raised: the script
    // runs on and its next text goes to INPLACE.
    m_eWriteMode = WriteMode_INPLACE;
}

} // namespace ScriptObjects
