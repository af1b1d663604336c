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

namespace {

// Appends the text as an ACTION.Write of a concatenation of string literals
// and chr() calls for the characters a literal cannot hold (double quotes,
// line breaks, also a lone CR or LF). Empty literals are never written, so
// the user's own code needs no clean-up afterwards.
void vAppendHtmlAsVBScript(QString& clStrProgram, QStringView clText)
{
    clStrProgram += QLatin1String("\r\nACTION.Write ");
    const qsizetype iExpression = clStrProgram.size();
    const auto vSeparate = [&] {
        if (clStrProgram.size() > iExpression)
            clStrProgram += u'+';
    };
    qsizetype iRun = 0;  // where the characters not yet written begin
    const auto vFlushRun = [&](qsizetype iEnd) {
        if (iEnd == iRun)
            return;
        vSeparate();
        clStrProgram += u'"';
        clStrProgram += clText.mid(iRun, iEnd - iRun);
        clStrProgram += u'"';
    };
    for (qsizetype i = 0; i < clText.size(); ++i) {
        const QChar c = clText[i];
        if (c != u'"' && c != u'\r' && c != u'\n')
            continue;
        vFlushRun(i);
        vSeparate();
        if (c == u'"') {
            clStrProgram += QLatin1String("chr(34)");
        } else if (c == u'\r' && i + 1 < clText.size() && clText[i + 1] == u'\n') {
            clStrProgram += QLatin1String("chr(13)+chr(10)");
            ++i;
        } else {
            clStrProgram += c == u'\r' ? QLatin1String("chr(13)") : QLatin1String("chr(10)");
        }
        iRun = i + 1;
    }
    vFlushRun(clText.size());
    if (clStrProgram.size() == iExpression)
        clStrProgram += QLatin1String("\"\"");
}

} // namespace

QString CDBDocument::cStrBodyToVBScript(const QString& clStrBody)
{
    static constexpr QStringView s_clOpen = u"<**";
    static constexpr QStringView s_clClose = u"**>";
    const QStringView clBody(clStrBody);
    QString clStrProgram;
    clStrProgram.reserve(clStrBody.size() * 2);
    qsizetype p = 0;
    while (p < clBody.size()) {
        const qsizetype iOpen = clBody.indexOf(s_clOpen, p);
        if (iOpen < 0) {
            vAppendHtmlAsVBScript(clStrProgram, clBody.mid(p));
            break;
        }
        if (iOpen > p) {
            vAppendHtmlAsVBScript(clStrProgram, clBody.mid(p, iOpen - p));
            p = iOpen;
            continue;
        }
        // A block starts here; without its end it runs to the end of the body.
        const qsizetype iClose = clBody.indexOf(s_clClose, p + s_clOpen.size());
        QStringView clBlock;
        if (iClose < 0) {
            clBlock = clBody.mid(p + s_clOpen.size());
            p = clBody.size();
        } else {
            clBlock = clBody.mid(p + s_clOpen.size(), iClose - p - s_clOpen.size());
            p = iClose + s_clClose.size();
            // The line break right after a block belongs to it.
            if (clBody.mid(p, 2) == QLatin1String("\r\n"))
                p += 2;
        }
        qsizetype iFirst = 0;
        while (iFirst < clBlock.size() && clBlock[iFirst] == u' ')
            ++iFirst;
        clBlock = clBlock.mid(iFirst);
        if (clBlock.isEmpty())
            continue;
        clStrProgram += u' ';
        if (!clBlock.startsWith(u'=')) {
            clStrProgram += QLatin1String("\r\n");
            clStrProgram += clBlock;
        } else if (clBlock.size() > 1) {
            clStrProgram += QLatin1String("\r\nACTION.Write ");
            clStrProgram += clBlock.mid(1);
        }
    }
    return clStrProgram;
}

QString CDBDocument::cStrHTML2VBScript(const QString& clStrText)
{
    QString clStrProgram;
    clStrProgram.reserve(clStrText.size() + 32);
    vAppendHtmlAsVBScript(clStrProgram, clStrText);
    return clStrProgram;
}
