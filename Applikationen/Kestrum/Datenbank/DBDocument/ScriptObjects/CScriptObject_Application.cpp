// The APPLICATION script object: values written to the output window.
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Application.h"

#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CExtPrgOutputThread.h"
#include "Platform/Script/CScriptMemberTable.h"

namespace ScriptObjects {

namespace {

// Lets a script print a value through the single member Write, whose id is 0, the position of its
// name in this table. A call passes from iGetMemberId to vInvoke, which turns down other ids to
// the base class, then to Write and cStrValueText.
const CScriptMemberTable s_clApplicationMembers{"Write"};

} // namespace

int CScriptObject_Application::iGetMemberId(const QString& clStrName)
{
    return s_clApplicationMembers.iFind(clStrName);
}

void CScriptObject_Application::vInvoke(int iMemberId, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult)
{
    if (iMemberId != 0)
        return CScriptObject::vInvoke(iMemberId, eKind, rArgs, rResult);
    vRequireGet(eKind);
    Write(rArgument(rArgs, 0));
}

QString CScriptObject_Application::cStrValueText(const CScriptValue& clValue)
{
    switch (clValue.eType()) {
    case EScriptType::Empty:
    case EScriptType::Null:
        return QString();
    case EScriptType::Integer:
    case EScriptType::Long:
        return QString::number(clValue.llRaw());
    case EScriptType::String:
        return clValue.cStrString();
    // Other types, a floating-point number for instance, show this notice instead of vanishing
    // from the output or stopping the script.
    default:
        return QStringLiteral("Typ noch nicht unterstützt");
    }
}

void CScriptObject_Application::Write(const CScriptValue& clValue)
{
    const QString clStrText = cStrValueText(clValue);
    // Text beyond s_iMaxPiece characters is dropped, not sent as a second piece.
    if (!clStrText.isEmpty())
        CExtPrgOutputThread::vWrite(clStrText.left(CExtPrgOutputThread::s_iMaxPiece));
}

} // namespace ScriptObjects
