// The STYLE text of an action label's button, as the label dialog writes it
// ("{color:…; background:…; HEIGHT:…; WIDTH:…}") and as the editors and the
// generator read it back: one spelling for both editors and the pages.
#pragma once

#include <QString>

namespace ActionLabelStyle {

struct CValues {
    QString clStrColor;
    QString clStrBackground;
    QString clStrWidth;
    QString clStrHeight;
};

QString clStrWrite(const CValues& clValues);
// The four values of a style text; a value the text lacks is empty. Names
// are found without case, the braces around the text are no part of a value.
CValues clRead(const QString& clStrStyle);

} // namespace ActionLabelStyle
