// Compiled code units: line access for error texts.
#include "Platform/Script/CScriptUnit.h"

#include <QRegularExpression>

CScriptUnit::CScriptUnit(const QString& clStrCode)
{
    static const QRegularExpression s_clBreak(QStringLiteral("\r\n|\r|\n"));
    m_aLines = clStrCode.split(s_clBreak);
    m_clTopLevel.m_pclUnit = this;
}

QString CScriptUnit::cStrLine(int iLine) const
{
    return iLine >= 1 && iLine <= m_aLines.size() ? m_aLines[iLine - 1] : QString();
}
