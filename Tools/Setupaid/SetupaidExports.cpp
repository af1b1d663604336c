#include "Tools/Setupaid/SetupaidExports.h"

#include "Tools/Setupaid/CSetupaidImport.h"

#include <cstring>

namespace {

// The name into the caller's buffer of 260 bytes: cut to 259, whole UTF-8
// characters only, and terminated.
void vCopyName(const QString& clStrName, char* pszBuffer)
{
    if (!pszBuffer)
        return;
    constexpr qsizetype s_iMaxBytes = 259;
    QByteArray baName = clStrName.toUtf8();
    if (baName.size() > s_iMaxBytes) {
        qsizetype iCut = s_iMaxBytes;
        // Not inside a character: continuation bytes are 10xxxxxx.
        while (iCut > 0 && (static_cast<unsigned char>(baName.at(iCut)) & 0xC0) == 0x80)
            --iCut;
        baName.truncate(iCut);
    }
    std::memcpy(pszBuffer, baName.constData(), size_t(baName.size()));
    pszBuffer[baName.size()] = '\0';
}

QString clStrFromUtf8(const char* psz)
{
    return psz ? QString::fromUtf8(psz) : QString();
}

} // namespace

int iGetImportFileCount(const char* pszFolder, const char* pszInstallPath, char* pszFirstName)
{
    QString clStrFirstName;
    const int iCount = CSetupaidImport::instance().iGetImportFileCount(clStrFromUtf8(pszFolder), clStrFromUtf8(pszInstallPath),
                                                                       clStrFirstName);
    if (iCount > 0)
        vCopyName(clStrFirstName, pszFirstName);
    return iCount;
}

void vImportNextFile(char* pszNextName)
{
    // After the last file the buffer is left as it is.
    const QString clStrNext = CSetupaidImport::instance().cStrImportNextFile();
    if (!clStrNext.isEmpty())
        vCopyName(clStrNext, pszNextName);
}

int fFreezeDB(const char* pszDatabaseFolder, const char* pszResourceFolder)
{
    return CSetupaidImport::instance().fFreezeDB(clStrFromUtf8(pszDatabaseFolder), clStrFromUtf8(pszResourceFolder)) ? 1 : 0;
}
