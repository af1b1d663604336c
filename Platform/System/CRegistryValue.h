// One typed registry value (text, 32-bit number or bytes) and the bytes a
// query hands out for it, whatever type the caller expects.
#pragma once

#include "Platform/System/RegistryTypes.h"

#include <QByteArray>
#include <QString>

class CRegistryValue {
public:
    CRegistryValue() = default;
    static CRegistryValue clString(const QString& clStrText);
    static CRegistryValue clDWord(std::uint32_t dwNumber);
    static CRegistryValue clBinary(const QByteArray& baBytes);

    std::uint32_t ulGetType() const { return m_ulType; }
    const QString& cStrGetText() const { return m_clStrText; }
    std::uint32_t dwGetNumber() const { return m_dwNumber; }
    const QByteArray& baGetBytes() const { return m_baBytes; }

    // The value's bytes: text in Windows-1252 with its terminating zero, a
    // number as four bytes with the lowest first, bytes as they are.
    QByteArray baGetImage() const;

    bool operator==(const CRegistryValue& other) const = default;

private:
    std::uint32_t m_ulType = REG_NONE;
    QString m_clStrText;
    std::uint32_t m_dwNumber = 0;
    QByteArray m_baBytes;
};
