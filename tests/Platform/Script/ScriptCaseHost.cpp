// The case host and the run of one case.
#include "ScriptCaseHost.h"

#include "Platform/Script/CScriptControl.h"
#include "Platform/Script/CScriptError.h"

int CScriptCaseHost::iGetMemberId(const QString& clStrName)
{
    // Ids 0 and 1 are what vInvoke gets back: 1 makes it add a line feed. Any other name gives -1.
    if (clStrName.compare(QLatin1String("Write"), Qt::CaseInsensitive) == 0)
        return 0;
    if (clStrName.compare(QLatin1String("WriteLine"), Qt::CaseInsensitive) == 0)
        return 1;
    return -1;
}

void CScriptCaseHost::vInvoke(int iMemberId, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue&)
{
    // The check comes before any output, so a refused call leaves the text as it was.
    if (eKind != EScriptInvoke::Get || rArgs.iCount() > 1)
        throw CScriptError(450);
    // A call without an argument appends no text, so a bare WriteLine gives just the line feed.
    if (rArgs.iCount() == 1)
        m_clStrOutput += m_rControl.cStrText(rArgs[0]);
    if (iMemberId == 1)
        m_clStrOutput += QLatin1Char('\n');
}

QString cStrRunScriptCase(const QString& clStrCode)
{
    CScriptControl clControl;
    clControl.vSetTimeout(5000);
    clControl.vSetUseSafeSubset(true);
    CScriptCaseHost clOut(clControl);
    clControl.vAddObject(QStringLiteral("Out"), clOut, false);
    try {
        clControl.vAddCode(clStrCode);
    } catch (const CScriptError& rError) {
        // Output written before the error stays in front of its line. The three texts go in with
        // one arg() call, so a "%1" within the description is not replaced in turn.
        clOut.m_clStrOutput += QStringLiteral("Fehler %1: %2 (Zeile %3)\n")
                                   .arg(QString::number(rError.lNumber()), rError.cStrDescription(),
                                        QString::number(rError.iLine()));
    }
    return clOut.m_clStrOutput;
}
