// The record class of constants and the data steps of the constants manager.
// A colour keeps its leading "#" everywhere: new constants, picked colours
// and the values handed to parameters when a constant is deleted.
#include "Applikationen/Kestrum/Datenbank/DBSystem/CDBSystem.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DB/CTableDeclaration.h"
#include "Applikationen/Kestrum/Datenbank/DB/ImportReplacement.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "BasicTools/CInteraction.h"
#include "Platform/Dao/CDaoFieldExchange.h"

// Keeps constants as records of SYSTEM and carries out the changes the constants manager asks for.
// The changing steps work on the record the set stands on, so the caller must position the set
// first. Renaming and new values follow the same path: compare with the current member, write
// between Edit and Update, then invalidate the dependents. Deletion rewrites the referring
// parameters before the constant itself goes. The two static objects register the record class and
// the table when the program loads.
static const CDBRecordClassRegistration<CDBSystem> s_clCDBSystemRegistration(DBD_System);

// The record class declares no table, so that the schema check never drops a
// column an older database keeps in SYSTEM; a new project database gets the
// table from here.
static void vDeclareSystemTable(CTableDeclaration& clTable)
{
    clTable.vAddField(QStringLiteral("Name"), dbText, 255, 0);
    clTable.vAddField(QStringLiteral("Value"), dbText, 255, 0);
    clTable.vAddField(QStringLiteral("Type"), dbLong, 4, 0);
}
static const CProjectDatabasePart s_clSystemTablePart(QStringLiteral("SYSTEM"), &vDeclareSystemTable, nullptr);

CDBSystem::CDBSystem(CDaoDatabase* pclDatabase) : CDB(pclDatabase)
{
    m_eTableId = DBD_System;
    // Must equal the number of DFX calls in DoFieldExchange: ID, Name, Value and Type. A new
    // column needs both places changed.
    m_nFields = 4;
}

QString CDBSystem::GetDefaultSQL()
{
    return QStringLiteral("[SYSTEM]");
}

void CDBSystem::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Text(pFX, "[Name]", m_clStrName);
    DFX_Text(pFX, "[Value]", m_clStrValue);
    DFX_Long(pFX, "[Type]", m_lType);
}

QString CDBSystem::toString()
{
    if (!IsOpen() || !IsRecord())
        return QStringLiteral("Konstante \"???\" (ungültig)\r\n");
    // The four texts go into one arg call, which replaces in a single pass, so a "%1" inside a
    // constant's name or value stays as it is.
    return QStringLiteral("Konstante \"%1\" (ID %2 / Wert %3 / Typ %4)\r\n").arg(m_clStrName, QString::number(m_lID), m_clStrValue, cStrTypeWord(m_lType));
}

QString CDBSystem::cStrGetConflictCriteria()
{
    return QStringLiteral("Name = [Name] AND Value = [Value] AND Type = [Type] AND ID <> [ID]");
}

void CDBSystem::vDecideAbout(CDB* pclExisting)
{
    // Both descriptions end in a line break, so the words follow it directly.
    vReplaceImportedByExisting(*this, *pclExisting, QStringLiteral("Die importierte %1ersetzt die %2da sie identisch ist.\r\n\r\n"));
}

void CDBSystem::vShow(QObject* pclParent)
{
    CInteraction::instance().vShowConstantsManager(*this, pclParent);
}

QString CDBSystem::cStrTypeWord(long lType)
{
    switch (lType) {
    case TypeText: return QStringLiteral("Text");
    case TypeNumber: return QStringLiteral("Zahl");
    case TypeColor: return QStringLiteral("Farbe");
    default: return QString();
    }
}

QString CDBSystem::cStrDefaultValue(long lType)
{
    switch (lType) {
    case TypeNumber: return QStringLiteral("12345");
    case TypeColor: return QStringLiteral("#0000cc");
    default: return QStringLiteral("Textkonstante");
    }
}

bool CDBSystem::fIsNameFree(const QString& clStrName, long lExceptId)
{
    // Leaving out lExceptId lets a constant change only the case of its own name: "abc" to "ABC"
    // differs in fRenameConstant's comparison, yet finds no other record here.
    return IsEmptyResult(QStringLiteral("Name = %1 AND ID <> %2").arg(cStrSqlTextLiteral(clStrName), QString::number(lExceptId)), DBD_System);
}

long CDBSystem::lNewConstant(const QString& clStrName, long lType)
{
    // The name is not checked here, so the caller has to ask fIsNameFree first.
    AddNew();
    m_clStrName = clStrName;
    m_lType = lType;
    m_clStrValue = cStrDefaultValue(lType);
    Update();
    // After Update a DAO set stands where it stood before AddNew. Without this move m_lID would
    // not be the new constant's id.
    SetBookmark(GetLastModifiedBookmark());
    return m_lID;
}

bool CDBSystem::fRenameConstant(const QString& clStrName)
{
    // An unchanged name counts as success but writes nothing and invalidates no users.
    if (clStrName == m_clStrName)
        return true;
    if (!fIsNameFree(clStrName, m_lID))
        return false;
    Edit();
    m_clStrName = clStrName;
    Update();
    vInvalidateWithDependents();
    return true;
}

void CDBSystem::vChangeValue(const QString& clStrValue)
{
    if (clStrValue == m_clStrValue)
        return;
    Edit();
    m_clStrValue = clStrValue;
    Update();
    vInvalidateWithDependents();
}

void CDBSystem::vDeleteConstant()
{
    CDataModelTransaction clTransaction(m_pDatabase, m_pclApplicationInterface);
    std::unique_ptr<CDB> pclParameters = GetInstanceFromId(DBD_VariableParameter);
    if (pclParameters) {
        // A dynaset, because the rows are edited. Rows stay in it although clearing SystemId means
        // they no longer match the condition.
        pclParameters->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM %1 WHERE SystemId = %2").arg(pclParameters->GetDefaultSQL(), QString::number(m_lID)));
        for (; !pclParameters->IsEOF(); pclParameters->MoveNext()) {
            pclParameters->Edit();
            pclParameters->SetFieldValue(QStringLiteral("Value"), COleVariant(m_clStrValue));
            pclParameters->SetFieldValue(QStringLiteral("SystemId"), COleVariant(0L));
            pclParameters->Update();
        }
        pclParameters->Close();
    }
    // Comes after the loop, which still reads m_lID and m_clStrValue from the current record.
    Delete();
    clTransaction.vCommit();
}
