// Object archives of records: the export of a record list, and table blocks:
// a record set writes all its records, one value per column in column order,
// each followed by its file block when the class has files; reading appends
// the block's records to the table with fresh ids and keeps the ids they had
// in the archive.
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/ParameterTextResources.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/CFileCollection.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/ArchiveValue.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CArchiveTableHead.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CImportIdMap.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CQKArchive.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CApplikationProgressGuard.h"
#include "BasicTools/CGZipFile.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/DaoInfo.h"
#include "Platform/System/CCodePage.h"

#include <algorithm>
#include <optional>

namespace {

// A loaded column that is not stored: the key, or a name the table lacks.
constexpr int s_iKeyColumn = -2;
constexpr int s_iDroppedColumn = -1;

struct CLoadedColumn {
    int iTarget = s_iKeyColumn;
    // What a NULL of the archive becomes; none: the column is left alone.
    std::optional<COleVariant> clNullValue;
    // A text column that refuses the empty text: an empty value keeps the
    // column's default, as a NULL does (action labels travel with an empty
    // cache into a table whose cache may not be empty).
    bool fRefusesEmptyText = false;
    // The longest text the column takes (one Windows-1252 byte a character);
    // a longer one is refused before it is read.
    std::uint32_t dwMaxTextBytes = s_dwMaxArchiveTextBytes;
};

[[noreturn]] void vThrowArchiveTextTooLong(const QString& clStrTable, const QString& clStrColumn, const CLoadedColumn& clTarget,
                                    std::uint32_t dwBytes)
{
    const QString clStrBytes = QString::number(dwBytes);
    const QString clStrMax = QString::number(clTarget.dwMaxTextBytes);
    if (clTarget.dwMaxTextBytes < s_dwMaxArchiveTextBytes)
        THROW_KESTRUM(QStringLiteral("Das Archiv ist beschädigt, oder ein Wert ist zu lang: Die Spalte \"%1\" der Tabelle %2 fasst "
                                     "höchstens %3 Zeichen, der Wert im Archiv hat %4.")
                          .arg(clStrColumn, clStrTable, clStrMax, clStrBytes));
    THROW_KESTRUM(QStringLiteral("Das Archiv ist beschädigt, oder ein Wert ist zu lang: Der Wert der Spalte \"%1\" der Tabelle %2 hat "
                                 "%3 Bytes, ein Archiv trägt höchstens %4 Bytes je Wert.")
                      .arg(clStrColumn, clStrTable, clStrBytes, clStrMax));
}

// A record's id in the archive: a whole number of the ids' range; a value
// that is none (not a number, or beyond the range) marks a damaged archive.
long lArchiveIdOf(double dValue, const QString& clStrTable)
{
    if (!(dValue >= -2147483648.0 && dValue <= 2147483647.0))
        THROW_KESTRUM(QStringLiteral("Das Archiv ist beschädigt: Ein Datensatz der Tabelle %1 hat die ungültige ID %2.")
                          .arg(clStrTable, QString::number(dValue)));
    return static_cast<long>(dValue);
}

} // namespace

CDB::~CDB() = default;

std::unique_ptr<CFileCollection> CDB::pcFCGetFileCollection() { return nullptr; }

CFileCollection* CDB::pcGetImportedFiles(long lNewId) const
{
    const auto it = m_clImportedFiles.find(lNewId);
    return it == m_clImportedFiles.end() ? nullptr : it->second.get();
}

void CDB::vExport(const QString& clStrPath, CMixedRecordList* pclList)
{
    CApplikationProgressGuard clBusy(this);
    clBusy.vEnter();
    try {
        CMixedRecordList clOwnList;
        if (!pclList) {
            clOwnList.vAddDBObjectsAndDependents(this, RELATION_EXPORT, true);
            pclList = &clOwnList;
        }
        // A picture a parameter's text links goes with the pages that show it.
        vAddResourcesLinkedByParameterTexts(*pclList, this);
        // The file replaces an old one only when it is closed complete.
        CGZipFile clFile(clStrPath, CFile::modeCreate | CFile::modeWrite);
        CQKArchive clArchive(&clFile, false);
        for (int iTableId = CQKArchive::s_wFirstTableId; iTableId <= CQKArchive::s_wLastTableId; ++iTableId) {
            std::unique_ptr<CDB> pclRecords = pclList->pcDBObjects(static_cast<En_DbDataType>(iTableId), this, dbReadOnly);
            if (!pclRecords)
                continue;
            pclRecords->vDumpRecords(clArchive);
            CloseAndDeleteDBObject(pclRecords);
        }
        clArchive.vWriteEndMark();
        clArchive.clGetArchive().Close();
        clFile.Close();
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Exportieren von Daten"), e);
    } catch (const std::exception& e) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Exportieren von Daten"), CStdException(e));
    }
}

void CDB::vDumpRecords(CQKArchive& clArchive)
{
    CArchiveTableHead clHead;
    clHead.wTableId = static_cast<std::uint16_t>(m_eTableId);
    // Action labels never carry their generated cache: the importing project
    // builds it anew.
    int iCacheColumn = -1;
    int iValidCacheColumn = -1;
    for (int i = 0; i < GetFieldCount(); ++i) {
        CDaoFieldInfo clInfo;
        GetFieldInfo(i, clInfo, AFX_DAO_PRIMARY_INFO);
        if (m_eTableId == DBD_Variable && clInfo.m_strName == QLatin1String("Cache"))
            iCacheColumn = i;
        if (m_eTableId == DBD_Variable && clInfo.m_strName == QLatin1String("ValidCache"))
            iValidCacheColumn = i;
        if (!CArchiveTableHead::fIsArchivedType(clInfo.m_nType))
            THROW_KESTRUM(QStringLiteral("CDB::Export(CQKArchive& cA) :\r\n%1.%2 beinhaltet Daten eines nicht unterstützten Typs")
                              .arg(GetDefaultSQL(), clInfo.m_strName));
        clHead.aclColumns.append({clInfo.m_strName, static_cast<std::uint16_t>(clInfo.m_nType)});
    }
    if (!IsEmpty()) {
        MoveLast();
        MoveFirst();
        clHead.dwRecordCount = static_cast<std::uint32_t>(GetRecordCount());
    }
    clHead.fFiles = fHasFiles() != 0;

    CArchiveStream& clStream = clArchive.clGetArchive();
    clHead.vWrite(clStream);
    for (; IsRecord(); MoveNext()) {
        for (int i = 0; i < clHead.aclColumns.size(); ++i) {
            COleVariant clValue = GetFieldValue(i);
            if (i == iCacheColumn)
                clValue = COleVariant(QString());
            else if (i == iValidCacheColumn && !clValue.IsNull())
                clValue = COleVariant(0L, VT_BOOL);
            // An archive holds Windows-1252 texts only: a character they lack
            // is refused, never exported as '?'.
            if (clValue.vt == VT_BSTR) {
                const QString clStrMissing = CCodePage::cStrFirstWithoutByte(clValue.bstrVal);
                if (!clStrMissing.isEmpty())
                    THROW_KESTRUM(QStringLiteral("Der Datensatz %1 der Tabelle %2 enthält im Feld \"%3\" das Zeichen \"%4\", "
                                                 "das ein Archiv (Windows-1252) nicht aufnehmen kann.")
                                      .arg(QString::number(GetID()), GetDefaultSQL(), clHead.aclColumns.at(i).clStrName, clStrMissing));
            }
            vWriteValue(clStream, clValue);
        }
        if (clHead.fFiles) {
            // A record without files still has its block: the magic and no base folder.
            std::unique_ptr<CFileCollection> pclFiles = pcFCGetFileCollection();
            if (!pclFiles)
                pclFiles = std::make_unique<CFileCollection>();
            pclFiles->vWriteToArchive(clStream);
        }
    }
}

void CDB::vLoadRecords(CQKArchive& clArchive)
{
    m_pclImportIdMap = std::make_unique<CImportIdMap>();
    m_clImportedFiles.clear();
    const bool fKeepFiles = fHasFiles() != 0;
    if (IsOpen())
        Close();
    Open(dbOpenDynaset, GetDefaultSQL());

    CArchiveStream& clStream = clArchive.clGetArchive();
    const CArchiveTableHead clHead = CArchiveTableHead::clRead(clStream, static_cast<std::uint16_t>(m_eTableId));
    clHead.iGetKeyColumn();
    QList<CLoadedColumn> aclTargets;
    for (const CArchiveColumn& clColumn : clHead.aclColumns) {
        CLoadedColumn clTarget;
        if (clColumn.clStrName.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0) {
            clTarget.iTarget = iGetFieldIndexFromName(clColumn.clStrName);
            if (clTarget.iTarget < 0)
                clTarget.iTarget = s_iDroppedColumn;
        }
        if (clTarget.iTarget >= 0) {
            CDaoFieldInfo clInfo;
            GetFieldInfo(clTarget.iTarget, clInfo, AFX_DAO_SECONDARY_INFO);
            // The database turns the 0 into false, 0 or 30 December 1899. A
            // text column that refuses the empty text keeps its default
            // instead, so that one empty value does not fail the whole import.
            if (clInfo.m_nType == dbText && clInfo.m_lSize > 0)
                clTarget.dwMaxTextBytes = std::min(static_cast<std::uint32_t>(clInfo.m_lSize), s_dwMaxArchiveTextBytes);
            if (clInfo.m_nType != dbText && clInfo.m_nType != dbMemo)
                clTarget.clNullValue = COleVariant(0L);
            else if (clInfo.m_bAllowZeroLength)
                clTarget.clNullValue = COleVariant(QString());
            else
                clTarget.fRefusesEmptyText = true;
        }
        aclTargets.append(clTarget);
    }

    const CKestrumPathHandler* pclPaths = pclImportPaths();
    // Until the first record arrives, no id of the table counts as imported.
    m_lFirstImportedId = 2147483647L;
    for (std::uint32_t dwRecord = 0; dwRecord < clHead.dwRecordCount; ++dwRecord) {
        AddNew();
        long lArchiveId = 0;
        for (qsizetype iColumn = 0; iColumn < aclTargets.size(); ++iColumn) {
            const CLoadedColumn& clTarget = aclTargets[iColumn];
            const COleVariant clValue = clReadValue(clStream, clTarget.dwMaxTextBytes, [&](std::uint32_t dwBytes) {
                vThrowArchiveTextTooLong(GetDefaultSQL(), clHead.aclColumns[iColumn].clStrName, clTarget, dwBytes);
            });
            if (clTarget.iTarget == s_iKeyColumn) {
                lArchiveId = clValue.IsNull() ? 0 : lArchiveIdOf(clValue.dGetDouble(), GetDefaultSQL());
                continue;
            }
            if (clTarget.iTarget == s_iDroppedColumn || (clValue.IsNull() && !clTarget.clNullValue))
                continue;
            if (clTarget.fRefusesEmptyText && clValue.vt == VT_BSTR && clValue.cStrGetText().isEmpty())
                continue;
            try {
                SetFieldValue(clTarget.iTarget, clValue.IsNull() ? *clTarget.clNullValue : clValue);
            } catch (const CException& e) {
                THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Setzen eines importierten Feldwertes in der Datenbank"), e);
            }
        }
        // Only the values set above are written, not the bound members.
        SetFieldDirty(nullptr, false);
        Update();
        SetBookmark(GetLastModifiedBookmark());
        const long lNewId = GetID();
        m_pclImportIdMap->vAddImportId(lNewId, lArchiveId);
        if (dwRecord == 0)
            m_lFirstImportedId = lNewId;
        if (clHead.fFiles) {
            std::unique_ptr<CFileCollection> pclFiles = CFileCollection::pcReadFromArchive(clStream, pclPaths);
            if (fKeepFiles)
                m_clImportedFiles[lNewId] = std::move(pclFiles);
        }
    }
}
