/*
 * Turns the choices and texts of a data view's definition into commands and values that can be
 * stored. Command text is built from table and field names, a typed command can be opened as a
 * trial, and an accepted one is written to the record together with its follow-up work. The
 * functions keep no state; they work on the record and the out parameters handed in. vStoreCommand
 * writes before it tests the data view, so a caller that wants a bad command refused has to run
 * fTestCommand first.
 */
#include "Applikationen/Kestrum/Manager/ExtDBTable/CExtDBTableDefinition.h"

#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/CDBFieldBinding.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"
#include "Exception/CKestrumException.h"
#include "Exception/EngineMessages.h"

#include <memory>

namespace {

// The refusal text in cStrAliasRefusal spells out the 50 as well, so both have to change together.
constexpr int s_iMaxAliasLength = 50;
constexpr long s_lMinBlockSize = 10;
constexpr long s_lMaxBlockSize = 64;

} // namespace

QString CExtDBTableDefinition::cStrBracketedName(const QString& clStrName)
{
    // Inside brackets the next "]" ends the name, and the rest of it would be read as command
    // text.
    if (clStrName.contains(u']'))
        THROW_KESTRUM(QStringLiteral("Der Name \"%1\" enthält das Zeichen \"]\" und kann nicht in ein SQL-Kommando geschrieben werden.").arg(clStrName));
    return u'[' + clStrName + u']';
}

QString CExtDBTableDefinition::cStrTableCommand(const QString& clStrTable)
{
    return QStringLiteral("SELECT * FROM ") + cStrBracketedName(clStrTable);
}

QString CExtDBTableDefinition::cStrFieldCommand(const QString& clStrTable, const QStringList& clStrAryChosen, qsizetype iFieldCount)
{
    // The counts alone decide: 5 of 5 fields give "SELECT *", 2 of 5 a field list. The caller must
    // not pass an empty choice for a table that has fields, as the list would be empty.
    if (clStrAryChosen.size() >= iFieldCount)
        return cStrTableCommand(clStrTable);
    QStringList clStrAryItems;
    for (const QString& clStrField : clStrAryChosen)
        clStrAryItems << cStrBracketedName(clStrField);
    // Both texts go into one arg call, so a "%2" within a field name is not taken for a
    // placeholder.
    return QStringLiteral("SELECT %1 FROM %2").arg(clStrAryItems.join(QStringLiteral(", ")), cStrBracketedName(clStrTable));
}

bool CExtDBTableDefinition::fTestCommand(CDBSourceTable& clRow, const QString& clStrCommand, QString& clStrCause)
{
    QString clStrOneLine = clStrCommand;
    clStrOneLine.replace(u'\r', u' ').replace(u'\n', u' ');
    CDataView clConnection(true);
    if (!clConnection.TestDbConnect(&clRow)) {
        clStrCause = clConnection.GetErrorMessages();
        return false;
    }
    try {
        // The record-set layer opens only a query or a plain table name, read-only here.
        CDaoRecordset clTest(clConnection.m_pDatabase);
        clTest.Open(dbOpenDynaset, clStrOneLine, dbReadOnly);
        clTest.Close();
    } catch (const CException& e) {
        // The caught exception is const, so a clone is shortened for display.
        const std::unique_ptr<CException> pclShown = e.pclClone();
        vLeaveOutEngineMessages(*pclShown);
        clStrCause = pclShown->cStrGetErrorMessage();
        clConnection.CloseDatabase();
        return false;
    }
    clConnection.CloseDatabase();
    return true;
}

void CExtDBTableDefinition::vStoreCommand(CDBSourceTable& clRow, const QString& clStrCommand)
{
    clRow.Edit();
    clRow.m_clStrSqlCommand = clStrCommand;
    clRow.Update();
    // The row is updated first, so that the steps from here on meet the new command and not the
    // old one.
    clRow.vInvalidateWithDependents();
    clRow.UpdateFieldBindings(clRow.m_lID);
    clRow.Requery();
    CDataView clView(false);
    clView.TestDataView(&clRow, dbReadOnly, true);
    clView.CloseDatabase();
}

QStringList CExtDBTableDefinition::cStrAryTypeNamesFor(long lFieldType)
{
    QList<long> clTypes;
    switch (lFieldType) {
    case dbBoolean:
    case dbDate:
        clTypes = {FVT_Text};
        break;
    case dbByte:
        clTypes = {FVT_Number, FVT_Text};
        break;
    case dbInteger:
    case dbLong:
    case dbSingle:
    case dbDouble:
        clTypes = {FVT_Number, FVT_Amount, FVT_Text};
        break;
    case dbCurrency:
        clTypes = {FVT_Amount, FVT_Text};
        break;
    case dbText:
    case dbMemo:
        clTypes = {FVT_Text, FVT_HtmlText, FVT_Amount, FVT_Image, FVT_Link};
        break;
    default:
        clTypes = {FVT_First};
    }
    QStringList clStrAryNames;
    for (long lType : clTypes)
        clStrAryNames << CDBFieldBinding::cStrTypeName(lType);
    return clStrAryNames;
}

// Searches the same names that cStrAryTypeNamesFor offers, case-sensitively; a name that matches
// none gives 0.
long CExtDBTableDefinition::lTypeOfName(const QString& clStrTypeName)
{
    for (long lType = FVT_Text; lType < FVT_Last; ++lType)
        if (CDBFieldBinding::cStrTypeName(lType) == clStrTypeName)
            return lType;
    return 0;
}

// A text of 50 characters passes and one of 51 is refused. Case is ignored among the aliases, so
// "Name" collides with "NAME".
QString CExtDBTableDefinition::cStrAliasRefusal(const QString& clStrAlias, const QStringList& clStrAryOtherAliases)
{
    if (clStrAlias.size() > s_iMaxAliasLength)
        return QStringLiteral("Der eingegebene Text ist zu lang (%1 Zeichen).\r\nDie maximale Textlänge beträgt 50 Zeichen.\r\nDie Textänderung wird nicht übernommen.")
            .arg(clStrAlias.size());
    if (clStrAryOtherAliases.contains(clStrAlias, Qt::CaseInsensitive))
        return QStringLiteral("Der eingegebene Text wird bereits verwendet.\r\nDie Textänderung wird nicht übernommen.");
    return QString();
}

// The out parameter is written on success alone, so the caller keeps its old value otherwise. " 12
// " gives 12; "9", "65" and "0x10" are refused.
bool CExtDBTableDefinition::fReadBlockSize(const QString& clStrText, long& lBlockSize)
{
    bool fNumber = false;
    const long lRead = clStrText.trimmed().toLong(&fNumber, 10);
    if (!fNumber || lRead < s_lMinBlockSize || lRead > s_lMaxBlockSize)
        return false;
    lBlockSize = lRead;
    return true;
}
