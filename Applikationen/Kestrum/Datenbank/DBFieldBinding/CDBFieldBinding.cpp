// The record class of field bindings: columns, kinds, the table check, the
// record information of the properties pane and the import repair of the
// references that selection settings and values hold.
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/CDBFieldBinding.h"

#include "Applikationen/Kestrum/Datenbank/DB/CSharedValues.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/ColumnValues.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/FieldBindingFiles.h"
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/FieldBindingImportRepair.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CheckEveryRecord.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CTextOutEdit.h"
#include "BasicTools/CVarDatumArray.h"
#include "Exception/CheckReport.h"
#include "Platform/Dao/CDaoFieldExchange.h"

// Maps the rows of the FIELDBINDING table to member variables and builds type names, the table
// check, the record information and the import repair on them. The constructor declares the
// columns and DoFieldExchange moves their values between row and members, so a new column needs a
// line in both. The check and the record information walk the open record set and read the current
// row through the members. Repairs reach the table only through Edit and Update.
static const CDBRecordClassRegistration<CDBFieldBinding> s_clCDBFieldBindingRegistration(DBD_FieldBinding);

CDBFieldBinding::CDBFieldBinding(CDaoDatabase* pclDatabase) : CDB(pclDatabase)
{
    m_eTableId = DBD_FieldBinding;
    m_clStrTableName = QStringLiteral("FieldBinding");
    vAddField(QStringLiteral("Type"), dbLong, 4, 0);
    vAddField(QStringLiteral("FieldName"), dbText, 255, 0);
    vAddField(QStringLiteral("Name"), dbText, 255, 0);
    vAddField(QStringLiteral("Remark"), dbText, 255, 0);
    vAddField(QStringLiteral("SourceTableId"), dbLong, 4, 0);
    vAddField(QStringLiteral("BlockSize"), dbLong, 4, 0);
    vAddField(QStringLiteral("FieldType"), dbLong, 4, 0);
    vAddField(QStringLiteral("FilterType"), dbLong, 4, 0);
    vAddField(QStringLiteral("Position"), dbLong, 4, 0);
    // Nine columns are added above; the tenth is ID, which DoFieldExchange transfers first. The
    // number has to match the count of DFX calls there.
    m_nFields = 10;
}

QString CDBFieldBinding::GetDefaultSQL()
{
    return QStringLiteral("[FIELDBINDING]");
}

void CDBFieldBinding::DoFieldExchange(CDaoFieldExchange* pFX)
{
    // The field type has to be set before the first DFX call, which acts according to it.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Long(pFX, "[Type]", m_lType);
    DFX_Text(pFX, "[FieldName]", m_clStrFieldName);
    DFX_Text(pFX, "[Name]", m_clStrName);
    DFX_Text(pFX, "[Remark]", m_clStrRemark);
    DFX_Long(pFX, "[SourceTableId]", m_lSourceTableId);
    DFX_Long(pFX, "[BlockSize]", m_lBlockSize);
    DFX_Long(pFX, "[FieldType]", m_lFieldType);
    DFX_Long(pFX, "[FilterType]", m_lFilterType);
    DFX_Long(pFX, "[Position]", m_lPosition);
}

// ---- Kinds and names

QString CDBFieldBinding::cStrTypeName()
{
    return cStrTypeName(m_lType);
}

QString CDBFieldBinding::cStrTypeName(long lType)
{
    // An unknown number yields a text and no error, so a row can still be shown before the table
    // check has set its type to FVT_Text.
    switch (lType) {
    case FVT_Text: return QStringLiteral("Text");
    case FVT_Number: return QStringLiteral("Zahl");
    case FVT_Amount: return QStringLiteral("Betrag");
    case FVT_Image: return QStringLiteral("Grafik");
    case FVT_Link: return QStringLiteral("Hyperlink");
    case FVT_HtmlText: return QStringLiteral("Text (HTML-sicher)");
    default: return QStringLiteral("nicht unterstützer Datentyp");
    }
}

// Looks the name up through a record set of its own, so the position of this one does not move. A
// missing source table row gives an empty text. Each call runs a query, which is why
// vGetRecordInfo keeps the names it has already fetched.
QString CDBFieldBinding::clGetSourceTableName()
{
    std::unique_ptr<CDB> pclView = GetInstanceFromId(DBD_SourceTable);
    if (!pclView)
        return QString();
    pclView->Open(dbOpenSnapshot, QStringLiteral("Select * From %1 WHERE ID = %2").arg(pclView->GetDefaultSQL(), QString::number(m_lSourceTableId)),
                  dbReadOnly);
    const QString clStrName = pclView->IsRecord() ? cStrColumnText(pclView->GetFieldValue(QStringLiteral("Name"))) : QString();
    pclView->Close();
    return clStrName;
}

QString CDBFieldBinding::toString()
{
    // Without a current row the members describe no record, so a fixed placeholder is returned in
    // their place.
    if (!IsRecord())
        return QStringLiteral("Feld \"???\" (ungültig)\r\n");
    return QStringLiteral("Feld \"%1\" (ID %2 / Datensicht %3 / Position %4)\r\n")
        .arg(m_clStrName, QString::number(m_lID), QString::number(m_lSourceTableId), QString::number(m_lPosition));
}

// ---- Consistency check

bool CDBFieldBinding::CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate)
{
    // Writes one repair to the current row. The bookmark then puts the set back on the row just
    // changed, so that the walk over the records goes on from there.
    auto vStore = [&](auto fnChange) {
        Edit();
        fnChange();
        Update();
        SetBookmark(GetLastModifiedBookmark());
    };
    // Built once before the walk, so that the rows need not each query the table for a possible
    // duplicate.
    const CSharedValues clNames(m_pDatabase, GetDefaultSQL(), QStringLiteral("Name"), QStringLiteral("SourceTableId"));
    return fCheckEveryRecord(*this, m_lID, pclSkip, [&](bool& fConsistent) {
        EnsureNameIsLegal(pclProtocol, fSimulate, fConsistent, m_clStrName);
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrRemark, "Die Beschreibung");
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrFieldName, "Der FeldName");
        if (clNames.fMayClash(m_lID, m_lSourceTableId, m_clStrName)) {
            // Names have to be unique only within one source table, and the row must not clash
            // with itself: row 7 of source table 3 gives ID <> 7 AND SourceTableId=3. The bytes
            // stay in a named variable because the call below receives only a pointer into them.
            const QByteArray baCondition = QStringLiteral("ID <> %1 AND SourceTableId=%2").arg(QString::number(m_lID), QString::number(m_lSourceTableId)).toUtf8();
            EnsureFieldIsUnique(pclProtocol, fSimulate, fConsistent, m_clStrName, "Name", baCondition.constData(), "Der Name");
        }
        if (!fIsFieldValueType(m_lType)) {
            // The fault counts in a simulated run too; fSimulate only holds back the repair.
            fConsistent = false;
            if (pclProtocol)
                pclProtocol->vAddText(toString() + QStringLiteral("Der FeldDatenTyp ist ungültig. Er wird auf Text gesetzt\r\n\r\n"));
            if (!fSimulate)
                vStore([&] { m_lType = FVT_Text; });
        }
        // Reported and repaired, but no fault of the table.
        if (m_lBlockSize < 1 || m_lBlockSize > s_lDefaultBlockSize) {
            if (pclProtocol)
                pclProtocol->vAddText(toString() + QStringLiteral("Die Blockgrösse ist illegal. Sie wird auf 64KB gesetzt"));
            if (!fSimulate)
                vStore([&] { m_lBlockSize = s_lDefaultBlockSize; });
        }
    });
}

// ---- Record information

void CDBFieldBinding::vAddArrayEntriesForFile(const QString& clStrPath, const QString& clStrKind, const QString& clStrDataViewName,
                                              CRecordListInfo* pclFiles)
{
    // These six lists run in parallel: one index describes one file in all of them, so they have
    // to grow together. A field with two Java files and a library adds three entries that share
    // name and ID.
    pclFiles->aclStrNames << m_clStrName;
    pclFiles->alIds << m_lID;
    pclFiles->aeTableIds << DBD_FieldBinding;
    pclFiles->aclStrPaths << clStrPath;
    pclFiles->aclStrTypes << clStrKind;
    pclFiles->aclStrGroups << clStrDataViewName;
}

void CDBFieldBinding::vGetRecordInfo(CVarDatumArray* pclInfo)
{
    // With no record to describe, the blocks the caller brought are dropped as well.
    if (IsEmpty()) {
        vDeleteInfo(*pclInfo);
        return;
    }
    MoveFirst();
    // A caller that puts RIT_DescriptionInfo first wants only the remark; it gets that of the
    // first row, and no files are searched.
    if (!pclInfo->IsEmpty() && pclInfo->GetAt(0)->lGetLong() == RIT_DescriptionInfo) {
        auto pclUsage = std::make_unique<CRecordUsageInfo>();
        pclUsage->clStrDescription = m_clStrRemark;
        pclAddInfoBlock(*pclInfo, std::move(pclUsage));
        return;
    }
    // Noted before anything is added to the array; the end of the method chooses the label by it.
    const bool fCameEmpty = pclInfo->IsEmpty();
    // The data view's block goes second; a caller that brought it has the
    // field lines appended to it.
    std::unique_ptr<CRecordListInfo> pclOwnFiles;
    CRecordListInfo* pclFiles = nullptr;
    // The stored pointer is untyped and dynamic_cast cannot start from void*, hence the
    // static_cast to the common base first. A block of another kind gives nullptr, and a new list
    // is made below. A list found here still belongs to the caller's array.
    if (pclInfo->GetSize() >= 2)
        pclFiles = dynamic_cast<CRecordListInfo*>(static_cast<CRecordInfoBlock*>(pclInfo->GetAt(1)->pvGetPointer()));
    if (!pclFiles) {
        pclOwnFiles = std::make_unique<CRecordListInfo>();
        pclFiles = pclOwnFiles.get();
    }
    const QString clStrFolder = pcGetKPH()->cStrGetSdbDirectory();
    // Names already fetched, by source table ID: fifty fields of one data view cost a single
    // query.
    CIdNameMap clViewNames;
    int iRows = 0;
    for (; !IsEOF(); MoveNext(), ++iRows) {
        const QString* pclStrView = clViewNames.pclStrLookup(m_lSourceTableId);
        if (!pclStrView) {
            clViewNames.vSetAt(m_lSourceTableId, clGetSourceTableName());
            // Looked up again because the pointer from the first lookup is still null after the
            // insertion.
            pclStrView = clViewNames.pclStrLookup(m_lSourceTableId);
        }
        KESTRUM_CHECK(pclStrView != nullptr);
        const QString clStrView = pclStrView ? *pclStrView : QString();
        pclFiles->aclStrDescriptions << m_clStrRemark;
        for (const QString& clStrFile : clStrAryFieldFiles(clStrFolder, m_lSourceTableId, m_lID))
            vAddArrayEntriesForFile(clStrFolder + u'/' + clStrFile, QStringLiteral("Java"), clStrView, pclFiles);
        // The library is found by the field's position in its data view, whereas the Java files
        // above are found by the field's ID.
        const QString clStrLibrary = clStrJsLibraryPath(clStrFolder, m_lSourceTableId, m_lPosition);
        if (!clStrLibrary.isEmpty())
            vAddArrayEntriesForFile(clStrLibrary, QStringLiteral("J-Script"), clStrView, pclFiles);
    }
    // The loop ends behind the last row; this makes the first row current again, so the members
    // hold a record when the method returns.
    MoveFirst();
    if (iRows == 1 && fCameEmpty) {
        // The number has to go in before the list block is added below, so that the number comes
        // first and the block second.
        pclInfo->iAddLong(RIT_SourceTableList);
        pclFiles->clStrListLabel = QStringLiteral("&Information:");
    } else {
        pclFiles->clStrListLabel =
            iRows == 1 ? QStringLiteral("&Informationen des Feldes:") : QStringLiteral("&Informationen des selektierten Feldes:");
    }
    // Only a list made here is handed over; one the caller brought is already in the array and
    // would otherwise appear twice. The label is set before this because the move gives up
    // ownership.
    if (pclOwnFiles)
        pclAddInfoBlock(*pclInfo, std::move(pclOwnFiles));
}

// ---- Import

void CDBFieldBinding::vModifyImportedRecordsAfterInsert(CQKArchive& clArchive)
{
    vRepairImportedFieldBindingReferences(*this, clArchive);
}
