// Hand-built archive bytes and the text of an exception chain, shared by
// the tests of archives.
#include "ArchiveBytes.h"

#include "BasicTools/CGZipFile.h"
#include "Exception/CPellmoorException.h"

QString cStrChainText(const CException& e)
{
    if (fIsFamilyException(&e))
        return static_cast<const CPellmoorException&>(e).cStrGetFullText();
    return e.cStrGetErrorMessage();
}

QByteArray baPlainArchive(const QString& clStrPath)
{
    CGZipFile clFile(clStrPath, CFile::modeRead);
    QByteArray baPlain;
    char acBuffer[4096];
    while (const unsigned uRead = clFile.Read(acBuffer, sizeof acBuffer))
        baPlain.append(acBuffer, uRead);
    return baPlain;
}
