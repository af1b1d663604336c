// Field values in a table template file: the framework's archived variant, a
// 16-bit type tag and the value in its platform form, little-endian:
//   VT_EMPTY 0, VT_NULL 1   nothing
//   VT_I2 2                 16 bits          VT_I4 3     32 bits
//   VT_R4 4                 4-byte float     VT_R8 5     8-byte double
//   VT_CY 6                 64 bits, the amount times 10,000
//   VT_DATE 7               8-byte double, days since 30 December 1899
//   VT_BSTR 8               32-bit byte count, then Windows-1252 bytes
//   VT_BOOL 11              16 bits, 0xFFFF true, 0 false
//   VT_UI1 17               one byte
//   VT_ARRAY|VT_UI1 0x2011  32-bit byte count, then the bytes (binary fields;
//                           the framework itself writes no bytes for arrays)
#pragma once

#include "Platform/Dao/COleVariant.h"

class CArchiveStream;

namespace TemplateValueArchive {

// Raises a CKestrumException for a type no field holds.
void vWrite(CArchiveStream& clArchive, const COleVariant& clValue);
// Raises "Korruptes Archiv" for an unknown tag; the end of the stream raises
// the file's end-of-file error.
COleVariant clRead(CArchiveStream& clArchive);

} // namespace TemplateValueArchive
