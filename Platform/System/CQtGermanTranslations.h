// Qt's own texts in German: the context menus of the edits and cell editors,
// the standard buttons and the dialogs Qt draws itself, and the web engine's
// menus, from the translations the system ships in Qt's translation folder;
// and the German locale for what Qt writes itself (dates, the file types of
// the file dialog), whatever the machine's locale. Every program with windows
// keeps one for its whole run.
#pragma once

#include <QLocale>

#include <memory>
#include <vector>

class QTranslator;

class CQtGermanTranslations {
public:
    // Makes Qt take the machine's locale as German for what it writes with
    // it (the file dialog's dates and sizes), leaving the C library and the
    // programs started later with the user's own. Call before the application
    // object is made: Qt reads the machine's locale once, when it is made.
    static void vTakeGermanAsSystemLocale();
    // Installs the translations that are there; one that is missing is
    // reported as a warning and Qt keeps its English text for it.
    CQtGermanTranslations();
    // Removes them from the application again, and gives back the locale.
    ~CQtGermanTranslations();

    CQtGermanTranslations(const CQtGermanTranslations&) = delete;
    CQtGermanTranslations& operator=(const CQtGermanTranslations&) = delete;

private:
    std::vector<std::unique_ptr<QTranslator>> m_clAryTranslators;
    QLocale m_clOldLocale;
};
