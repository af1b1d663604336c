// Evaluates the parameter references of an action body for one action label
// of the page being generated: the label's stored values by parameter type,
// with the output forms .html, .jscript and .vbscript, the generator's
// constants (_DOCUMENTID_ ...), conditional references (name?+[prefix]text)
// and detail references that read columns of records a value points to
// (name.TemplateId.Name). Also the replacement of references in the body,
// guarded against circular replacement.
#pragma once

#include <QString>

class CApplikationInterface;
class CDaoDatabase;
class CDBCodingParameter;
class CDBDocument;
class CDBPresentation;
class CDBVariable;
class CDBVariableParameter;
class CHTMLObject;

class CActionParameterEvaluation {
public:
    // The selection side turns a stored selection value into its text;
    // without one registered a selection value is taken as it is.
    using FnSelectionValue = QString (*)(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                                         const QString& clStrProperties, const QString& clStrValue);
    static FnSelectionValue pfnRegisterSelectionValue(FnSelectionValue pfnValue);

    CActionParameterEvaluation(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, CDBDocument& clDocument);

    // The value of the reference (the text between the markers); every
    // record set is positioned by the evaluation. The value rows may be those
    // of several labels: only the label's own are read.
    QString cStrEvaluate(CDBPresentation* pclPresentation, CDBVariable* pclVariable, CDBVariableParameter* pclVariableParameter,
                         CDBCodingParameter* pclCodingParameter, const QString& clStrReference, CHTMLObject& clTag);
    // The text of the current value row by its type, escaped as the flags ask.
    QString cStrParameterValue(CDBVariableParameter* pclVariableParameter, bool fHtml, bool fJScript, bool fVBScript);
    // The text of the column at the end of the path ("TemplateId.Name") of the record.
    QString cStrParameterDetail(const QString& clStrTable, const QString& clStrPath, long lId);

    // Every opening marker + name + closing marker of the body becomes the value.
    static void ReplaceAllParameterInFormat(const QString& clStrName, const QString& clStrValue, QString* pclStrBody,
                                            const QString& clStrOpen, const QString& clStrClose);
    // Every token of the text becomes the value; a value that holds the token is an error.
    static void Replace(QString* pclStrText, const QString& clStrToken, const QString& clStrValue);

    // The escapes of the output forms.
    static QString cStrAsJScript(const QString& clStrText);
    static QString cStrAsVBScript(const QString& clStrText);

private:
    QString cStrConstant(CDBPresentation* pclPresentation, CDBVariable* pclVariable, CDBVariableParameter* pclVariableParameter,
                         CDBCodingParameter* pclCodingParameter, const QString& clStrReference, CHTMLObject& clTag);
    QString cStrConditional(CDBVariableParameter* pclVariableParameter, const QString& clStrReference);
    QString cStrDetail(CDBVariableParameter* pclVariableParameter, const QString& clStrReference);
    // The width or height the tag's style attribute gives; empty without one.
    static QString cStrStyleSize(CHTMLObject& clTag, const QString& clStrKey);
    // The start document of the presentation: its id and Source; id 0 without one.
    void vStartDocument(long& lId, QString& clStrSource);

    CDaoDatabase* m_pclDatabase;
    CApplikationInterface* m_pclApplicationInterface;
    CDBDocument& m_clDocument;
};
