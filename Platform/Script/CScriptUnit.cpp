// Compiled code units: line access for error texts.
#include "Platform/Script/CScriptUnit.h"

#include <QRegularExpression>

// Keeps the source text whole and splits it only when a line is asked for; the top-level procedure
// points back at this unit.
CScriptUnit::CScriptUnit(const QString& clStrCode) : m_clStrCode(clStrCode)
{
    m_clTopLevel.m_pclUnit = this;
}

QString CScriptUnit::cStrLine(int iLine) const
{
    // \r\n stands first so that it counts as one break.
    static const QRegularExpression s_clBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList aLines = m_clStrCode.split(s_clBreak);
    return iLine >= 1 && iLine <= aLines.size() ? aLines[iLine - 1] : QString();
}
