#include "Platform/System/CQtGermanTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt's widgets and dialogs, and the web engine's page actions.
constexpr const char* s_apszQtCatalogues[] = {"qtbase", "qtwebengine"};

} // namespace

void CQtGermanTranslations::vTakeGermanAsSystemLocale()
{
    // Qt reads the locale's variables (LC_ALL first) when its system locale is
    // first asked for and keeps what it read; the variables go back at once.
    const bool fHadAll = qEnvironmentVariableIsSet("LC_ALL");
    const QByteArray baAll = qgetenv("LC_ALL");
    qputenv("LC_ALL", "de_DE.UTF-8");
    (void)QLocale::system();
    if (fHadAll)
        qputenv("LC_ALL", baAll);
    else
        qunsetenv("LC_ALL");
}

CQtGermanTranslations::CQtGermanTranslations()
{
    const QString clStrFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale clGerman(QLocale::German, QLocale::Germany);
    // Qt's dates and the file dialog's type names follow the default locale, not the translations.
    QLocale::setDefault(clGerman);
    for (const char* pszCatalogue : s_apszQtCatalogues) {
        auto pclTranslator = std::make_unique<QTranslator>();
        if (!pclTranslator->load(clGerman, QString::fromLatin1(pszCatalogue), QStringLiteral("_"), clStrFolder)) {
            qWarning("Die deutschen Texte von Qt (%s) fehlen in %s; Qt zeigt dafür englische Texte.", pszCatalogue,
                     qPrintable(clStrFolder));
            continue;
        }
        QCoreApplication::installTranslator(pclTranslator.get());
        m_clAryTranslators.push_back(std::move(pclTranslator));
    }
}

CQtGermanTranslations::~CQtGermanTranslations()
{
    for (const std::unique_ptr<QTranslator>& pclTranslator : m_clAryTranslators)
        QCoreApplication::removeTranslator(pclTranslator.get());
    QLocale::setDefault(m_clOldLocale);
}
