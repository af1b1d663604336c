// A reference to one object of the data model by table id and record id: the
// parent entry of a navigation-tree item, which the menu handler hands a
// record before it asks for its context menu.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"

class CDBObjectRef {
public:
    CDBObjectRef() = default;
    CDBObjectRef(En_DbDataType eTableId, long lId) : m_eTableId(eTableId), m_lId(lId) {}

    // False for the empty reference (no parent entry).
    bool fIsSet() const { return m_eTableId != DBD_First; }
    bool fIsType(En_DbDataType eTableId) const { return m_eTableId == eTableId; }
    long lGetId() const { return m_lId; }

private:
    En_DbDataType m_eTableId = DBD_First;
    long m_lId = 0;
};
