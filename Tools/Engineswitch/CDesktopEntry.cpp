#include "Tools/Engineswitch/CDesktopEntry.h"

#include <QFile>

#include <algorithm>

namespace {

bool fHasControlCharacter(const QString& clStrText)
{
    return std::any_of(clStrText.cbegin(), clStrText.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

// One argument of the Exec key: in double quotes, with ", `, $ and \ escaped
// by a backslash; then, as the key is a string, each backslash doubled, and
// each % doubled, which the key would take for a field code.
QString cStrExecArgument(const QString& clStrArgument)
{
    QString clStrQuoted = QStringLiteral("\"");
    for (const QChar c : clStrArgument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            clStrQuoted += u'\\';
        clStrQuoted += c;
    }
    clStrQuoted += u'"';
    return clStrQuoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("%%"));
}

} // namespace

QByteArray CDesktopEntry::baText() const
{
    // A launcher looks for the program before it reads the % codes: one
    // whose path holds a % is started through env.
    QStringList clStrAryExec{cStrExecArgument(clStrProgram)};
    if (clStrProgram.contains(u'%'))
        clStrAryExec.prepend(QStringLiteral("env"));
    for (const QString& clStrArgument : clStrAryArguments)
        clStrAryExec.append(cStrExecArgument(clStrArgument));
    const QStringList clStrAryTexts = QStringList{clStrName, clStrComment, clStrProgram} + clStrAryArguments;
    if (std::any_of(clStrAryTexts.cbegin(), clStrAryTexts.cend(), fHasControlCharacter))
        return QByteArray();
    // Name and Comment are strings too: a backslash in them is doubled.
    const auto cStrString = [](QString clStr) { return clStr.replace(u'\\', QStringLiteral("\\\\")); };
    return QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\nName=%1\nComment=%2\nExec=%3\nTerminal=false\n")
        .arg(cStrString(clStrName), cStrString(clStrComment), clStrAryExec.join(u' '))
        .toUtf8();
}

bool CDesktopEntry::fCreate(const QString& clStrPath) const
{
    const QByteArray baContent = baText();
    QFile clFile(clStrPath);
    if (baContent.isEmpty() || !clFile.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    if (clFile.write(baContent) == baContent.size() && clFile.flush())
        return true;
    clFile.remove();
    return false;
}
