// Column values in an object archive: a WORD variant type, then a payload by
// type. The types that travel are null, long, date, text and boolean, the
// values the record sets give for the five archived column types.
#pragma once

#include "Platform/Dao/COleVariant.h"

class CArchiveStream;

// Raises a CKestrumException for a value of any other type.
void vWriteValue(CArchiveStream& clArchive, const COleVariant& clValue);
// Raises a CKestrumException for a type that archives do not hold.
COleVariant clReadValue(CArchiveStream& clArchive);
