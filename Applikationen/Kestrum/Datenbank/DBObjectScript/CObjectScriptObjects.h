// The script objects an object script runs with: PROG, OBJECT, APPLICATION and
// SCRIPT, made afresh for every run. They belong to the page model; it
// registers the maker here, and a run without a maker has none of them.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

class CApplikationInterface;
class CDaoDatabase;
class CScriptDispatch;

class CObjectScriptObjects {
public:
    using CObjects = std::vector<std::pair<QString, std::unique_ptr<CScriptDispatch>>>;
    // PROG and APPLICATION bound to the database and interface, OBJECT to the
    // object (table id and id), SCRIPT to the script's id; in that order.
    using FnMake = CObjects (*)(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                                En_DbDataType eObjectTable, long lObjectId, long lScriptId);

    // Registers the maker (null removes it) and returns the one it replaces.
    static FnMake pfnRegister(FnMake pfnMake);
    static CObjects clMake(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, En_DbDataType eObjectTable,
                           long lObjectId, long lScriptId);
};
