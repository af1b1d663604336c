// The line scanner of the colouring: cuts one line of HTML with embedded KTS
// blocks ("<**" ... "**>") and VBScript into coloured runs, starting from the
// cookie the line before handed on and giving the cookie for the next line.
// It works without widgets; the highlighter and the formatted copy share it.
#pragma once

#include "Syntaxpane/SyntaxCookie.h"

#include <QString>
#include <QStringView>

class CSyntaxKeywords;

class CHtmlSyntaxScanner {
public:
    // The run buffer a caller lends: room for iCapacity runs; the scanner
    // appends from iCount on and never writes past the capacity.
    struct SRunBuffer {
        TEXTBLOCK* pRuns = nullptr;
        int iCapacity = 0;
        int iCount = 0;
    };
    // A buffer with room for three runs per character always suffices.
    static int iRunCapacity(qsizetype iLineLength) { return int(3 * iLineLength + 4); }

    void vSetKeywords(const CSyntaxKeywords* pclKeywords) { m_pclKeywords = pclKeywords; }
    void vSetAlwaysScript(bool fOn) { m_fAlwaysScript = fOn; }
    void vSetKts(bool fOn) { m_fKts = fOn; }
    // Used only when it has exactly two characters.
    void vSetParameterMarker(const QString& clStrMarker) { m_clStrMarker = clStrMarker; }
    bool fAlwaysScript() const { return m_fAlwaysScript; }
    bool fKts() const { return m_fKts; }
    const QString& clStrParameterMarker() const { return m_clStrMarker; }

    // Scans the line; with a null buffer only the cookie is computed.
    quint32 uiParseLine(quint32 uiCookie, QStringView clLine, SRunBuffer* pclRuns) const;

private:
    const CSyntaxKeywords* m_pclKeywords = nullptr;
    bool m_fAlwaysScript = false;
    bool m_fKts = true;
    QString m_clStrMarker;
};
