// JavaScript data libraries of data-view fields.
#include "Applikationen/Kestrum/Datenbank/DataFiles/CJsDataLibrary.h"

#include "Applikationen/Kestrum/Datenbank/DataFiles/CSafeFile.h"
#include "Platform/System/CCodePage.h"

namespace {
constexpr char s_cJsLibSeparator = static_cast<char>(0xA0);
}

CJsDataLibrary::CJsDataLibrary(long lDataViewId, long lPosition) : m_lDataViewId(lDataViewId), m_lPosition(lPosition)
{
}

QString CJsDataLibrary::GetJsLibFileName(long lDataViewId, long lPosition)
{
    return QStringLiteral("qkDB%1_%2.js").arg(QString::number(lDataViewId), QString::number(lPosition));
}

void CJsDataLibrary::vAppendEscaped(QByteArray& baOut, const QString& clStrValue)
{
    const QChar* pc = clStrValue.constData();
    const qsizetype iSize = clStrValue.size();
    // At most two bytes per character.
    const qsizetype iStart = baOut.size();
    baOut.resize(iStart + 2 * iSize);
    char* pcOut = baOut.data() + iStart;
    for (qsizetype i = 0; i < iSize; ++i) {
        const char16_t u = pc[i].unicode();
        const char c = u < 0x80 ? static_cast<char>(u) : CCodePage::cToAnsi(pc[i]);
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
            // A surrogate pair has no byte: one '?' for the character.
            if (pc[i].isHighSurrogate() && i + 1 < iSize && pc[i + 1].isLowSurrogate())
                ++i;
            *pcOut++ = c;
        }
    }
    baOut.truncate(pcOut - baOut.constData());
}

void CJsDataLibrary::vAppendValue(const QString& clStrValue)
{
    vAppendEscaped(m_baValues, clStrValue);
    m_baValues.append(s_cJsLibSeparator);
}

QByteArray CJsDataLibrary::baContent(const QString& clStrFieldName, int iType) const
{
    const QByteArray baVariable = "qkDB" + QByteArray::number(static_cast<qlonglong>(m_lDataViewId)) + '_'
                                  + QByteArray::number(static_cast<qlonglong>(m_lPosition));
    QByteArray baContent;
    baContent.reserve(m_baValues.size() + baVariable.size() + clStrFieldName.size() + 32);
    baContent += baVariable;
    baContent += "=\"";
    baContent += m_baValues;
    // The name is escaped too: a quote in it would end the text and let the
    // rest of the name run as script on the published page.
    vAppendEscaped(baContent, clStrFieldName);
    baContent += s_cJsLibSeparator;
    baContent += QByteArray::number(iType);
    baContent += "\".split(\"";
    baContent += s_cJsLibSeparator;
    baContent += "\");";
    return baContent;
}

void CJsDataLibrary::vWrite(CFileWorkspace* pclWorkspace, const QString& clStrFolder, const QString& clStrFieldName,
                            int iType) const
{
    const QByteArray baLibrary = baContent(clStrFieldName, iType);
    CSafeFile clFile(clStrFolder + QLatin1Char('/') + GetJsLibFileName(m_lDataViewId, m_lPosition),
                     CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, pclWorkspace);
    clFile.Write(baLibrary.constData(), static_cast<unsigned>(baLibrary.size()));
    clFile.Close();
}
