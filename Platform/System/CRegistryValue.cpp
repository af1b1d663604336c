// One typed registry value and its byte image.
#include "Platform/System/CRegistryValue.h"

#include "Platform/System/CCodePage.h"

// Like the other two makers, it fills only the member of its type. The rest keep their defaults,
// so comparing all members compares just type and content.
CRegistryValue CRegistryValue::clString(const QString& clStrText)
{
    CRegistryValue clValue;
    clValue.m_ulType = REG_SZ;
    clValue.m_clStrText = clStrText;
    return clValue;
}

CRegistryValue CRegistryValue::clDWord(std::uint32_t dwNumber)
{
    CRegistryValue clValue;
    clValue.m_ulType = REG_DWORD;
    clValue.m_dwNumber = dwNumber;
    return clValue;
}

CRegistryValue CRegistryValue::clBinary(const QByteArray& baBytes)
{
    CRegistryValue clValue;
    clValue.m_ulType = REG_BINARY;
    clValue.m_baBytes = baBytes;
    return clValue;
}

QByteArray CRegistryValue::baGetImage() const
{
    switch (m_ulType) {
    case REG_SZ: {
        QByteArray baImage = CCodePage::baToAnsi(m_clStrText);
        baImage.append('\0');
        return baImage;
    }
    case REG_DWORD: {
        // Shifts the number out byte by byte, independent of the machine's byte order: 0x00000102
        // gives 02 01 00 00.
        QByteArray baImage(4, '\0');
        for (int i = 0; i < 4; ++i)
            baImage[i] = static_cast<char>((m_dwNumber >> (8 * i)) & 0xFF);
        return baImage;
    }
    default:
        return m_baBytes;
    }
}
