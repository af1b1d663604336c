// A name-to-id table for built-in objects: member names found without case.
#pragma once

#include "Platform/Script/CScriptLexer.h"

#include <QHash>
#include <QString>

#include <initializer_list>

class CScriptMemberTable {
public:
    CScriptMemberTable(std::initializer_list<const char*> aNames)
    {
        int i = 0;
        for (const char* psz : aNames)
            m_h.insert(QString::fromLatin1(psz).toLower(), i++);
    }
    int iFind(const QString& clStrName) const { return m_h.value(CScriptLowerKey(clStrName).cStr(), -1); }

private:
    QHash<QString, int> m_h;
};
