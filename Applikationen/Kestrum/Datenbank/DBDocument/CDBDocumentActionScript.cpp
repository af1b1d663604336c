// Turning an action body into its output: parameter references replaced,
// then the body itself as INPLACE output, or, with script blocks ("<** **>"),
// one VBScript program in which literal text becomes ACTION.Write
// statements, run in the page's script host.
#include "Applikationen/Kestrum/Applikation/Script/CScript.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CActionParameterEvaluation.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCoding.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CPageScripting.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Action.h"

void CDBDocument::DoTheVariableCoding(CDBPresentation* pclPresentation, CDBCoding* pclCoding, CDBCodingParameter* pclCodingParameter,
                                      CDBVariable* pclVariable, CDBVariableParameter* pclVariableParameter, QString* pclStrBody,
                                      CHTMLObject& clTag)
{
    QStringList clStrAryReferences;
    pclCoding->GetParamNamesFromCode(&clStrAryReferences, true);
    const QString& clStrMarker = pclCoding->m_clStrParameterMarker;
    CActionParameterEvaluation clEvaluation(m_pDatabase, m_pclApplicationInterface, *this);
    for (const QString& clStrReference : clStrAryReferences) {
        const QString clStrValue =
            clEvaluation.cStrEvaluate(pclPresentation, pclVariable, pclVariableParameter, pclCodingParameter, clStrReference, clTag);
        CActionParameterEvaluation::ReplaceAllParameterInFormat(clStrReference, clStrValue, pclStrBody, clStrMarker, clStrMarker);
    }
    // Bodies without script blocks never reach the script engine.
    if (!pclStrBody->contains(QStringLiteral("<**"))) {
        CPageScripting::clGet().clAction().m_clStrOutput[ScriptObjects::CScriptObject_Action::WriteMode_INPLACE] = *pclStrBody;
        return;
    }
    EvaluateScript(pclStrBody, pclPresentation);
}

void CDBDocument::EvaluateScript(QString* pclStrBody, CDBPresentation*)
{
    CPageScripting::clGet().clScript().vAddCode(cStrBodyToVBScript(*pclStrBody));
}

QString CDBDocument::cStrBodyToVBScript(const QString& clStrBody)
{
    static const QString s_clStrOpen = QStringLiteral("<**");
    static const QString s_clStrClose = QStringLiteral("**>");
    QString clStrProgram;
    clStrProgram.reserve(clStrBody.size() * 2);
    qsizetype p = 0;
    while (p < clStrBody.size()) {
        const qsizetype iOpen = clStrBody.indexOf(s_clStrOpen, p);
        if (iOpen < 0) {
            clStrProgram += cStrHTML2VBScript(clStrBody.mid(p));
            break;
        }
        if (iOpen > p) {
            clStrProgram += cStrHTML2VBScript(clStrBody.mid(p, iOpen - p));
            p = iOpen;
            continue;
        }
        // A block starts here; without its end it runs to the end of the body.
        const qsizetype iClose = clStrBody.indexOf(s_clStrClose, p + s_clStrOpen.size());
        QString clStrBlock;
        if (iClose < 0) {
            clStrBlock = clStrBody.mid(p + s_clStrOpen.size());
            p = clStrBody.size();
        } else {
            clStrBlock = clStrBody.mid(p + s_clStrOpen.size(), iClose - p - s_clStrOpen.size());
            p = iClose + s_clStrClose.size();
            // The line break right after a block belongs to it.
            if (clStrBody.mid(p, 2) == QLatin1String("\r\n"))
                p += 2;
        }
        qsizetype iFirst = 0;
        while (iFirst < clStrBlock.size() && clStrBlock[iFirst] == u' ')
            ++iFirst;
        clStrBlock.remove(0, iFirst);
        if (clStrBlock.isEmpty())
            continue;
        clStrProgram += u' ';
        if (!clStrBlock.startsWith(u'='))
            clStrProgram += QStringLiteral("\r\n") + clStrBlock;
        else if (clStrBlock.size() > 1)
            clStrProgram += QStringLiteral("\r\nACTION.Write ") + clStrBlock.mid(1);
    }
    return clStrProgram;
}

QString CDBDocument::cStrHTML2VBScript(const QString& clStrText)
{
    // The text as a concatenation of string literals and chr() calls for the
    // characters a literal cannot hold (double quotes, line breaks, also a
    // lone CR or LF). Empty literals are never written, so the user's own
    // code needs no clean-up afterwards.
    QString clStrExpression;
    clStrExpression.reserve(clStrText.size() + 16);
    QString clStrRun;
    const auto vAppend = [&](const QString& clStrPart) {
        if (!clStrExpression.isEmpty())
            clStrExpression += u'+';
        clStrExpression += clStrPart;
    };
    const auto vFlushRun = [&] {
        if (clStrRun.isEmpty())
            return;
        vAppend(u'"' + clStrRun + u'"');
        clStrRun.clear();
    };
    for (qsizetype i = 0; i < clStrText.size(); ++i) {
        const QChar c = clStrText[i];
        if (c == u'"') {
            vFlushRun();
            vAppend(QStringLiteral("chr(34)"));
        } else if (c == u'\r' && i + 1 < clStrText.size() && clStrText[i + 1] == u'\n') {
            vFlushRun();
            vAppend(QStringLiteral("chr(13)+chr(10)"));
            ++i;
        } else if (c == u'\r' || c == u'\n') {
            vFlushRun();
            vAppend(c == u'\r' ? QStringLiteral("chr(13)") : QStringLiteral("chr(10)"));
        } else {
            clStrRun += c;
        }
    }
    vFlushRun();
    if (clStrExpression.isEmpty())
        clStrExpression = QStringLiteral("\"\"");
    return QStringLiteral("\r\nACTION.Write ") + clStrExpression;
}
