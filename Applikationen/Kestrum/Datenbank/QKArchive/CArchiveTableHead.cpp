// Table block heads: WORD id, WORD column count, the descriptors (Text name,
// WORD type), DWORD record count and DWORD files flag.
#include "Applikationen/Kestrum/Datenbank/QKArchive/CArchiveTableHead.h"

#include "Applikationen/Kestrum/Datenbank/QKArchive/CArchiveStream.h"
#include "Exception/CKestrumException.h"

// The values are compared as plain DAO type numbers, so a column of another type, such as 3 or 7,
// yields false.
bool CArchiveTableHead::fIsArchivedType(int iDaoType)
{
    // dbBoolean, dbLong, dbDate, dbText, dbMemo
    return iDaoType == 1 || iDaoType == 4 || iDaoType == 8 || iDaoType == 10 || iDaoType == 12;
}

// The order of the writes is the format itself and must match clRead step by step. Columns ID
// (type 4) and Name (type 10) give 2 + 2 + 5 + 7 + 4 + 4 = 24 bytes, since a short name takes one
// length byte.
void CArchiveTableHead::vWrite(CArchiveStream& clArchive) const
{
    clArchive.vWriteWord(wTableId);
    // The count is stored in 16 bits, so the list may hold at most 65535 columns.
    clArchive.vWriteWord(static_cast<std::uint16_t>(aclColumns.size()));
    for (const CArchiveColumn& clColumn : aclColumns) {
        clArchive.vWriteText(clColumn.clStrName);
        clArchive.vWriteWord(clColumn.wDaoType);
    }
    clArchive.vWriteDword(dwRecordCount);
    clArchive.vWriteDword(fFiles ? 1 : 0);
}

// The id comes in as a parameter because CQKArchive::wReadNextTableId has to consume it first to
// tell a block from the end mark. Types are taken as stored, without asking fIsArchivedType.
CArchiveTableHead CArchiveTableHead::clRead(CArchiveStream& clArchive, std::uint16_t wTableId)
{
    CArchiveTableHead clHead;
    clHead.wTableId = wTableId;
    const std::uint16_t wColumns = clArchive.wReadWord();
    for (std::uint16_t w = 0; w < wColumns; ++w) {
        CArchiveColumn clColumn;
        clColumn.clStrName = clArchive.clStrReadText(CArchiveStream::s_dwMaxNameBytes);
        clColumn.wDaoType = clArchive.wReadWord();
        clHead.aclColumns.append(clColumn);
    }
    clHead.dwRecordCount = clArchive.dwReadDword();
    clHead.fFiles = clArchive.dwReadDword() != 0;
    return clHead;
}

// The first match wins when several columns bear the name.
int CArchiveTableHead::iGetKeyColumn() const
{
    for (int i = 0; i < aclColumns.size(); ++i) {
        if (aclColumns[i].clStrName.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            return i;
    }
    THROW_KESTRUM(QStringLiteral("Feld \"ID\" nicht gefunden"));
}
