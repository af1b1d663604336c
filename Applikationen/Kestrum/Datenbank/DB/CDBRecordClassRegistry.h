// Which record class serves which table id: every record class registers its
// factory here (with a CDBRecordClassRegistration in its source file), and
// CDB::GetInstanceFromId, the schema check of all tables and the creation of
// a new project database find the classes through it.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"

#include <memory>

class CDB;

class CDBRecordClassRegistry {
public:
    // Constructs an unbound record object (database null).
    using FnCreate = std::unique_ptr<CDB> (*)();

    // Registers the factory of a table id (null removes it) and returns the
    // one it replaces, so that a test can put a class in place for a while.
    static FnCreate pfnRegister(En_DbDataType eTableId, FnCreate pfnCreate);
    // A new unbound record object; null for a table id without a class.
    static std::unique_ptr<CDB> pclCreate(En_DbDataType eTableId);
    static bool fHasClass(En_DbDataType eTableId);
};

// A static object of this type in a record class's source file registers it;
// its name carries the class's, since the files of a library are compiled in
// batches and file-local names must not meet:
//     static const CDBRecordClassRegistration<CDBDocument> s_clCDBDocumentRegistration(DBD_Document);
// The replaced factory comes back when the object goes.
template <class TRecordClass>
class CDBRecordClassRegistration {
public:
    explicit CDBRecordClassRegistration(En_DbDataType eTableId)
        : m_eTableId(eTableId), m_pfnPrevious(CDBRecordClassRegistry::pfnRegister(eTableId, &pclCreate))
    {
    }
    CDBRecordClassRegistration(const CDBRecordClassRegistration&) = delete;
    CDBRecordClassRegistration& operator=(const CDBRecordClassRegistration&) = delete;
    ~CDBRecordClassRegistration() { CDBRecordClassRegistry::pfnRegister(m_eTableId, m_pfnPrevious); }

private:
    static std::unique_ptr<CDB> pclCreate() { return std::make_unique<TRecordClass>(nullptr); }

    En_DbDataType m_eTableId;
    CDBRecordClassRegistry::FnCreate m_pfnPrevious;
};
