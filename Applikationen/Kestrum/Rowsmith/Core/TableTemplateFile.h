// Table template files (".qtv"), byte for byte as the framework's archive
// writes them, little-endian, nothing padded:
//   header  DWORD 0x4B545621 ("!VTK"), table name, BOOL updatable, DWORD
//           attributes, creation date, last-update date, source table name,
//           connect text, validation rule, validation text, DWORD record
//           count (0 when saved without data), DWORD field count;
//   fields  per field: DWORD 0x4B545646 ("FVTK"), DWORD index, name, WORD
//           type, DWORD size, DWORD attributes, WORD ordinal position, BOOL
//           required, BOOL allow zero length, DWORD collating order, foreign
//           name, source field, source table, validation rule, validation
//           text, default value; then that field's values, one per record
//           (TemplateValueArchive.h).
// Texts are the framework's archived strings (a length prefix of 1, 3 or 7
// bytes, then Windows-1252 bytes), BOOL 32 bits, a date a 32-bit status and
// the 8-byte day number.
#pragma once

#include <QString>

#include <functional>

class CArchiveStream;
class CTableTemplate;
class COleVariant;

class TableTemplateFile {
public:
    // Reads the whole file into the template; "Korruptes Archiv" for a wrong
    // magic, a count that claims more than the remaining bytes can hold, or an
    // unknown value tag. The end of the stream raises the file's end-of-file error.
    static void vRead(CArchiveStream& clArchive, quint64 ulFileSize, CTableTemplate& clTemplate);

    // The values of field i (in template order), one per record, passed to the sink.
    using FnColumnValues = std::function<void(size_t iField, const std::function<void(const COleVariant&)>& fnSink)>;
    // lRecordCount values of each field come from fnColumn (none when 0).
    static void vWrite(CArchiveStream& clArchive, const CTableTemplate& clTemplate, long lRecordCount, const FnColumnValues& fnColumn);
};
