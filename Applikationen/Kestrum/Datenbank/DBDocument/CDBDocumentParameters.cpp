// The document's side of action parameter evaluation: the page being
// generated is the context the references are evaluated in.
#include "Applikationen/Kestrum/Datenbank/DBCoding/CActionParameterEvaluation.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "BasicTools/HtmlEntities.h"

// Passes parameter evaluation on to a CActionParameterEvaluation built for the single call from
// the document's database, its application interface and the document itself. As that object dies
// with the statement, nothing it holds carries over to the next call. EvaluateParameter writes its
// result through pclStrOut unchecked, so the pointer must not be null.
void CDBDocument::EvaluateParameter(CDBPresentation* pclPresentation, CDBVariable* pclVariable, CDBVariableParameter* pclVariableParameter,
                                    CDBCodingParameter* pclCodingParameter, const QString& clStrReference, QString* pclStrOut,
                                    CHTMLObject& clTag)
{
    *pclStrOut = CActionParameterEvaluation(m_pDatabase, m_pclApplicationInterface, *this)
                     .cStrEvaluate(pclPresentation, pclVariable, pclVariableParameter, pclCodingParameter, clStrReference, clTag);
}

QString CDBDocument::cStrParameterValue(CDBVariableParameter* pclVariableParameter, bool fHtml, bool fJScript, bool fVBScript)
{
    // The three flags go on unchanged; no combination of them is ruled out here.
    return CActionParameterEvaluation(m_pDatabase, m_pclApplicationInterface, *this)
        .cStrParameterValue(pclVariableParameter, fHtml, fJScript, fVBScript);
}

QString CDBDocument::cStrParameterDetail(const QString& clStrTable, const QString& clStrPath, long lId)
{
    // An lId of 0 is not caught here but handed on like any other.
    return CActionParameterEvaluation(m_pDatabase, m_pclApplicationInterface, *this).cStrParameterDetail(clStrTable, clStrPath, lId);
}

void CDBDocument::vEncodeToHTML(QString& clStrText)
{
    // There is no return value, so the result comes back in the caller's own string; keep a copy
    // if the raw text is still needed.
    vEncodeHtmlEntities(clStrText);
}

void CDBDocument::vDecodeFromHTML(QString& clStrText)
{
    vDecodeHtmlEntities(clStrText);
}
