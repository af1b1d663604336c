// One row of the hit list: a file or folder with how often and how lately it
// was asked for, by whom and with which status.
#pragma once

#include <QDateTime>
#include <QString>

class CRequestInfo;

struct HitDocument {
    QString clStrName;
    QString clStrFolder;      // up to and including the last separator
    QString clStrReferer;
    QString clStrUrl;
    QDateTime clTime;
    bool fIsFolder = false;
    int iProgramKind = 0;
    int iHits = 1;
    int iStatus = 0;

    static HitDocument clFromRequest(const CRequestInfo& clRequest);
    // Everything of the request but the name, the folder and the hit count.
    void vTakeRequest(const CRequestInfo& clRequest);
    // The list image: 5 for 1xx/2xx, 4 for 3xx, 3 for 4xx/5xx when the status
    // is set and not 200; otherwise 2 for a program, 1 for a folder, 0 for a file.
    int iImage() const;
};
