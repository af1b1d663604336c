// What the visual editor writes back: the template as it was read, with only
// the parts the user edited replaced. The editing component hands the page
// back in its own form (tag and attribute case, quoting, whitespace around
// the body), so its form of the page as shown is compared with its form now,
// and every token both have in common is written with the bytes it had in
// the template.
#pragma once

#include <QString>

namespace PagepaneSaveMerge {

// clStrRead: the text the editor was given; clStrShown and clStrEdited: the
// component's text of the page as it showed it and as it is now, both with
// the template's line ends. A null string when a text cannot be read as
// HTML: the caller then writes the component's text.
QString clStrMerge(const QString& clStrRead, const QString& clStrShown, const QString& clStrEdited);

} // namespace PagepaneSaveMerge
