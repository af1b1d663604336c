/*
 * Reads and writes editor settings in a profile file and gathers what was wrong for a single
 * report. The path is shared by the process, but an object takes it when constructed, so vSetPath
 * affects only objects made later. Reads pass through oclStrRead, iReadInt adds the number check,
 * and clStrProblemReport turns the collected errors into text once reading is done.
 */
#include "Syntaxpane/CSyntaxpaneProfile.h"

#include "Platform/System/CProfileException.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString& clStrProfilePath()
{
    static QString s_clStrPath;
    return s_clStrPath;
}

} // namespace

void CSyntaxpaneProfile::vSetPath(const QString& clStrPath)
{
    clStrProfilePath() = clStrPath;
}

QString CSyntaxpaneProfile::clStrPath()
{
    if (!clStrProfilePath().isEmpty())
        return clStrProfilePath();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Borvane/Syntaxpane.ini"));
}

CSyntaxpaneProfile::CSyntaxpaneProfile() : m_clProfile(clStrPath()) {}

std::optional<QString> CSyntaxpaneProfile::oclStrRead(const QString& clStrSection, const QString& clStrKey)
{
    // After one failed read the file is not tried again: further keys count as missing and the
    // first message stays.
    if (!m_clStrReadError.isEmpty())
        return std::nullopt;
    try {
        // A null default tells a missing key from an empty value.
        const QString clStrValue = m_clProfile.GetString(clStrSection, clStrKey, QString());
        if (clStrValue.isNull())
            return std::nullopt;
        return clStrValue;
    } catch (const CProfileException& e) {
        m_clStrReadError = e.cStrGetErrorMessage();
        return std::nullopt;
    }
}

// A missing key gives the default silently; an empty value, other text or a number outside the
// inclusive bounds is also noted. With bounds 1 to 10 and default 5, a stored 12 gives 5 and a
// problem line.
int CSyntaxpaneProfile::iReadInt(const QString& clStrSection, const QString& clStrKey, int iDefault, int iMin,
                                 int iMax)
{
    const std::optional<QString> oclStrValue = oclStrRead(clStrSection, clStrKey);
    if (!oclStrValue)
        return iDefault;
    bool fOk = false;
    const int iValue = oclStrValue->toInt(&fOk, 10);
    if (fOk && iValue >= iMin && iValue <= iMax)
        return iValue;
    vAddProblem(clStrSection, clStrKey, *oclStrValue);
    return iDefault;
}

void CSyntaxpaneProfile::vWrite(const QString& clStrSection, const QString& clStrKey, const QString& clStrValue)
{
    m_clProfile.WriteString(clStrSection, clStrKey, clStrValue);
}

void CSyntaxpaneProfile::vAddProblem(const QString& clStrSection, const QString& clStrKey, const QString& clStrValue)
{
    // One arg call with three texts fills all places at once, so a %1 inside a stored value is not
    // replaced.
    m_aclStrProblems.append(QStringLiteral("[%1] %2=%3").arg(clStrSection, clStrKey, clStrValue));
}

QString CSyntaxpaneProfile::clStrProblemReport() const
{
    // A read error outranks invalid values; problem lines collected before it are left out.
    if (!m_clStrReadError.isEmpty())
        return QStringLiteral("Die Einstellungen des Quelltexteditors konnten nicht gelesen werden:\r\n%1\r\n"
                              "Es gelten die Standardwerte.")
            .arg(m_clStrReadError);
    if (m_aclStrProblems.isEmpty())
        return QString();
    return QStringLiteral("Die Einstellungsdatei <%1> enthält ungültige Werte:\r\n%2\r\n"
                          "Für diese Einträge gelten die Standardwerte.")
        .arg(m_clProfile.cStrGetFileName(), m_aclStrProblems.join(QStringLiteral("\r\n")));
}
