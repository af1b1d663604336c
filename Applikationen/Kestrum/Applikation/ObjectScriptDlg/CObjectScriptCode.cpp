#include "Applikationen/Kestrum/Applikation/ObjectScriptDlg/CObjectScriptCode.h"

#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CExtPrgOutputThread.h"

namespace {

// The text inside a VBScript string literal.
QString cStrInLiteral(const QString& clStrText)
{
    return QString(clStrText).replace(QLatin1Char('"'), QStringLiteral("\"\""));
}

// The program as one word of the command line PROG.OPEN splits: quoted, a
// quote inside it written as three.
QString cStrQuotedProgram(const QString& clStrProgram)
{
    return QLatin1Char('"') + QString(clStrProgram).replace(QLatin1Char('"'), QStringLiteral("\"\"\"")) + QLatin1Char('"');
}

QString cStrBool(bool f)
{
    return f ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

QString CObjectScriptCode::cStrGenerate(const SScriptWizardChoice& clChoice)
{
    const bool fPassOutput = clChoice.fWait && clChoice.fRedirect;
    QString clStrCode = QStringLiteral("Option Explicit\r\nDim returnCode%7\r\nreturnCode=PROG.OPEN(\"%1 %2 \"+OBJECT.File%3, %4, %5)\r\n"
                                       "if returnCode=false Then\r\n APPLICATION.Write(\"Fehler beim Starten von %6\")\r\n")
                            .arg(cStrInLiteral(cStrQuotedProgram(clChoice.clStrProgram)), cStrInLiteral(clChoice.clStrArguments),
                                 clChoice.eKind == SScriptWizardChoice::OpenFile ? QStringLiteral("Path") : QStringLiteral("URL"),
                                 cStrBool(clChoice.fShowWindow), cStrBool(clChoice.fRedirect), cStrInLiteral(clChoice.clStrProgram),
                                 fPassOutput ? QStringLiteral(", output, stream") : QString());
    if (clChoice.fWait) {
        clStrCode += QStringLiteral("else\r\n  do\r\n");
        // APPLICATION.Write takes at most 32767 characters a call; what a fast
        // program wrote at once is handed on in pieces of that size, so the
        // window gets it to the last character.
        if (fPassOutput)
            clStrCode += QStringLiteral("    for each stream in Array(STDOUT, STDERR)\r\n      output = Read(stream)\r\n"
                                        "      do while Len(output) > 0\r\n        APPLICATION.Write(Left(output, %1))\r\n"
                                        "        output = Mid(output, %2)\r\n      loop\r\n    next\r\n")
                             .arg(QString::number(CExtPrgOutputThread::s_iMaxPiece), QString::number(CExtPrgOutputThread::s_iMaxPiece + 1));
        clStrCode += QStringLiteral("  loop while PROG.running");
        if (clChoice.fRedirect)
            clStrCode += QStringLiteral(" OR PROG.Avail(ANY)");
        clStrCode += QStringLiteral("\r\n");
    }
    return clStrCode + QStringLiteral("end if\r\n");
}

QString CObjectScriptCode::cStrNameFromProgram(const QString& clStrProgram)
{
    QString clStrName = clStrProgram.mid(std::max(clStrProgram.lastIndexOf(QLatin1Char('/')), clStrProgram.lastIndexOf(QLatin1Char('\\'))) + 1);
    // Once for the extension, once more as the wizard always did.
    for (int i = 0; i < 2; ++i) {
        const qsizetype iPoint = clStrName.lastIndexOf(QLatin1Char('.'));
        if (iPoint >= 0)
            clStrName.truncate(iPoint);
    }
    return clStrName;
}
