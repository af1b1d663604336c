// Column values in an object archive: a WORD variant type, then a payload by
// type. The types that travel are null, long, date, text and boolean, the
// values the record sets give for the five archived column types.
#pragma once

#include "Platform/Dao/COleVariant.h"

#include <cstdint>
#include <functional>

class CArchiveStream;

// The longest text value an archive carries: 16 MiB of Windows-1252 bytes,
// far more than any description, script or cache, and little enough to hold
// in memory while it is stored.
constexpr std::uint32_t s_dwMaxArchiveTextBytes = 16u << 20;

// Raises a CKestrumException for a value of any other type, and for a text
// longer than archives carry.
void vWriteValue(CArchiveStream& clArchive, const COleVariant& clValue);
// Raises a CKestrumException for a type that archives do not hold. A text
// value longer than the given bytes is refused by its length alone, before
// any of it is read: fnTooLong raises with the reader's words, else the
// archive is reported damaged.
using FnTextTooLong = std::function<void(std::uint32_t dwBytes)>;
COleVariant clReadValue(CArchiveStream& clArchive, std::uint32_t dwMaxTextBytes = s_dwMaxArchiveTextBytes,
                        const FnTextTooLong& fnTooLong = {});
