// APPLICATION: an object script's output window. Write appends a value as
// text to the process-wide window "Ausgabe", opening it again when the user
// has closed it.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject.h"

namespace ScriptObjects {

class CScriptObject_Application : public CScriptObject {
public:
    int iGetMemberId(const QString& clStrName) override;
    void vInvoke(int iMemberId, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult) override;
    QString cStrTypeName() const override { return QStringLiteral("APPLICATION"); }

    void Write(const CScriptValue& clValue);
    // The text Write shows for a value: Empty and Null "", whole numbers of
    // 16 and 32 bits in decimal, strings as they are, other types a notice.
    static QString cStrValueText(const CScriptValue& clValue);
};

} // namespace ScriptObjects
