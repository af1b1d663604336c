#include "UiTools/Dialoge/CTemplateSchemes.h"

#include "Platform/System/CProfile.h"

#include <QDir>

namespace {

// A value as a 256-byte buffer holds it, with each written "\n" a line break.
QString cStrTemplateSchemeValue(const CProfile& clFile, const QString& clStrSection, const QString& clStrKey)
{
    QString clStrValue = clFile.GetString(clStrSection, clStrKey, QString()).left(255);
    clStrValue.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    return clStrValue;
}

} // namespace

QString CTemplateSchemes::cStrFolder(const QString& clStrDatabaseFolder)
{
    return QDir(clStrDatabaseFolder).filePath(QStringLiteral("TemplateScheme"));
}

QList<CTemplateSchemes::SScheme> CTemplateSchemes::aclRead(const QString& clStrDatabaseFolder)
{
    const CProfile clFile(QDir(cStrFolder(clStrDatabaseFolder)).filePath(QStringLiteral("TemplateScheme.txt")));
    const int iCount = clFile.GetInt(QStringLiteral("TemplateScheme"), QStringLiteral("Anzahl"), 0);
    QList<SScheme> aclSchemes;
    for (int i = 1; i <= iCount; ++i) {
        const QString clStrSection = QStringLiteral("TemplateScheme%1").arg(i);
        SScheme clScheme{cStrTemplateSchemeValue(clFile, clStrSection, QStringLiteral("Name")),
                         cStrTemplateSchemeValue(clFile, clStrSection, QStringLiteral("Datei"))};
        // A scheme is a file of the scheme folder: a path that leads out of it names none.
        const QString clStrClean = QDir::cleanPath(QString(clScheme.clStrFile).replace(u'\\', u'/'));
        if (QDir::isAbsolutePath(clStrClean) || clStrClean == QLatin1String("..") || clStrClean.startsWith(QLatin1String("../")))
            clScheme.clStrFile.clear();
        aclSchemes.append(clScheme);
    }
    return aclSchemes;
}

QString CTemplateSchemes::cStrPath(const QString& clStrDatabaseFolder, const SScheme& clScheme)
{
    return QDir(cStrFolder(clStrDatabaseFolder)).filePath(QString(clScheme.clStrFile).replace(u'\\', u'/'));
}
