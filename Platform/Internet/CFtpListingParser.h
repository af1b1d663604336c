// Reads the listing of an FTP folder: MLSD lines ("facts; name"), or LIST
// lines in the Unix form ("-rw-r--r-- 1 owner group 1234 Jan 02 10:30 name")
// and the DOS form ("01-02-26  10:30AM  <DIR>  name"). The entries "." and
// ".." and lines of no known form are skipped. A listing cut at its limit
// loses its last, incomplete line.
#pragma once

#include "Platform/Internet/CFtpFileEntry.h"

#include <QByteArray>
#include <QDate>
#include <QList>

class CFtpNameCodec;

namespace CFtpListingParser {

// fMlsd: the listing answers MLSD; fCut: it was cut at its limit.
// dtToday (UTC) gives the year of Unix lines that show a time instead of one.
QList<CFtpFileEntry> clParse(const QByteArray& baListing, bool fMlsd, bool fCut, const CFtpNameCodec& clCodec,
                             const QDate& dtToday);

} // namespace CFtpListingParser
