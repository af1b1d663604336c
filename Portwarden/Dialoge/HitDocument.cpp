// Hit-list rows from requests.
#include "Portwarden/Dialoge/HitDocument.h"

#include "Portwarden/WebServer/CRequestInfo.h"

HitDocument HitDocument::clFromRequest(const CRequestInfo& clRequest)
{
    HitDocument clHit;
    clHit.iProgramKind = clRequest.m_iProgramKind;
    clHit.clTime = clRequest.m_clTime;
    clHit.iStatus = clRequest.m_iStatus;
    clHit.clStrReferer = QString::fromLatin1(clRequest.clGetHeader("referer"));
    clHit.clStrUrl = clRequest.m_clStrRequestPath;
    qsizetype iSeparator = clRequest.m_clStrFilePath.lastIndexOf('\\');
    if (iSeparator < 0)
        iSeparator = clRequest.m_clStrFilePath.lastIndexOf('/');
    if (iSeparator >= 0) {
        clHit.clStrFolder = clRequest.m_clStrFilePath.left(iSeparator + 1);
        clHit.clStrName = clRequest.m_clStrFilePath.mid(iSeparator + 1);
    }
    clHit.fIsFolder = clRequest.m_fIsFolder
                      && (clRequest.m_iStatus == 200 || (clRequest.m_iStatus == 0 && clRequest.m_iProgramKind != 0));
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
