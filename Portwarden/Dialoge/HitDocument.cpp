// Hit-list rows from requests.
#include "Portwarden/Dialoge/HitDocument.h"

#include "Portwarden/WebServer/CRequestInfo.h"

// Fills hit-list rows from requests. A new row splits the file path into folder and name and takes
// the rest through vTakeRequest, which can also refresh an existing row.
void HitDocument::vTakeRequest(const CRequestInfo& clRequest)
{
    iProgramKind = clRequest.m_iProgramKind;
    clTime = clRequest.m_clTime;
    iStatus = clRequest.m_iStatus;
    clStrReferer = QString::fromLatin1(clRequest.clGetHeader("referer"));
    clStrUrl = clRequest.m_clStrRequestPath;
    // A folder request that ended with 404 is not marked as a folder, so it sorts among the files.
    fIsFolder = clRequest.m_fIsFolder
                && (clRequest.m_iStatus == 200 || (clRequest.m_iStatus == 0 && clRequest.m_iProgramKind != 0));
}

HitDocument HitDocument::clFromRequest(const CRequestInfo& clRequest)
{
    HitDocument clHit;
    clHit.vTakeRequest(clRequest);
    // A slash counts only when the path has no backslash. "C:\Web\a.htm" gives "C:\Web\" and
    // "a.htm"; without any separator both stay empty.
    qsizetype iSeparator = clRequest.m_clStrFilePath.lastIndexOf('\\');
    if (iSeparator < 0)
        iSeparator = clRequest.m_clStrFilePath.lastIndexOf('/');
    if (iSeparator >= 0) {
        clHit.clStrFolder = clRequest.m_clStrFilePath.left(iSeparator + 1);
        clHit.clStrName = clRequest.m_clStrFilePath.mid(iSeparator + 1);
    }
    return clHit;
}

int HitDocument::iImage() const
{
    if (iStatus != 0 && iStatus != 200) {
        if (iStatus < 300)
            return 5;
        if (iStatus < 400)
            return 4;
        return 3;
    }
    if (iProgramKind != 0)
        return 2;
    return fIsFolder ? 1 : 0;
}
