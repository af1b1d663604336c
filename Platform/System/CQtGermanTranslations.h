// Qt's own texts in German: the context menus of the edits and cell editors,
// the standard buttons and the dialogs Qt draws itself, and the web engine's
// menus, from the translations the system ships in Qt's translation folder.
// Every program with windows keeps one for its whole run.
#pragma once

#include <memory>
#include <vector>

class QTranslator;

class CQtGermanTranslations {
public:
    // Installs the translations that are there; one that is missing is
    // reported as a warning and Qt keeps its English text for it.
    CQtGermanTranslations();
    // Removes them from the application again.
    ~CQtGermanTranslations();

    CQtGermanTranslations(const CQtGermanTranslations&) = delete;
    CQtGermanTranslations& operator=(const CQtGermanTranslations&) = delete;

private:
    std::vector<std::unique_ptr<QTranslator>> m_clAryTranslators;
};
