// The line syntax of the registry files. Parsing is strict, so that a line cut
// short by a crash or a damaged disk is recognised as damaged instead of being
// read as another value.
#include "Platform/System/CRegistrySyntax.h"

#include <algorithm>

namespace {

// Shared by the parser and the formatter, so both sides agree. The prefixes are matched with case:
// "DWORD:" is damage, while the digits after the prefix may be of either case.
const QLatin1StringView s_clDWordPrefix("dword:");
const QLatin1StringView s_clHexPrefix("hex:");

// Gives 0 to 15, or -1 for a character that is not a hexadecimal digit; "a" and "A" both give 10.
int iHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Reads the hexadecimal number of exactly iDigits digits at iPos.
bool fReadHex(const QString& clStr, qsizetype iPos, int iDigits, std::uint32_t& ulValue)
{
    // Must come before the loop, which indexes the text without a check of its own.
    if (iPos + iDigits > clStr.size())
        return false;
    ulValue = 0;
    for (int i = 0; i < iDigits; ++i) {
        const int iDigit = iHexDigit(clStr[iPos + i]);
        if (iDigit < 0)
            return false;
        // Each digit moves the earlier ones up four bits: "1f" gives 1, then 1 * 16 + 15 = 31.
        // Eight digits fill the 32 bits exactly, so iDigits must not be larger.
        ulValue = (ulValue << 4) | static_cast<std::uint32_t>(iDigit);
    }
    return true;
}

// One test for two rules: key names may not contain these characters, and quoted texts write them
// as escapes.
bool fIsControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

// Reads a quoted text starting at iPos; iPos ends after the closing quote.
bool fReadQuoted(const QString& clStr, qsizetype& iPos, QString& clStrOut)
{
    if (iPos >= clStr.size() || clStr[iPos] != u'"')
        return false;
    clStrOut.clear();
    // Starts behind the opening quote. Running out of characters before a closing quote leaves the
    // loop and fails, which is how a line cut inside its text is noticed.
    for (++iPos; iPos < clStr.size();) {
        const QChar c = clStr[iPos++];
        if (c == u'"')
            return true;
        if (c != u'\\') {
            clStrOut.append(c);
            continue;
        }
        if (iPos >= clStr.size())
            return false;
        const QChar cEscape = clStr[iPos++];
        switch (cEscape.unicode()) {
        case u'\\': clStrOut.append(u'\\'); break;
        case u'"': clStrOut.append(u'"'); break;
        case u'r': clStrOut.append(u'\r'); break;
        case u'n': clStrOut.append(u'\n'); break;
        case u't': clStrOut.append(u'\t'); break;
        // Takes exactly two digits, so in "\x012" the escape ends after "01" and the "2" is
        // ordinary text.
        case u'x': {
            std::uint32_t ulCode = 0;
            if (!fReadHex(clStr, iPos, 2, ulCode))
                return false;
            clStrOut.append(QChar(static_cast<char16_t>(ulCode)));
            iPos += 2;
            break;
        }
        // An unknown escape is refused and not taken literally, in keeping with the strict
        // reading.
        default:
            return false;
        }
    }
    return false;
}

// The counterpart of fReadQuoted: each escape written here must be one that it reads. Line breaks
// have to be escaped because a value occupies a single line.
void vAppendQuoted(QString& clStrOut, const QString& clStrText)
{
    clStrOut.append(u'"');
    for (const QChar c : clStrText) {
        switch (c.unicode()) {
        case u'\\': clStrOut.append(QLatin1StringView("\\\\")); break;
        case u'"': clStrOut.append(QLatin1StringView("\\\"")); break;
        case u'\r': clStrOut.append(QLatin1StringView("\\r")); break;
        case u'\n': clStrOut.append(QLatin1StringView("\\n")); break;
        case u'\t': clStrOut.append(QLatin1StringView("\\t")); break;
        default:
            // The number is padded to two digits because fReadHex expects two: character 1 becomes
            // "\x01".
            if (fIsControl(c))
                clStrOut.append(QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0')));
            else
                clStrOut.append(c);
        }
    }
    clStrOut.append(u'"');
}

// Pairs of digits separated by single commas, up to the end of the line. Nothing after the prefix
// is a value of zero bytes; "01," fails because the comma demands another pair.
bool fParseBinary(const QString& clStr, qsizetype iPos, QByteArray& baBytes)
{
    baBytes.clear();
    if (iPos == clStr.size())
        return true;
    for (;;) {
        std::uint32_t ulByte = 0;
        if (!fReadHex(clStr, iPos, 2, ulByte))
            return false;
        baBytes.append(static_cast<char>(ulByte));
        iPos += 2;
        if (iPos == clStr.size())
            return true;
        if (clStr[iPos] != u',')
            return false;
        ++iPos;
    }
}

// The first characters choose the type, and each form must use up the rest of the line. clValue is
// assigned only on success.
bool fParseData(const QString& clStr, qsizetype iPos, CRegistryValue& clValue)
{
    if (iPos < clStr.size() && clStr[iPos] == u'"') {
        QString clStrText;
        if (!fReadQuoted(clStr, iPos, clStrText) || iPos != clStr.size())
            return false;
        clValue = CRegistryValue::clString(clStrText);
        return true;
    }
    const QStringView clRest = QStringView(clStr).mid(iPos);
    if (clRest.startsWith(s_clDWordPrefix)) {
        std::uint32_t dwNumber = 0;
        const qsizetype iDigits = iPos + s_clDWordPrefix.size();
        // Exactly eight digits and then the end: "dword:0000000a" is 10, whereas "dword:a" and a
        // ninth digit are damage.
        if (!fReadHex(clStr, iDigits, 8, dwNumber) || iDigits + 8 != clStr.size())
            return false;
        clValue = CRegistryValue::clDWord(dwNumber);
        return true;
    }
    if (clRest.startsWith(s_clHexPrefix)) {
        QByteArray baBytes;
        if (!fParseBinary(clStr, iPos + s_clHexPrefix.size(), baBytes))
            return false;
        clValue = CRegistryValue::clBinary(baBytes);
        return true;
    }
    return false;
}

} // namespace

namespace CRegistrySyntax {

bool fSplitKeyPath(const QString& clStrPath, QStringList& aclNames)
{
    // The list is also empty after a failure, just as it is for the root, so callers must look at
    // the result before they use it.
    aclNames.clear();
    if (clStrPath.isEmpty())
        return true;
    QString clStrTrimmed = clStrPath;
    // Only one backslash is dropped, and not from a path that is nothing else. "A\B\" gives A and
    // B; "A\\" and "\" leave an empty name and fail below.
    if (clStrTrimmed.size() > 1 && clStrTrimmed.endsWith(u'\\'))
        clStrTrimmed.chop(1);
    aclNames = clStrTrimmed.split(u'\\');
    for (const QString& clStrName : aclNames) {
        if (clStrName.isEmpty() || std::any_of(clStrName.begin(), clStrName.end(), fIsControl)) {
            aclNames.clear();
            return false;
        }
    }
    return true;
}

bool fParseHeader(const QString& clStrLine, const QString& clStrRootName, QStringList& aclPath)
{
    if (!clStrLine.startsWith(u'[') || !clStrLine.endsWith(u']') || clStrLine.size() < 2)
        return false;
    const QString clStrInner = clStrLine.mid(1, clStrLine.size() - 2);
    // A header with the bare root name is the root key itself, with an empty path.
    if (clStrInner.compare(clStrRootName, Qt::CaseInsensitive) == 0) {
        aclPath.clear();
        return true;
    }
    const qsizetype iRootLength = clStrRootName.size();
    // The length test comes first because it makes the index valid. The backslash must follow the
    // root name directly, so a longer name that merely begins like the root is not accepted.
    if (clStrInner.size() <= iRootLength + 1 || clStrInner[iRootLength] != u'\\'
        || QStringView(clStrInner).left(iRootLength).compare(clStrRootName, Qt::CaseInsensitive) != 0)
        return false;
    const QString clStrPath = clStrInner.mid(iRootLength + 1);
    // A trailing backslash would be accepted by the path rule; in a header it is damage.
    return !clStrPath.endsWith(u'\\') && fSplitKeyPath(clStrPath, aclPath);
}

// Names are written without escapes, which relies on fSplitKeyPath having kept backslashes and
// control characters out. A "]" inside a name does no harm, since fParseHeader takes only the last
// one as the end.
QByteArray baFormatHeader(const QString& clStrRootName, const QStringList& aclPath)
{
    QString clStrLine = u'[' + clStrRootName;
    for (const QString& clStrName : aclPath)
        clStrLine += u'\\' + clStrName;
    clStrLine += u']';
    return clStrLine.toUtf8();
}

LineKind eClassify(const QString& clStrLine)
{
    // Also protects the access to the first character below, which an empty line does not have. A
    // line of spaces is blank, but a space before other content makes the line damaged.
    if (clStrLine.trimmed().isEmpty())
        return LineKind::Blank;
    switch (clStrLine[0].unicode()) {
    case u';': return LineKind::Comment;
    case u'[': return LineKind::Header;
    case u'"':
    case u'@': return LineKind::Value;
    default: return LineKind::Damaged;
    }
}

bool fParseValueLine(const QString& clStrLine, QString& clStrName, bool& fNameRead, CRegistryValue& clValue)
{
    fNameRead = false;
    qsizetype iPos = 0;
    // "@" stands for the empty name, which is the default value.
    if (clStrLine.startsWith(u'@')) {
        clStrName.clear();
        iPos = 1;
    } else if (!fReadQuoted(clStrLine, iPos, clStrName)) {
        return false;
    }
    if (iPos >= clStrLine.size() || clStrLine[iPos] != u'=')
        return false;
    // Set only once the "=" is found, so that a line with broken data can still be tied to the
    // value it names.
    fNameRead = true;
    return fParseData(clStrLine, iPos + 1, clValue);
}

QByteArray baFormatValueLine(const QString& clStrName, const CRegistryValue& clValue)
{
    QString clStrLine;
    if (clStrName.isEmpty())
        clStrLine = QStringLiteral("@");
    else
        vAppendQuoted(clStrLine, clStrName);
    clStrLine.append(u'=');
    switch (clValue.ulGetType()) {
    case REG_SZ:
        vAppendQuoted(clStrLine, clValue.cStrGetText());
        break;
    case REG_DWORD:
        // Padded to the eight digits that fParseData requires: 10 is written as "dword:0000000a".
        clStrLine += s_clDWordPrefix + QStringLiteral("%1").arg(clValue.dwGetNumber(), 8, 16, QChar(u'0'));
        break;
    // Other types are written as their bytes. No bytes give a bare "hex:", which fParseBinary
    // reads as an empty value.
    default: {
        clStrLine += s_clHexPrefix;
        const QByteArray& baBytes = clValue.baGetBytes();
        for (qsizetype i = 0; i < baBytes.size(); ++i) {
            if (i > 0)
                clStrLine.append(u',');
            // The cast keeps a byte such as 0xFF from counting as negative; it is written as "ff".
            clStrLine += QStringLiteral("%1").arg(static_cast<unsigned char>(baBytes[i]), 2, 16, QChar(u'0'));
        }
    }
    }
    return clStrLine.toUtf8();
}

} // namespace CRegistrySyntax
