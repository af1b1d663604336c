/*
 * Keeps the stored extensions in index order and derives the file suffix from the index: 1 gives
 * "OCX" as stored but "so" on disk.
 */
#include "BasicTools/CModuleExtensionList.h"

CModuleExtensionList::CModuleExtensionList()
    : m_aclStrModuleExtensions({QStringLiteral("DLL"), QStringLiteral("OCX"), QStringLiteral("VBX"), QStringLiteral("HTM")})
{
}

QString CModuleExtensionList::cStrGetModuleExtension(int iIndex) const
{
    return m_aclStrModuleExtensions.value(iIndex);
}

QString CModuleExtensionList::cStrGetModuleFileSuffix(int iIndex) const
{
    if (iIndex == EXT_HTM)
        return cStrGetModuleExtension(iIndex);
    return iIndex >= EXT_DLL && iIndex < EXT_HTM ? QStringLiteral("so") : QString();
}
