/*
 * Supplies both files of a copy between local folders. A destination is left to the base class; a
 * source is looked up without case and, for the two orders that read from gzip, replaced by its
 * packed neighbour. The path actually chosen is written back into the name, which the base class
 * then uses for messages and for its folder cache.
 */
#include "Controls/Shuttler/CFileToShuttler.h"

#include "BasicTools/CGZipFile.h"
#include "Platform/System/CFile.h"

#include <QFileInfo>

std::unique_ptr<CFile> CFileToShuttler::pcFGetNewFile(QString& clStrName, unsigned uFlags, bool fSource)
{
    if (!fSource)
        return pclNewLocalDestination(clStrName, false);
    QString clStrLocal = cStrLocalFile(clStrName);
    if (eGetCopyOrder() != CO_FromGz && eGetCopyOrder() != CO_FromGzDelete) {
        clStrName = clStrLocal;
        return std::make_unique<CFile>(clStrLocal, uFlags);
    }
    if (!fIsComprFile(clStrLocal)) {
        const QString clStrGz = cStrLocalFile(clStrLocal + QStringLiteral(".gz"));
        // isFile keeps a folder of that name from being taken. For "x.so" the packed "x.so.gz"
        // wins even when "x.so" exists as well.
        if (QFileInfo(clStrGz).isFile())
            clStrLocal = clStrGz;
    }
    clStrName = clStrLocal;
    // Data that is not compressed passes the gzip reader unchanged.
    return std::make_unique<CGZipFile>(clStrLocal, uFlags);
}
