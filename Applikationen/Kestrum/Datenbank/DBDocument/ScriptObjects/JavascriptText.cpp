// Escaping texts for JavaScript string literals.
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/JavascriptText.h"

namespace {

// Makes a text fit to stand between the quotes of a JavaScript literal. Both public functions
// share this loop and differ only in the flag for single quotes. Each input character is looked at
// once, so an added backslash is not escaped again.
QString cStrJavascriptEscape(const QString& clStrText, bool fSingleQuote)
{
    QString clStrEscaped;
    clStrEscaped.reserve(clStrText.size() + 8);
    for (const QChar c : clStrText) {
        switch (c.unicode()) {
        case u'\\': clStrEscaped += QLatin1String("\\\\"); break;
        case u'"': clStrEscaped += QLatin1String("\\\""); break;
        case u'\r': clStrEscaped += QLatin1String("\\r"); break;
        case u'\n': clStrEscaped += QLatin1String("\\n"); break;
        case u'\'':
            if (fSingleQuote) {
                clStrEscaped += QLatin1String("\\'");
                break;
            }
            // Without the flag a single quote is copied like an ordinary character: it's stays
            // it's.
            [[fallthrough]];
        default: clStrEscaped += c; break;
        }
    }
    return clStrEscaped;
}

} // namespace

QString cStrJavascriptEscaped(const QString& clStrText)
{
    return cStrJavascriptEscape(clStrText, true);
}

QString cStrJavascriptDoubleQuoted(const QString& clStrText)
{
    return cStrJavascriptEscape(clStrText, false);
}
