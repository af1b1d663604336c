// A compiled procedure (Sub, Function, or one accessor of a Property): its
// parameters, its body, the number of frame slots (parameters first, then
// the result, the locals and the hidden slots of With and For Each).
#pragma once

#include "Platform/Script/CScriptNode.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <vector>

class CScriptClass;
class CScriptUnit;

struct CScriptParam {
    QString m_clStrName;
    bool m_fByVal = false;
};

// A field declared as an array: fixed bounds, or none for "Dim a()".
struct CScriptArrayDecl {
    int m_iSlot = -1;
    std::vector<int32_t> m_aUpper;
    bool m_fDynamic = false;
};

struct CScriptProcedure {
    enum class EKind { Sub, Function, PropertyGet, PropertyLet, PropertySet };

    EKind m_eKind = EKind::Sub;
    QString m_clStrName;
    std::vector<CScriptParam> m_aParams;
    CScriptBlock m_aBody;
    int m_iSlotCount = 0;
    int m_iResultSlot = -1;
    QHash<QString, int> m_hLocals;       // lower-case name to slot
    QSet<QString> m_aReDimmed;           // lower-case names that a ReDim here declares
    QHash<QString, CScriptValue> m_hConsts; // local constants
    CScriptClass* m_pclClass = nullptr;
    const CScriptUnit* m_pclUnit = nullptr;
    bool m_fPublic = true;
    bool m_fDefault = false;
    int m_iLine = 0;

    bool fReturnsValue() const { return m_iResultSlot >= 0; }
};
