// The HTML the visual editor builds from its dialogs' values: the image and
// table tags in their fixed attribute order, and the colours as the editing
// component takes and gives them. A value that would end its attribute or its
// tag (a quote, a blank, ">") is quoted and escaped; any other value goes in
// as written.
#pragma once

#include <QString>

class QVariant;

namespace PagepaneMarkup {

struct CImageValues {
    QString clStrAddress;
    QString clStrAlign;
    QString clStrHSpace;
    QString clStrVSpace;
    QString clStrBorder;
};

struct CTableValues {
    QString clStrBackgroundColor;
    QString clStrBorderColor;
    QString clStrTitle;
    QString clStrAlign;
    QString clStrBorder;
    QString clStrBackground;
    QString clStrCellSpacing;
    QString clStrCellPadding;
    QString clStrWidth;
    QString clStrRows;
    QString clStrColumns;
};

// "<img src=\"…\" …>".
QString clStrImageTag(const CImageValues& clValues);
// "<table …>" with rows of "<td>&nbsp;</td>" cells and "</table>".
QString clStrTableHtml(const CTableValues& clValues);

// An unquoted attribute value, quoted only where it would end early.
QString clStrBareValue(const QString& clStrValue);
// The inside of a quoted attribute value.
QString clStrQuotedValue(const QString& clStrValue);

// 0x00BBGGRR as "#rrggbb"; a text stays as it is; anything not 7 characters long is "#000000".
QString clStrColorText(const QVariant& clValue);
// "#rrggbb" as 0x00BBGGRR; -1 when it is no such colour.
int iColorValue(const QString& clStrColor);

} // namespace PagepaneMarkup
