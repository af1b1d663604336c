// The version information of one of the system's files: the string values of
// its one translation block and the fixed version numbers, read from the
// version note the build writes into every library and program.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <utility>

// The fixed version information in the 52-byte layout callers copy around.
struct SFixedFileInfo {
    static constexpr std::uint32_t s_ulSignature = 0xFEEF04BD;
    static constexpr std::uint32_t s_ulStrucVersion = 0x00010000;
    static constexpr std::uint32_t s_ulFileTypeApp = 1;
    static constexpr std::uint32_t s_ulFileTypeDll = 2;

    std::uint32_t dwSignature;
    std::uint32_t dwStrucVersion;
    std::uint32_t dwFileVersionMS;    // major << 16 | minor
    std::uint32_t dwFileVersionLS;    // build << 16 | revision
    std::uint32_t dwProductVersionMS;
    std::uint32_t dwProductVersionLS;
    std::uint32_t dwFileFlagsMask;
    std::uint32_t dwFileFlags;
    std::uint32_t dwFileOS;
    std::uint32_t dwFileType;
    std::uint32_t dwFileSubtype;
    std::uint32_t dwFileDateMS;
    std::uint32_t dwFileDateLS;
};
static_assert(sizeof(SFixedFileInfo) == 52);

class CFileVersionInfo {
public:
    CFileVersionInfo() = default;

    // Releases the block; the translation becomes 0.
    void vFree();
    // Reads the file's version block; false when it has none or it carries
    // no translation.
    bool fRead(const QString& clStrPath);

    // The string value of the block as "\StringFileInfo\<translation>\<name>"
    // finds it: only the block's own translation (0 for it) has values.
    QString cStrGetValue(const QString& clStrName, std::uint32_t ulTranslation = 0) const;
    // The translation: language in the high half, code page in the low one.
    std::uint32_t ulGetTranslation() const { return m_ulTranslation; }

    // The fixed information; false without a block or without version numbers.
    bool fGetFixedInfo(SFixedFileInfo& clInfo) const;
    // "%u,%u,%u,%u" of the fixed file or product version; empty without one.
    QString cStrGetFixedFileVersion() const;
    QString cStrGetFixedProductVersion() const;

    // The string values of these names, as written; empty when absent.
    QString cStrGetLegalCopyright() const { return cStrGetValue(QStringLiteral("LegalCopyright")); }
    QString cStrGetProductName() const { return cStrGetValue(QStringLiteral("ProductName")); }
    QString cStrGetProductVersion() const { return cStrGetValue(QStringLiteral("ProductVersion")); }
    QString cStrGetFileDescription() const { return cStrGetValue(QStringLiteral("FileDescription")); }
    QString cStrGetFileVersion() const { return cStrGetValue(QStringLiteral("FileVersion")); }

private:
    using Pair = std::pair<QString, QString>;

    QList<Pair> m_aclVersionBlock;
    std::uint32_t m_ulTranslation = 0;
};
