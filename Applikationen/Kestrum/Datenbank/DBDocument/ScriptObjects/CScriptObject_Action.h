// ACTION: what an action's script sees while one action label is filled.
// It hands out the parameter values bound at the label and collects what the
// script writes in eleven output buffers, one per write mode; the page
// generator places each buffer at the spot of the page its mode names.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject.h"

#include <QString>
#include <QStringList>

#include <array>

class CDBCodingParameter;
class CDBVariableParameter;

namespace ScriptObjects {

class CScriptObject_Action : public CScriptObject {
public:
    // The write modes; the number is the buffer index. COMMENT has no buffer.
    enum EWriteMode {
        WriteMode_PRE = 0,
        WriteMode_HEAD = 1,
        WriteMode_AFTERHEAD = 2,
        WriteMode_ONLOAD = 3,
        WriteMode_ONUNLOAD = 4,
        WriteMode_ONBLUR = 5,
        WriteMode_ONERROR = 6,
        WriteMode_ONFOCUS = 7,
        WriteMode_INPLACE = 8,
        WriteMode_AFTERBODY = 9,
        WriteMode_POST = 10,
        WriteMode_COMMENT = 11,
    };
    static constexpr int s_iOutputCount = 11;
    // The most characters one action writes, all buffers together: on its
    // way into the page and its cache an output takes several times its size
    // in memory, and an action that writes without end must not take all of it.
    static constexpr qsizetype s_iMaxOutput = qsizetype(16) * 1024 * 1024;
    // The error a write past s_iMaxOutput raises: the language's "Nicht genügend
    // Zeichenfolgenspeicher", as for a string past the engine's bound, so a
    // script traps it as that and a run reports it with the faults that repeat.
    static constexpr long s_lOutputBoundError = 14;

    int iGetMemberId(const QString& clStrName) override;
    void vInvoke(int iMemberId, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult) override;
    QString cStrTypeName() const override { return QStringLiteral("ACTION"); }

    // Before each label's script: vInit, both record sets (not owned; the
    // value rows may be those of the whole page, the label's are read),
    // empty buffers, write mode INPLACE, no client-database applet.
    void vSetup(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, CDBPresentation* pclPresentation,
                CDBDocument* pclDocument, CDBCodingParameter* pclCodingParameter, CDBVariableParameter* pclVariableParameter,
                long lVariableId);
    // Once per page: the dependent chain goes, write mode INPLACE, empty
    // buffers; m_fClientDBApplet stays.
    void vReset() override;

    // ---- The members scripts call.
    // The stored Value of the parameter's first value row, unevaluated.
    QString GetValue(const QString& clStrName);
    // The evaluated value of the parameter's index-th value row (from 1).
    QString GetIndexedValue(const QString& clStrName, long lIndex);
    // Refused with an error once the output would grow beyond s_iMaxOutput.
    void Write(const QString& clStrText);
    void WriteHtml(const QString& clStrText);
    // Backslashes, quotes and line breaks escaped for a JavaScript string literal.
    void WriteJavascript(const QString& clStrText);
    void SetWriteMode(const QString& clStrMode);
    // The evaluated values of all value rows of the parameter in row order;
    // the script gets them from index 1 of an array whose element 0 is empty.
    QStringList GetValueArray(const QString& clStrName);

    std::array<QString, s_iOutputCount> m_clStrOutput;
    CDBCodingParameter* m_pclCodingParameter = nullptr;
    CDBVariableParameter* m_pclVariableParameter = nullptr;
    long m_lVariableId = 0;
    bool m_fClientDBApplet = false;
    EWriteMode m_eWriteMode = WriteMode_INPLACE;

private:
    // Positions the value rows on the parameter's first row; false when the
    // parameter or its row is not there. The criterion for further rows comes back.
    bool fFindFirstValueRow(const QString& clStrName, QString& clStrRowCriterion);
    // The page generator's text of the current value row.
    QString cStrEvaluatedValue();
};

} // namespace ScriptObjects
