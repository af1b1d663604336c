/*
 * Converts a CPubFileList to the bytes of a location's state file and back. Loading runs from
 * vLoad through fParse, which walks the bytes with CStateReader and hands the records to the list
 * only after the last byte has checked out. Saving runs from vSave through baSerialize, which
 * builds all bytes in memory before the file is written. The reader and the vAppend functions
 * mirror each other, so a change to one side of the format needs the same change on the other.
 */
#include "Applikationen/Kestrum/Manager/Upload/CUploadInfoFile.h"

#include "Applikationen/Kestrum/Manager/Upload/CPubFileList.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/CAtomicFile.h"
#include "Platform/System/CCodePage.h"

#include <QFile>

#include <cstdint>
#include <vector>

namespace {

const QString s_clStrStatePrefix = QStringLiteral("@UPLOADINFO_");
// A record without its name's bytes: the one-byte length, size and two times.
constexpr qint64 s_iSmallestRecord = 1 + 4 + 4 + 4;

// Reads the little-endian fields of the state file, never beyond its end.
class CStateReader {
public:
    // Holds the bytes by reference, so they must outlive the reader.
    explicit CStateReader(const QByteArray& baBytes) : m_baBytes(baBytes) {}

    qint64 iRest() const { return m_baBytes.size() - m_iPos; }

    bool fUnsigned(int iWidth, std::uint32_t& ulValue)
    {
        if (iRest() < iWidth)
            return false;
        ulValue = 0;
        // Starts at the highest byte: the bytes 34 12 (hex) at width 2 give 0x12 and then 0x1234.
        for (int i = iWidth - 1; i >= 0; --i)
            ulValue = (ulValue << 8) | static_cast<unsigned char>(m_baBytes[m_iPos + i]);
        m_iPos += iWidth;
        return true;
    }

    // The length prefix as the writer below spells it.
    bool fTextLength(std::uint32_t& ulLength)
    {
        if (!fUnsigned(1, ulLength))
            return false;
        if (ulLength < 0xFF)
            return true;
        // 0xFFFE is refused because the writer puts a length of 65534 in the 32-bit form; 0xFFFF
        // says that this form follows.
        if (!fUnsigned(2, ulLength) || ulLength == 0xFFFE)
            return false;
        return ulLength < 0xFFFF || fUnsigned(4, ulLength);
    }

    bool fText(std::uint32_t ulLength, QString& clStrText)
    {
        // Compared as 64-bit numbers, so a damaged length such as 0xFFFFFFFF stays large instead
        // of turning negative.
        if (static_cast<qint64>(ulLength) > iRest())
            return false;
        clStrText = CCodePage::clStrFromAnsi(m_baBytes.constData() + m_iPos, static_cast<qsizetype>(ulLength));
        m_iPos += ulLength;
        return true;
    }

private:
    const QByteArray& m_baBytes;
    qint64 m_iPos = 0;
};

void vAppendLittleEndian(QByteArray& baOut, std::uint32_t ulValue, int iWidth)
{
    for (int i = 0; i < iWidth; ++i)
        baOut.append(static_cast<char>((ulValue >> (8 * i)) & 0xFF));
}

void vAppendText(QByteArray& baOut, const QString& clStrText)
{
    const QByteArray baText = CCodePage::baToAnsi(clStrText);
    // The length counts converted bytes, not characters. 254 is written as FE, 255 as FF FF 00 and
    // 65534 as FF FF FF FE FF 00 00 (hex).
    const auto ulLength = static_cast<std::uint32_t>(baText.size());
    if (ulLength < 0xFF) {
        vAppendLittleEndian(baOut, ulLength, 1);
    } else {
        baOut.append('\xFF');
        if (ulLength < 0xFFFE) {
            vAppendLittleEndian(baOut, ulLength, 2);
        } else {
            vAppendLittleEndian(baOut, 0xFFFF, 2);
            vAppendLittleEndian(baOut, ulLength, 4);
        }
    }
    baOut.append(baText);
}

} // namespace

QString CUploadInfoFile::cStrPath(const QString& clStrUploadFolder, long lLocationId)
{
    // One arg() call fills all three places at once, so a "%1" within the folder name is not
    // replaced. Id 7 gives a path ending in "/@UPLOADINFO_7".
    return QStringLiteral("%1/%2%3").arg(clStrUploadFolder, s_clStrStatePrefix, QString::number(lLocationId));
}

bool CUploadInfoFile::fIsStateFileName(const QString& clStrName)
{
    return clStrName.startsWith(s_clStrStatePrefix);
}

bool CUploadInfoFile::fParse(const QByteArray& baBytes, CPubFileList& clList, QString& clStrError)
{
    clList.vRemoveAll();
    CStateReader clReader(baBytes);
    std::uint32_t ulCount = 0;
    if (!clReader.fUnsigned(4, ulCount)) {
        clStrError = QStringLiteral("Die Datei ist kürzer als ihre Anzahl der Einträge.");
        return false;
    }
    const auto lCount = static_cast<std::int32_t>(ulCount);
    // Bounds the count before reserve() asks for memory: with 25 bytes left there is room for one
    // record (25 / 13 = 1), so a count of 2 is refused.
    if (lCount < 0 || lCount > clReader.iRest() / s_iSmallestRecord) {
        clStrError = QStringLiteral("Die Anzahl von %1 Einträgen passt nicht in die Datei.").arg(QString::number(lCount));
        return false;
    }
    // Read whole before any record goes to the list: a damaged file gives none.
    std::vector<CPubFile> aclRead;
    aclRead.reserve(static_cast<std::size_t>(lCount));
    for (std::int32_t i = 0; i < lCount; ++i) {
        std::uint32_t ulLength = 0;
        std::uint32_t ulSize = 0;
        std::uint32_t ulModified = 0;
        std::uint32_t ulPublished = 0;
        QString clStrName;
        if (!clReader.fTextLength(ulLength) || !clReader.fText(ulLength, clStrName) || !clReader.fUnsigned(4, ulSize)
            || !clReader.fUnsigned(4, ulModified) || !clReader.fUnsigned(4, ulPublished)) {
            clStrError = QStringLiteral("Eintrag %1 von %2 ist unvollständig.").arg(QString::number(i + 1), QString::number(lCount));
            return false;
        }
        CPubFile& clFile = aclRead.emplace_back();
        clFile.vSetName(clStrName);
        clFile.vSetSize(static_cast<std::int32_t>(ulSize));
        clFile.vSetModified(ulModified);
        clFile.vSetPublished(ulPublished);
    }
    if (clReader.iRest() != 0) {
        clStrError = QStringLiteral("Nach dem letzten Eintrag folgen noch %1 Bytes.").arg(QString::number(clReader.iRest()));
        return false;
    }
    // vAdd puts each record at the front, so the list ends up in reverse file order; of two
    // records with the same name the first in the file stays.
    for (const CPubFile& clFile : aclRead)
        clList.vAdd(clFile);
    return true;
}

QByteArray CUploadInfoFile::baSerialize(const CPubFileList& clList)
{
    QByteArray baOut;
    // The count comes from the index and the loop walks the list; they agree because the list
    // class changes both together.
    vAppendLittleEndian(baOut, static_cast<std::uint32_t>(clList.iGetCount()), 4);
    for (const CPubFile& clFile : clList) {
        vAppendText(baOut, clFile.cStrName());
        vAppendLittleEndian(baOut, static_cast<std::uint32_t>(clFile.lSize()), 4);
        vAppendLittleEndian(baOut, clFile.ulModified(), 4);
        vAppendLittleEndian(baOut, clFile.ulPublished(), 4);
    }
    return baOut;
}

void CUploadInfoFile::vLoad(const QString& clStrPath, CPubFileList& clList)
{
    clList.vRemoveAll();
    QFile clFile(clStrPath);
    if (!clFile.exists())
        return;
    if (!clFile.open(QIODevice::ReadOnly))
        THROW_KESTRUM(QStringLiteral("Die Publikationsdaten \"%1\" können nicht gelesen werden: %2").arg(clStrPath, clFile.errorString()));
    const QByteArray baBytes = clFile.readAll();
    QString clStrError;
    // The read error is tested first, because readAll() returns just the bytes it got, and a part
    // of the file would look like damage.
    if (clFile.error() != QFileDevice::NoError)
        clStrError = clFile.errorString();
    else if (fParse(baBytes, clList, clStrError))
        return;
    clList.vRemoveAll();
    THROW_KESTRUM(QStringLiteral("Die Publikationsdaten \"%1\" sind beschädigt und werden nicht verwendet: %2").arg(clStrPath, clStrError));
}

void CUploadInfoFile::vSave(const QString& clStrPath, const CPubFileList& clList)
{
    try {
        // Only a CFileException gets the path added; another exception passes as it is.
        CAtomicFile::vWriteFile(clStrPath, baSerialize(clList));
    } catch (const CFileException& e) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Schreiben der Publikationsdaten \"%1\"").arg(clStrPath), e);
    }
}
