/*
 * Builds image and table tags from attribute pieces of the form "name=%1", leaving out those with
 * an empty value, and converts colours between "#rrggbb" and a number with red in its low byte.
 * Values are quoted or escaped before they enter their piece. Nothing is stored between calls.
 */
#include "Applikationen/Kestrum/Manager/Pagepane/PagepaneMarkup.h"

#include <QStringList>

#include <initializer_list>
#include <utility>
#include <QVariant>

namespace PagepaneMarkup {

namespace {

// "name=value" for each non-empty value, the first without a leading blank.
QString clStrAttributeList(std::initializer_list<std::pair<const char*, QString>> aclPairs)
{
    QStringList clStrLstParts;
    for (const auto& [pszForm, clStrValue] : aclPairs)
        if (!clStrValue.isEmpty())
            clStrLstParts.append(QString::fromLatin1(pszForm).arg(clStrValue));
    // Joined without a separator because the forms bring their own leading blanks.
    return clStrLstParts.join(QString());
}

} // namespace

QString clStrQuotedValue(const QString& clStrValue)
{
    QString clStrOut = clStrValue;
    // Only the double quote is replaced; an ampersand stays, so references already written in the
    // value survive.
    return clStrOut.replace(u'"', QLatin1String("&quot;"));
}

QString clStrBareValue(const QString& clStrValue)
{
    // For example, 50% stays bare while a name with a blank in it gets quotes. An empty value
    // comes back empty, not as a pair of quotes, which is what lets clStrAttributeList drop it.
    for (const QChar c : clStrValue)
        if (c.isSpace() || c == u'"' || c == u'\'' || c == u'>' || c == u'<' || c == u'=' || c == u'`')
            return u'"' + clStrQuotedValue(clStrValue) + u'"';
    return clStrValue;
}

QString clStrImageTag(const CImageValues& clValues)
{
    const QString clStrAttributes = clStrAttributeList({{"align=%1", clStrBareValue(clValues.clStrAlign)},
                                                        {" hspace=%1", clStrBareValue(clValues.clStrHSpace)},
                                                        {" vspace=%1", clStrBareValue(clValues.clStrVSpace)},
                                                        {" border=%1", clStrBareValue(clValues.clStrBorder)}});
    // Passing both values in one arg call replaces them in a single pass, so a "%2" inside the
    // address is not taken for a placeholder. The src attribute is written even when empty.
    return QStringLiteral("<img src=\"%1\" %2>").arg(clStrQuotedValue(clValues.clStrAddress), clStrAttributes);
}

QString clStrTableHtml(const CTableValues& clValues)
{
    const QString clStrTitle = clValues.clStrTitle.isEmpty() ? QString() : clStrQuotedValue(clValues.clStrTitle);
    const QString clStrAlign = clValues.clStrAlign.isEmpty() ? QString() : clStrQuotedValue(clValues.clStrAlign);
    const QString clStrAttributes = clStrAttributeList({{"BGCOLOR=%1", clStrBareValue(clValues.clStrBackgroundColor)},
                                                        {" BORDERCOLOR=%1", clStrBareValue(clValues.clStrBorderColor)},
                                                        {" TITLE=\"%1\"", clStrTitle},
                                                        {" ALIGN=\"%1\"", clStrAlign},
                                                        {" BORDER=%1", clStrBareValue(clValues.clStrBorder)},
                                                        {" BACKGROUND=%1", clStrBareValue(clValues.clStrBackground)},
                                                        {" CELLSPACING=%1", clStrBareValue(clValues.clStrCellSpacing)},
                                                        {" CELLPADDING=%1", clStrBareValue(clValues.clStrCellPadding)},
                                                        {" WIDTH=%1", clStrBareValue(clValues.clStrWidth)}});
    // A count that is no number counts as none.
    const int iRows = qMax(0, clValues.clStrRows.trimmed().toInt());
    // A text such as "3px" does not parse and gives 0, and negative counts are raised to 0.
    const int iColumns = qMax(0, clValues.clStrColumns.trimmed().toInt());
    QString clStrHtml = QStringLiteral("<table %1>").arg(clStrAttributes);
    // The row is built once and repeated. With 0 columns it is an empty "<tr></tr>"; with 0 rows
    // the table has no content.
    const QString clStrRow = QStringLiteral("<tr>") + QStringLiteral("<td>&nbsp;</td>").repeated(iColumns) + QStringLiteral("</tr>");
    clStrHtml += clStrRow.repeated(iRows);
    return clStrHtml + QStringLiteral("</table>");
}

QString clStrColorText(const QVariant& clValue)
{
    QString clStrColor;
    if (clValue.typeId() == QMetaType::Int || clValue.typeId() == QMetaType::LongLong || clValue.typeId() == QMetaType::Double) {
        // 0x00BBGGRR: the byte pairs reversed.
        const int iValue = clValue.toInt();
        clStrColor = u'#';
        // Red is in the low byte and comes first: 0x0000FF gives ff, 00, 00 and so "#ff0000". The
        // padding keeps a byte below 16 at two digits.
        for (const int iShift : {0, 8, 16})
            clStrColor += QString::number((iValue >> iShift) & 0xFF, 16).rightJustified(2, u'0');
    } else {
        clStrColor = clValue.toString();
    }
    // Only the length is tested. The numeric form is always 7 long; an empty variant ends as
    // black.
    return clStrColor.size() == 7 ? clStrColor : QStringLiteral("#000000");
}

int iColorValue(const QString& clStrColor)
{
    bool fOk = false;
    const QString clStrDigits = clStrColor.startsWith(u'#') ? clStrColor.mid(1) : clStrColor;
    const int iRgb = clStrDigits.toInt(&fOk, 16);
    // The length test also turns away short forms such as "#fff", which parse as hexadecimal.
    if (!fOk || clStrDigits.size() != 6)
        return -1;
    // Red and blue change places and green stays: "#102030" becomes 0x302010. Results lie between
    // 0 and 0xFFFFFF, so -1 cannot be mistaken for a colour.
    return ((iRgb >> 16) & 0xFF) + (iRgb & 0xFF00) + ((iRgb & 0xFF) << 16);
}

} // namespace PagepaneMarkup
