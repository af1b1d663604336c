// Where a help topic lives. A topic names a compiled help file and a page in
// it, "<folder>/archiv.chm::/hlp_extern/res_10.htm#NEU"; the installation
// keeps each help file unpacked, as a folder named like the file without its
// extension ("archiv/hlp_extern/res_10.htm"). A help file without a page opens
// its "index.htm". Addresses ("http://…", "file:…") and plain page files are
// taken as they are.
#pragma once

#include <QString>
#include <QUrl>

struct CHelpTopicPlace {
    QUrl clUrl;           // what the help window shows
    QString clStrFolder;  // the unpacked help file (empty for an address or a plain page)
    bool fFound = false;  // the page exists (an address always counts as found)
};

CHelpTopicPlace clLocateHelpTopic(const QString& clStrTopic);
