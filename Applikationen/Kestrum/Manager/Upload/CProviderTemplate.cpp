#include "Applikationen/Kestrum/Manager/Upload/CProviderTemplate.h"

#include "Platform/System/CProfile.h"
#include "Platform/System/CProfileException.h"

#include <optional>

namespace {

// The file's values fit a buffer of 256 bytes; "\n" in a value stands for a line break.
QString cStrValue(const CProfile::CSnapshot& clFile, const QString& clStrSection, const QString& clStrKey)
{
    return clFile.GetString(clStrSection, clStrKey).left(255).replace(QLatin1String("\\n"), QLatin1String("\r\n"));
}

std::optional<CProviderTemplate> optReadTemplate(const CProfile::CSnapshot& clFile, int iNumber)
{
    const QString clStrSection = QStringLiteral("Provider%1").arg(iNumber);
    const int iQuestions = clFile.GetInt(clStrSection, QStringLiteral("Parameter"), 0);
    if (!clFile.fHasKey(clStrSection, QStringLiteral("Name")) || iQuestions < 0)
        return std::nullopt;
    CProviderTemplate clTemplate;
    clTemplate.clStrName = cStrValue(clFile, clStrSection, QStringLiteral("Name"));
    clTemplate.clStrOutput = cStrValue(clFile, clStrSection, QStringLiteral("Output"));
    for (int n = 1; n <= iQuestions; ++n) {
        const QString clStrNumber = QString::number(n);
        if (!clFile.fHasKey(clStrSection, QStringLiteral("Titel") + clStrNumber))
            return std::nullopt;
        clTemplate.aclQuestions.append({cStrValue(clFile, clStrSection, QStringLiteral("Titel") + clStrNumber),
                                        cStrValue(clFile, clStrSection, QStringLiteral("Standard") + clStrNumber),
                                        cStrValue(clFile, clStrSection, QStringLiteral("Typ") + clStrNumber)});
    }
    return clTemplate;
}

} // namespace

QList<CProviderTemplate> CProviderTemplate::aclReadAll(const QString& clStrFileName)
{
    std::optional<CProfile::CSnapshot> optFile;
    try {
        optFile = CProfile(clStrFileName).clReadSnapshot();
    } catch (const CProfileException&) {
        // An unreadable template file offers no provider, as a missing one does.
        return {};
    }
    // Each template has a name: there are no more templates than values, whatever the count says.
    const qsizetype iCount = qMin<qsizetype>(optFile->GetInt(QStringLiteral("Provider"), QStringLiteral("Anzahl"), 0),
                                             optFile->iGetValueCount());
    QList<CProviderTemplate> aclTemplates;
    for (int k = 1; k <= iCount; ++k) {
        // A damaged or missing section is left out; the others are offered.
        if (std::optional<CProviderTemplate> optTemplate = optReadTemplate(*optFile, k))
            aclTemplates.append(std::move(*optTemplate));
    }
    return aclTemplates;
}
