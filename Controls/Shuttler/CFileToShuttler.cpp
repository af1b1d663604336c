#include "Controls/Shuttler/CFileToShuttler.h"

#include "BasicTools/CPathTools.h"
#include "Platform/System/CFile.h"

#include <QDir>

std::unique_ptr<CFile> CFileToShuttler::pcFGetNewFile(QString& clStrName, unsigned uFlags, bool fSource)
{
    QString clStrLocal = QDir::cleanPath(CPathTools::cStrWithSlashes(clStrName));
    if (fSource) {
        CPathTools::fFindPathIgnoringCase(clStrLocal);
    } else {
        // A new file keeps its name; its folder may differ in case.
        QString clStrFolder = CPathTools::cStrGetFolder(clStrLocal);
        if (!clStrFolder.isEmpty() && CPathTools::fFindPathIgnoringCase(clStrFolder))
            clStrLocal = CPathTools::cStrAppendPath(clStrFolder, CPathTools::cStrGetFileName(clStrLocal));
    }
    clStrName = clStrLocal;
    return std::make_unique<CFile>(clStrLocal, uFlags);
}
