// The page a folder without default document is answered with when its port
// allows listings: a heading, the entries in a preformatted table with size
// and date columns, optional 16-pixel icons and the link to the parent folder.
// The publication manager's state files ("@UPLOADINFO_…") never appear.
#pragma once

#include <QByteArray>
#include <QString>

struct CPortRecord;

namespace CFolderListing {

enum class Icon { Blank, File, Folder, Prev };

// The content type of a listing: HTML in the code page it is built in.
inline constexpr char s_szContentType[] = "text/html; charset=windows-1252";
// The listing of the folder for the request path, as Windows-1252 bytes.
QByteArray clBuildListing(const CPortRecord& clRecord, const QString& clStrRequestPath,
                          const QString& clStrFolder);
// The image tag of an icon, or empty when the record wants no icons.
QString cStrIconText(const CPortRecord& clRecord, Icon eIcon);
// The size column of a file: "%9d  b" up to 1023 bytes, "%9d KB" above, "&gt ; 4GB" from 4 GB.
QString cStrSizeColumn(qint64 iSize);

} // namespace CFolderListing
