/*
 * Keeps the column lists of the three plug-in tables in one place. The record sets' constructors
 * run a list on themselves, and a static CProjectDatabasePart per table points to the same list
 * for new project databases. A column added here reaches both uses, but its value is read only
 * once a record set also exchanges it and counts it in m_nFields.
 */
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/KnotenAndManagerTables.h"

#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DB/CTableDeclaration.h"

void vDeclareMainKnotenHandlerColumns(CTableDeclaration& clTable)
{
    // ID is not added here, although the record sets read it.
    clTable.vAddField(QStringLiteral("Bezeichnung"), dbText, 255, 0);
    clTable.vAddField(QStringLiteral("FileName"), dbText, 255, 0);
    clTable.vAddField(QStringLiteral("Reihenfolge"), dbLong, 4, 0);
}

void vDeclareManagerColumns(CTableDeclaration& clTable)
{
    clTable.vAddField(QStringLiteral("Bezeichnung"), dbText, 255, 0);
    // Declared so that the column exists; no record set reads it.
    clTable.vAddField(QStringLiteral("Name"), dbText, 255, 0);
    clTable.vAddField(QStringLiteral("FileName"), dbText, 255, 0);
    clTable.vAddField(QStringLiteral("Type"), dbLong, 4, 0);
    clTable.vAddField(QStringLiteral("Reihenfolge"), dbLong, 4, 0);
}

void vDeclareManagerInKnotenHandlerColumns(CTableDeclaration& clTable)
{
    // Both ids are declared as plain numbers.
    clTable.vAddField(QStringLiteral("KnotenHandlerId"), dbLong, 4, 0);
    clTable.vAddField(QStringLiteral("ManagerId"), dbLong, 4, 0);
}

// A new project database holds the three lists, empty: the plug-ins register
// themselves when they are installed.
static const CProjectDatabasePart s_clMainKnotenHandlerTablePart(
    QStringLiteral("MainKnotenHandler"), &vDeclareMainKnotenHandlerColumns, nullptr);
static const CProjectDatabasePart s_clManagerTablePart(QStringLiteral("Manager"), &vDeclareManagerColumns, nullptr);
static const CProjectDatabasePart s_clManagerInKnotenHandlerTablePart(
    QStringLiteral("ManagerInKnotenHandler"), &vDeclareManagerInKnotenHandlerColumns, nullptr);
