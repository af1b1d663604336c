/*
 * Turns the name and value pairs of a file's version note into string lookups and the fixed
 * version information. fRead has to succeed first: it fills the pair list and the translation
 * together, and lookups find nothing while that list is empty. The fixed numbers are not stored
 * but parsed anew from the version strings at each request, then formatted with commas for the
 * text getters.
 */
#include "BasicTools/CFileVersionInfo.h"

#include "Platform/System/CElfVersionNote.h"

#include <QRegularExpression>

namespace {

const QString s_clStrTranslation = QStringLiteral("Translation");

// "1.2.3.4" (or with commas) as the two double words of the fixed
// information; up to four numbers of 16 bits, missing ones are 0.
bool fParseVersion(const QString& clStrVersion, std::uint32_t& ulMS, std::uint32_t& ulLS)
{
    // Empty parts are kept, so "1..2" or an empty text fails at the number check below instead of
    // shifting the later numbers.
    const QStringList aclParts = clStrVersion.trimmed().split(QRegularExpression(QStringLiteral("[.,]")));
    if (aclParts.isEmpty() || aclParts.size() > 4)
        return false;
    std::uint32_t aulNumbers[4] = {};
    for (qsizetype i = 0; i < aclParts.size(); ++i) {
        bool fOk = false;
        const uint uiNumber = aclParts.at(i).trimmed().toUInt(&fOk);
        if (!fOk || uiNumber > 0xFFFF)
            return false;
        aulNumbers[i] = uiNumber;
    }
    // "7.1.2" gives ulMS 0x00070001 and ulLS 0x00020000.
    ulMS = aulNumbers[0] << 16 | aulNumbers[1];
    ulLS = aulNumbers[2] << 16 | aulNumbers[3];
    return true;
}

QString cStrFormatVersion(std::uint32_t ulMS, std::uint32_t ulLS)
{
    return QString::asprintf("%u,%u,%u,%u", ulMS >> 16, ulMS & 0xFFFF, ulLS >> 16, ulLS & 0xFFFF);
}

} // namespace

void CFileVersionInfo::vFree()
{
    m_aclVersionBlock.clear();
    m_ulTranslation = 0;
}

bool CFileVersionInfo::fRead(const QString& clStrPath)
{
    // Cleared first, so that a failed read leaves no values of the file read before.
    vFree();
    CElfVersionNote clNote;
    if (!clNote.fRead(clStrPath))
        return false;
    const QString clStrTranslation = clNote.cStrGetValue(s_clStrTranslation);
    bool fOk = false;
    const uint uiTranslation = clStrTranslation.toUInt(&fOk, 16);
    // The length is checked as well because toUInt also takes shorter texts: "040904B0" passes,
    // "409" does not.
    if (!fOk || clStrTranslation.size() != 8)
        return false;
    m_aclVersionBlock = clNote.aclGetPairs();
    m_ulTranslation = uiTranslation;
    return true;
}

QString CFileVersionInfo::cStrGetValue(const QString& clStrName, std::uint32_t ulTranslation) const
{
    if (m_aclVersionBlock.isEmpty() || (ulTranslation != 0 && ulTranslation != m_ulTranslation))
        return QString();
    // The translation belongs to the variable part of the block, not to its strings.
    if (clStrName.compare(s_clStrTranslation, Qt::CaseInsensitive) == 0)
        return QString();
    for (const Pair& clPair : m_aclVersionBlock)
        if (clPair.first.compare(clStrName, Qt::CaseInsensitive) == 0)
            return clPair.second;
    return QString();
}

bool CFileVersionInfo::fGetFixedInfo(SFixedFileInfo& clInfo) const
{
    // Filled locally and copied out at the end, so the caller's structure stays untouched on
    // failure.
    SFixedFileInfo clFixed = {};
    if (m_aclVersionBlock.isEmpty()
        || !fParseVersion(cStrGetValue(QStringLiteral("FileVersion")), clFixed.dwFileVersionMS, clFixed.dwFileVersionLS)
        || !fParseVersion(cStrGetValue(QStringLiteral("ProductVersion")), clFixed.dwProductVersionMS, clFixed.dwProductVersionLS))
        return false;
    clFixed.dwSignature = SFixedFileInfo::s_ulSignature;
    clFixed.dwStrucVersion = SFixedFileInfo::s_ulStrucVersion;
    clFixed.dwFileFlagsMask = 0x3F;
    const QString clStrFileName = cStrGetValue(QStringLiteral("OriginalFilename"));
    // "libx.so" and "libx.so.2" count as libraries; other names, and a missing one, count as a
    // program.
    clFixed.dwFileType = clStrFileName.endsWith(QLatin1String(".so")) || clStrFileName.contains(QLatin1String(".so."))
        ? SFixedFileInfo::s_ulFileTypeDll : SFixedFileInfo::s_ulFileTypeApp;
    clInfo = clFixed;
    return true;
}

QString CFileVersionInfo::cStrGetFixedFileVersion() const
{
    SFixedFileInfo clInfo;
    // Needs a readable ProductVersion too, because fGetFixedInfo fails when either version cannot
    // be parsed.
    return fGetFixedInfo(clInfo) ? cStrFormatVersion(clInfo.dwFileVersionMS, clInfo.dwFileVersionLS) : QString();
}

QString CFileVersionInfo::cStrGetFixedProductVersion() const
{
    SFixedFileInfo clInfo;
    return fGetFixedInfo(clInfo) ? cStrFormatVersion(clInfo.dwProductVersionMS, clInfo.dwProductVersionLS) : QString();
}
