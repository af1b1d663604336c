// JavaScript data libraries of data-view fields.
#include "Applikationen/Kestrum/Datenbank/DataFiles/CJsDataLibrary.h"

#include "Applikationen/Kestrum/Datenbank/DataFiles/CAnsiValues.h"
#include "Applikationen/Kestrum/Datenbank/DataFiles/CSafeFile.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/JavascriptText.h"
#include "Platform/System/CCodePage.h"

#include <algorithm>

namespace {

constexpr char s_cJsLibSeparator = static_cast<char>(0xA0);

// A character Windows-1252 lacks, as the string escape a script reads it by:
// \uXXXX, a surrogate pair beyond the basic plane.
QByteArray baJsLibCharacterEscape(char32_t uCode)
{
    const auto baUnit = [](char32_t u) { return "\\u" + QByteArray::number(uint(u), 16).rightJustified(4, '0').toUpper(); };
    if (uCode < 0x10000)
        return baUnit(uCode);
    return baUnit(QChar::highSurrogate(uCode)) + baUnit(QChar::lowSurrogate(uCode));
}

// A value with such characters: the escapes of pcWriteEscaped made in the
// text (the separator a blank, then those of a double-quoted literal), then
// the text encoded with those characters as string escapes. Rare, so it need
// not be fast.
void vAppendJsLibWideValue(QByteArray& baOut, const QString& clStrValue)
{
    const QString clStrEscaped = cStrJavascriptDoubleQuoted(QString(clStrValue).replace(QChar(0xA0), u' '));
    baOut += CCodePage::baToAnsiEscaping(clStrEscaped, baJsLibCharacterEscape);
}

} // namespace

CJsDataLibrary::CJsDataLibrary(long lDataViewId, long lPosition) : m_lDataViewId(lDataViewId), m_lPosition(lPosition)
{
}

QString CJsDataLibrary::GetJsLibFileName(long lDataViewId, long lPosition)
{
    return QStringLiteral("qkDB%1_%2.js").arg(QString::number(lDataViewId), QString::number(lPosition));
}

char* CJsDataLibrary::pcWriteEscaped(char* pcOut, QByteArrayView baValue)
{
    for (const char c : baValue) {
        switch (c) {
        case '\\':
            *pcOut++ = '\\';
            *pcOut++ = '\\';
            break;
        case '"':
            *pcOut++ = '\\';
            *pcOut++ = '"';
            break;
        case s_cJsLibSeparator:
            *pcOut++ = ' ';
            break;
        case '\r':
            *pcOut++ = '\\';
            *pcOut++ = 'r';
            break;
        case '\n':
            *pcOut++ = '\\';
            *pcOut++ = 'n';
            break;
        default:
            *pcOut++ = c;
        }
    }
    return pcOut;
}

void CJsDataLibrary::vAppendEscaped(QByteArray& baOut, const QString& clStrValue)
{
    if (!CCodePage::cStrFirstWithoutByte(clStrValue).isEmpty())
        return vAppendJsLibWideValue(baOut, clStrValue);
    const QByteArray baValue = CCodePage::baToAnsi(clStrValue);
    // At most two bytes per byte.
    const qsizetype iStart = baOut.size();
    baOut.resize(iStart + 2 * baValue.size());
    const char* const pcEnd = pcWriteEscaped(baOut.data() + iStart, baValue);
    baOut.truncate(pcEnd - baOut.constData());
}

void CJsDataLibrary::vAppendValue(const QString& clStrValue)
{
    vAppendEscaped(m_baValues, clStrValue);
    m_baValues.append(s_cJsLibSeparator);
}

void CJsDataLibrary::vAppendValues(const CAnsiValues& clValues)
{
    // Room for the most the values can take, made once and cut to what was written.
    const qsizetype iStart = m_baValues.size();
    m_baValues.resize(iStart + 2 * clValues.iBytes() + clValues.iSize());
    char* pcOut = m_baValues.data() + iStart;
    // A value with characters Windows-1252 lacks is written from its text.
    const QList<CAnsiValues::SWide>& clAryWide = clValues.clWideValues();
    auto itWide = clAryWide.cbegin();
    for (qsizetype i = 0; i < clValues.iSize(); ++i) {
        if (itWide != clAryWide.cend() && itWide->iIndex == i) {
            const qsizetype iAt = pcOut - m_baValues.constData();
            QByteArray baWide;
            vAppendJsLibWideValue(baWide, (itWide++)->clStrText);
            baWide += s_cJsLibSeparator;
            // The room made above still holds what the values after it need.
            m_baValues.resize(m_baValues.size() + baWide.size());
            pcOut = std::copy(baWide.cbegin(), baWide.cend(), m_baValues.data() + iAt);
            continue;
        }
        pcOut = pcWriteEscaped(pcOut, clValues.baValue(i));
        *pcOut++ = s_cJsLibSeparator;
    }
    m_baValues.truncate(pcOut - m_baValues.constData());
}

QByteArray CJsDataLibrary::baHead() const
{
    return "qkDB" + QByteArray::number(static_cast<qlonglong>(m_lDataViewId)) + '_'
           + QByteArray::number(static_cast<qlonglong>(m_lPosition)) + "=\"";
}

QByteArray CJsDataLibrary::baTail(const QString& clStrFieldName, int iType)
{
    QByteArray baTail;
    // The name is escaped too: a quote in it would end the text and let the
    // rest of the name run as script on the published page.
    vAppendEscaped(baTail, clStrFieldName);
    baTail += s_cJsLibSeparator;
    baTail += QByteArray::number(iType);
    baTail += "\".split(\"";
    baTail += s_cJsLibSeparator;
    baTail += "\");";
    return baTail;
}

QByteArray CJsDataLibrary::baContent(const QString& clStrFieldName, int iType) const
{
    return baHead() + m_baValues + baTail(clStrFieldName, iType);
}

void CJsDataLibrary::vWrite(CFileWorkspace* pclWorkspace, const QString& clStrFolder, const QString& clStrFieldName,
                            int iType) const
{
    CSafeFile clFile(clStrFolder + QLatin1Char('/') + GetJsLibFileName(m_lDataViewId, m_lPosition),
                     CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, pclWorkspace);
    vWrite(clFile, clStrFieldName, iType);
    clFile.Close();
}

void CJsDataLibrary::vWrite(CFile& clFile, const QString& clStrFieldName, int iType) const
{
    // In three parts: the values, the bulk of the library, are not copied.
    for (const QByteArray& baPart : {baHead(), m_baValues, baTail(clStrFieldName, iType)})
        clFile.Write(baPart.constData(), static_cast<unsigned>(baPart.size()));
}
