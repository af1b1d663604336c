// One entry of an FTP folder listing.
#pragma once

#include <QDateTime>
#include <QString>

struct CFtpFileEntry {
    QString clStrName;
    qint64 iSize = 0;
    // The listing gave the size (a folder's, or a fact left out, has none).
    bool fSizeKnown = false;
    // UTC; invalid when the listing gives no time.
    QDateTime clTime;
    bool fDirectory = false;
    // The name begins with ".".
    bool fHidden = false;
};
