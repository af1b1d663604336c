// A script error: the language's error number with its German description,
// where it happened (line and column from 1 and 0, the source line's text)
// and its source text ("Laufzeitfehler in VBScript" and the like). The engine
// throws it for run-time and syntax errors; the control hands it to its host.
#pragma once

#include "Platform/System/CException.h"

#include <QString>

class CScriptError : public CException {
public:
    // The standard description of the number.
    explicit CScriptError(long lNumber);
    // The standard description followed by ": '<name>'", as the language reports names.
    CScriptError(long lNumber, const QString& clStrName);
    CScriptError(long lNumber, const QString& clStrDescription, const QString& clStrSource);

    // A syntax error at the position.
    static CScriptError clSyntax(long lNumber, int iLine, int iColumn);

    bool GetErrorMessage(QString& clStrOut, int iCapacity, unsigned* puiHelpContext = nullptr) const override;
    BORVANE_EXCEPTION_CLASS(CScriptError)

    long lNumber() const { return m_lNumber; }
    const QString& cStrDescription() const { return m_clStrDescription; }
    // What Err.Description says once the error is trapped: the report of an
    // undefined variable names it only where it goes uncaught.
    QString cStrTrappedDescription() const;
    const QString& cStrSource() const { return m_clStrSource; }
    int iLine() const { return m_iLine; }
    int iColumn() const { return m_iColumn; }
    const QString& cStrLineText() const { return m_clStrLineText; }
    bool fHasPosition() const { return m_iLine > 0; }
    // A time-out cannot be trapped by On Error Resume Next.
    bool fTrappable() const { return m_fTrappable; }

    void vSetPosition(int iLine, int iColumn) { m_iLine = iLine; m_iColumn = iColumn; }
    void vSetLineText(const QString& clStrText) { m_clStrLineText = clStrText; }
    void vSetSource(const QString& clStrSource) { m_clStrSource = clStrSource; }
    void vSetTrappable(bool f) { m_fTrappable = f; }

    static const QString& cStrRuntimeSource();
    static const QString& cStrSyntaxSource();

private:
    long m_lNumber;
    QString m_clStrDescription;
    QString m_clStrSource;
    QString m_clStrLineText;
    int m_iLine = 0;
    int m_iColumn = 0;
    bool m_fTrappable = true;
    bool m_fNamed = false;
};

// The error number a time-out raises (the system's "timeout expired" code).
inline constexpr long g_lScriptTimeoutError = -2147023436;
