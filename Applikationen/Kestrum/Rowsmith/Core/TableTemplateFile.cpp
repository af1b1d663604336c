// The ".qtv" layout: header, then one block per field with its values.
#include "Applikationen/Kestrum/Rowsmith/Core/TableTemplateFile.h"

#include "Applikationen/Kestrum/Datenbank/QKArchive/CArchiveStream.h"
#include "Applikationen/Kestrum/Rowsmith/Core/CTableTemplate.h"
#include "Applikationen/Kestrum/Rowsmith/Core/TemplateValueArchive.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/CCodePage.h"

namespace {

// Turns a table template into the bytes of a template file and back. vWrite and vRead go through
// the same sequence, the table's header first and then one block per field, so a change to one
// needs the same change in the other. Values lie column by column: a field's definition is
// followed by that field's values for all records, which TemplateValueArchive reads and writes one
// at a time. On reading, magics and counts are tested as they come up; on writing, the values are
// pulled from a callback and counted against the header.
constexpr std::uint32_t s_dwTableMagic = 0x4B545621;
constexpr std::uint32_t s_dwFieldMagic = 0x4B545646;
// The fewest bytes a field block takes (magic, index, empty name, type, size,
// attributes, position, two BOOLs, collating order, six empty texts) and a value (its tag).
constexpr quint64 s_ulMinFieldBytes = 4 + 4 + 1 + 2 + 4 + 4 + 2 + 4 + 4 + 4 + 6;
// An empty or NULL value consists of its tag alone, so a record can take as little as this in each
// field.
constexpr quint64 s_ulMinValueBytes = 2;

[[noreturn]] void vThrowCorrupt()
{
    THROW_KESTRUM(QStringLiteral("Korruptes Archiv"));
}

// The status precedes the day number. It is set after construction so that the stored status
// counts, and a number above null, which the cast could not map to a status, becomes invalid.
COleDateTime clReadDate(CArchiveStream& clArchive)
{
    const std::uint32_t dwStatus = clArchive.dwReadDword();
    COleDateTime clDate(clArchive.dReadDouble());
    clDate.SetStatus(dwStatus <= COleDateTime::null ? static_cast<COleDateTime::DateTimeStatus>(dwStatus) : COleDateTime::invalid);
    return clDate;
}

// Same order as clReadDate: status, then day number, which is written whatever the status is.
void vWriteDate(CArchiveStream& clArchive, const COleDateTime& clDate)
{
    clArchive.vWriteDword(static_cast<std::uint32_t>(clDate.GetStatus()));
    clArchive.vWriteDouble(clDate.m_dt);
}

// A BOOL takes 32 bits and anything but 0 is true; vWriteBool writes only 1 or 0.
bool fReadBool(CArchiveStream& clArchive)
{
    return clArchive.dwReadDword() != 0;
}

void vWriteBool(CArchiveStream& clArchive, bool f)
{
    clArchive.vWriteDword(f ? 1 : 0);
}

// At or past the end this gives 0; the bare unsigned subtraction would wrap to a huge number and
// let the count checks pass.
quint64 ulRemaining(const CArchiveStream& clArchive, quint64 ulFileSize)
{
    const quint64 ulPosition = clArchive.ulGetPosition();
    return ulPosition < ulFileSize ? ulFileSize - ulPosition : 0;
}

} // namespace

// Fills clTemplate in place, so a throw midway leaves it partly filled: a caller that promises no
// change on failure has to pass a template it can discard. The source table's name is not set
// here.
void TableTemplateFile::vRead(CArchiveStream& clArchive, quint64 ulFileSize, CTableTemplate& clTemplate)
{
    if (clArchive.dwReadDword() != s_dwTableMagic)
        vThrowCorrupt();
    CDaoTableDefInfo& clInfo = clTemplate.m_clInfo;
    clInfo.m_strName = clArchive.clStrReadText();
    clInfo.m_bUpdatable = fReadBool(clArchive);
    // The step through int32 keeps the sign where long is wider: 0xFFFFFFFF becomes -1, not
    // 4294967295.
    clInfo.m_lAttributes = static_cast<std::int32_t>(clArchive.dwReadDword());
    clInfo.m_dateCreated = clReadDate(clArchive);
    clInfo.m_dateLastUpdated = clReadDate(clArchive);
    clInfo.m_strSrcTableName = clArchive.clStrReadText();
    clInfo.m_strConnect = clArchive.clStrReadText();
    clInfo.m_strValidationRule = clArchive.clStrReadText();
    clInfo.m_strValidationText = clArchive.clStrReadText();
    const quint64 ulRecords = clArchive.dwReadDword();
    // For example, 2 fields with 10 records need at least 2 * (39 + 10 * 2) = 118 bytes after this
    // point.
    const quint64 ulFields = clArchive.dwReadDword();
    // Counts are checked against what the file can still hold before anything is kept.
    if (ulFields * (s_ulMinFieldBytes + ulRecords * s_ulMinValueBytes) > ulRemaining(clArchive, ulFileSize))
        vThrowCorrupt();
    clInfo.m_lRecordCount = static_cast<long>(ulRecords);
    // Fields are appended below, so those the template had before must go first.
    clTemplate.m_clFields.clear();
    for (quint64 f = 0; f < ulFields; ++f) {
        // The magic also shows that the previous block ended where it should: a misread length
        // would put other bytes here.
        if (clArchive.dwReadDword() != s_dwFieldMagic)
            vThrowCorrupt();
        CTTemplateField clField;
        // The index is kept as the file gives it and not compared with f; the template's order is
        // the order of the blocks.
        clField.m_iIndex = static_cast<std::int32_t>(clArchive.dwReadDword());
        CDaoFieldInfo& clFieldInfo = clField.m_clInfo;
        clFieldInfo.m_strName = clArchive.clStrReadText();
        clFieldInfo.m_nType = static_cast<short>(clArchive.wReadWord());
        clFieldInfo.m_lSize = static_cast<std::int32_t>(clArchive.dwReadDword());
        clFieldInfo.m_lAttributes = static_cast<std::int32_t>(clArchive.dwReadDword());
        clFieldInfo.m_nOrdinalPosition = static_cast<short>(clArchive.wReadWord());
        clFieldInfo.m_bRequired = fReadBool(clArchive);
        clFieldInfo.m_bAllowZeroLength = fReadBool(clArchive);
        clFieldInfo.m_lCollatingOrder = static_cast<std::int32_t>(clArchive.dwReadDword());
        clFieldInfo.m_strForeignName = clArchive.clStrReadText();
        clFieldInfo.m_strSourceField = clArchive.clStrReadText();
        clFieldInfo.m_strSourceTable = clArchive.clStrReadText();
        clFieldInfo.m_strValidationRule = clArchive.clStrReadText();
        clFieldInfo.m_strValidationText = clArchive.clStrReadText();
        clFieldInfo.m_strDefaultValue = clArchive.clStrReadText();
        // The check in the header assumed the shortest possible fields. Names and texts have used
        // up bytes since, so this column is checked again before reserve takes memory for it.
        if (ulRecords * s_ulMinValueBytes > ulRemaining(clArchive, ulFileSize))
            vThrowCorrupt();
        clField.m_clValues.reserve(static_cast<size_t>(ulRecords));
        for (quint64 r = 0; r < ulRecords; ++r)
            clField.m_clValues.push_back(TemplateValueArchive::clRead(clArchive));
        clTemplate.m_clFields.push_back(std::move(clField));
    }
}

// The record count comes from the caller, not from clInfo, so a template can be written without
// its rows. An error raised at a value comes when earlier bytes are already in the archive; the
// caller has to drop that output.
void TableTemplateFile::vWrite(CArchiveStream& clArchive, const CTableTemplate& clTemplate, long lRecordCount, const FnColumnValues& fnColumn)
{
    const CDaoTableDefInfo& clInfo = clTemplate.m_clInfo;
    clArchive.vWriteDword(s_dwTableMagic);
    clArchive.vWriteText(clInfo.m_strName);
    vWriteBool(clArchive, clInfo.m_bUpdatable);
    clArchive.vWriteDword(static_cast<std::uint32_t>(clInfo.m_lAttributes));
    vWriteDate(clArchive, clInfo.m_dateCreated);
    vWriteDate(clArchive, clInfo.m_dateLastUpdated);
    clArchive.vWriteText(clInfo.m_strSrcTableName);
    clArchive.vWriteText(clInfo.m_strConnect);
    clArchive.vWriteText(clInfo.m_strValidationRule);
    clArchive.vWriteText(clInfo.m_strValidationText);
    // vRead expects exactly this many values in every field block.
    clArchive.vWriteDword(static_cast<std::uint32_t>(lRecordCount));
    clArchive.vWriteDword(static_cast<std::uint32_t>(clTemplate.m_clFields.size()));
    for (size_t f = 0; f < clTemplate.m_clFields.size(); ++f) {
        const CTTemplateField& clField = clTemplate.m_clFields[f];
        const CDaoFieldInfo& clFieldInfo = clField.m_clInfo;
        clArchive.vWriteDword(s_dwFieldMagic);
        clArchive.vWriteDword(static_cast<std::uint32_t>(clField.m_iIndex));
        clArchive.vWriteText(clFieldInfo.m_strName);
        clArchive.vWriteWord(static_cast<std::uint16_t>(clFieldInfo.m_nType));
        clArchive.vWriteDword(static_cast<std::uint32_t>(clFieldInfo.m_lSize));
        clArchive.vWriteDword(static_cast<std::uint32_t>(clFieldInfo.m_lAttributes));
        clArchive.vWriteWord(static_cast<std::uint16_t>(clFieldInfo.m_nOrdinalPosition));
        vWriteBool(clArchive, clFieldInfo.m_bRequired);
        vWriteBool(clArchive, clFieldInfo.m_bAllowZeroLength);
        clArchive.vWriteDword(static_cast<std::uint32_t>(clFieldInfo.m_lCollatingOrder));
        clArchive.vWriteText(clFieldInfo.m_strForeignName);
        clArchive.vWriteText(clFieldInfo.m_strSourceField);
        clArchive.vWriteText(clFieldInfo.m_strSourceTable);
        clArchive.vWriteText(clFieldInfo.m_strValidationRule);
        clArchive.vWriteText(clFieldInfo.m_strValidationText);
        clArchive.vWriteText(clFieldInfo.m_strDefaultValue);
        // Without records the block ends with the definition; fnColumn is not called and may be
        // empty.
        if (lRecordCount <= 0)
            continue;
        // Starts anew for each field and serves twice: as the row number in the message, counted
        // from 1, and for the comparison with the header's count.
        long lWritten = 0;
        // The sink refers to local variables, so fnColumn must deliver its values before it
        // returns and not keep the sink.
        fnColumn(f, [&](const COleVariant& clValue) {
            // The file holds Windows-1252 texts only: a character they lack is
            // refused, never written as '?'.
            if (clValue.vt == VT_BSTR) {
                // Tested before the value is archived, since the conversion to bytes there reports
                // nothing back to this code.
                const QString clStrMissing = CCodePage::cStrFirstWithoutByte(clValue.bstrVal);
                if (!clStrMissing.isEmpty())
                    THROW_KESTRUM(QStringLiteral("Der Wert des Felds \"%1\" in Zeile %2 enthält das Zeichen \"%3\", "
                                                 "das eine Tabellenvorlage (Windows-1252) nicht aufnehmen kann.")
                                      .arg(clFieldInfo.m_strName, QString::number(lWritten + 1), clStrMissing));
            }
            TemplateValueArchive::vWrite(clArchive, clValue);
            ++lWritten;
        });
        // The header promised so many values; rows that came or went meanwhile would break the file.
        if (lWritten != lRecordCount)
            THROW_KESTRUM(QStringLiteral("Die Tabelle hat sich während des Speicherns geändert"));
    }
}
