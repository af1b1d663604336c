/*
 * Turns the wizard's answers into script assignments, runs them together with the provider's text
 * and reads the location's values back from the script's variables. The assignments have to come
 * first, since the provider's text may use the answers and overwrite the defaults. A variable it
 * leaves alone is read back with its default.
 */
#include "Applikationen/Kestrum/Manager/Upload/ProviderScript.h"

#include "Applikationen/Kestrum/Applikation/Script/CScript.h"

QString cStrVbTextExpression(const QString& clStrText)
{
    // The result is always one complete expression: a"b becomes "a""b", and an a and b parted by a
    // line feed become "a" & Chr(10) & "b". An empty text gives "".
    QString clStrResult = QStringLiteral("\"");
    for (const QChar c : clStrText) {
        if (c == u'"')
            clStrResult += QLatin1String("\"\"");
        else if (c.unicode() < 0x20)
            // A string literal cannot hold a line break; the answer keeps it all the same.
            clStrResult += QStringLiteral("\" & Chr(%1) & \"").arg(c.unicode());
        else
            clStrResult += c;
    }
    return clStrResult + u'"';
}

QString cStrProviderScriptPrelude(const QStringList& clStrAryAnswers, const QString& clStrHelpDir)
{
    QStringList clStrAryLines;
    // The list counts from 0 but the variables from 1, so answer 0 becomes P1. An empty answer
    // still gets its variable.
    for (qsizetype n = 0; n < clStrAryAnswers.size(); ++n)
        clStrAryLines.append(QStringLiteral("P%1=%2").arg(QString::number(n + 1), cStrVbTextExpression(clStrAryAnswers.at(n))));
    clStrAryLines.append(QStringLiteral("HelpDir=") + cStrVbTextExpression(clStrHelpDir));
    // Each variable read back after the run has to be assigned here, under the same name.
    clStrAryLines << QStringLiteral("ServerAddress=\"\"") << QStringLiteral("ServerPort=21") << QStringLiteral("ServerLocalPath=\"\"")
                  << QStringLiteral("UserName=\"\"") << QStringLiteral("UserPassword=\"\"") << QStringLiteral("HttpBaseUrl=\"\"")
                  << QStringLiteral("DefaultDocument=\"default.htm\"") << QStringLiteral("Capacity=0") << QStringLiteral("PassiveMode=false")
                  << QStringLiteral("DeleteUnknownFiles=false") << QStringLiteral("Protocol=2");
    // The closing line break keeps the first line of the provider's text from running into the
    // last assignment.
    return clStrAryLines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

CLocationValues clRunProviderScript(const QString& clStrOutput, const QStringList& clStrAryAnswers, const QString& clStrHelpDir)
{
    CScript clScript;
    clScript.vAddCode(cStrProviderScriptPrelude(clStrAryAnswers, clStrHelpDir) + clStrOutput);
    CLocationValues clValues;
    clValues.clStrServerAddress = clScript.cStrEval(QStringLiteral("ServerAddress"));
    clValues.clStrServerLocalPath = clScript.cStrEval(QStringLiteral("ServerLocalPath"));
    clValues.clStrUserName = clScript.cStrEval(QStringLiteral("UserName"));
    clValues.clStrUserPassword = clScript.cStrEval(QStringLiteral("UserPassword"));
    clValues.clStrHttpBaseUrl = clScript.cStrEval(QStringLiteral("HttpBaseUrl"));
    clValues.clStrDefaultDocument = clScript.cStrEval(QStringLiteral("DefaultDocument"));
    clValues.lServerPort = clScript.lEval(QStringLiteral("ServerPort"));
    clValues.lCapacity = clScript.lEval(QStringLiteral("Capacity"));
    clValues.lProtocol = clScript.lEval(QStringLiteral("Protocol"));
    clValues.fFTPPassiveMode = clScript.fEval(QStringLiteral("PassiveMode"));
    clValues.fDeleteUnknownFiles = clScript.fEval(QStringLiteral("DeleteUnknownFiles"));
    // The script has no variable for the limit itself: a capacity of 0 means no limit, any other
    // value switches it on.
    clValues.fLimitCapacity = clValues.lCapacity != 0;
    return clValues;
}
