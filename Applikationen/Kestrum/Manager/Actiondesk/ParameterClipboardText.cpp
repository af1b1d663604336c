/*
 * Writes a parameter's settings as keyed text and reads them back. Both directions share the mark
 * and the line end, so a change to either affects writing and reading alike. Reading looks up each
 * key from the start of the text and converts the values after all four were found.
 */
#include "Applikationen/Kestrum/Manager/Actiondesk/ParameterClipboardText.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/OP_CODINGPARAMETERTYPE.h"
#include "Platform/System/CCodePage.h"

#include <cstdlib>

namespace {

constexpr char s_cMark = '\xA0';
const QByteArray s_baLineEnd = QByteArrayLiteral("\r\n");

// The value behind the key line up to the next line that starts with the mark.
bool fValue(const QByteArray& baText, const char* pszKey, QByteArray& baValue)
{
    const QByteArray baKeyLine = s_cMark + QByteArray(pszKey) + s_baLineEnd;
    const qsizetype iKey = baText.indexOf(baKeyLine);
    if (iKey == -1)
        return false;
    const qsizetype iStart = iKey + baKeyLine.size();
    // The value ends at the first CR LF followed by the mark. An empty value still has its own CR
    // LF, so the end is found at iStart and the result is empty.
    const qsizetype iEnd = baText.indexOf(s_baLineEnd + s_cMark, iStart);
    if (iEnd == -1)
        return false;
    baValue = baText.mid(iStart, iEnd - iStart);
    return true;
}

} // namespace

namespace ParameterClipboardText {

QByteArray baFormat(const SSettings& clSettings)
{
    QByteArray baText;
    // Type 1 becomes the mark, "TYPE", CR LF, "1", CR LF; the mark of the next key then ends the
    // value.
    const auto vAppend = [&baText](const char* pszKey, const QByteArray& baValue) {
        baText += s_cMark + QByteArray(pszKey) + s_baLineEnd + baValue + s_baLineEnd;
    };
    vAppend("TYPE", QByteArray::number(clSettings.iType));
    vAppend("PROPERTIES", CCodePage::baToAnsi(clSettings.clStrProperties));
    vAppend("DEFAULTVALUE", CCodePage::baToAnsi(clSettings.clStrDefaultValue));
    vAppend("TOOLTIP", CCodePage::baToAnsi(clSettings.clStrToolTip));
    // The closing mark is what lets fValue find the end of the last value.
    return baText + s_cMark;
}

bool fParse(const QByteArray& baText, SSettings& clSettings)
{
    QByteArray baType, baProperties, baDefault, baToolTip;
    if (baText.isEmpty() || !fValue(baText, "TYPE", baType) || !fValue(baText, "PROPERTIES", baProperties) ||
        !fValue(baText, "DEFAULTVALUE", baDefault) || !fValue(baText, "TOOLTIP", baToolTip))
        return false;
    // As atoi reads it: leading blanks, a sign, digits; anything else ends the number.
    const int iType = std::atoi(baType.constData());
    // A text without a leading number reads as 0 and is refused here too. Until this point
    // clSettings is untouched, so a failed parse leaves the caller's settings as they were.
    if (iType < 1 || iType > CPT_Mehrfachauswahl || iType == CPT_Datensicht || iType == CPT_Feldmaske)
        return false;
    clSettings = {iType, CCodePage::clStrFromAnsi(baProperties), CCodePage::clStrFromAnsi(baDefault), CCodePage::clStrFromAnsi(baToolTip)};
    return true;
}

} // namespace ParameterClipboardText
