// The table ids and column declarations of the three plug-in lists of the
// application shell. The ids lie between the data model's named table ids;
// change reports of these tables carry them.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"

class CTableDeclaration;

inline constexpr En_DbDataType DBD_MainKnotenHandler = static_cast<En_DbDataType>(10);
inline constexpr En_DbDataType DBD_Manager = static_cast<En_DbDataType>(11);
inline constexpr En_DbDataType DBD_ManagerInKnotenHandler = static_cast<En_DbDataType>(13);

// Each adds the table's columns after ID, in their stored order.
void vDeclareMainKnotenHandlerColumns(CTableDeclaration& clTable);
void vDeclareManagerColumns(CTableDeclaration& clTable);
void vDeclareManagerInKnotenHandlerColumns(CTableDeclaration& clTable);
