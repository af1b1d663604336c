// "Appletressourcen Konflikt": an imported applet and a resource of the
// project share a file name; applets cannot be renamed, so the user chooses
// to overwrite, to keep the existing one, or to stop the import.
#pragma once

#include "BasicTools/CInteraction.h"

#include <QDialog>

class CAppletConflictDlg : public QDialog {
    Q_OBJECT
public:
    CAppletConflictDlg(const QString& clStrImportedName, const QString& clStrImportedSource, const QString& clStrExistingName,
                       const QString& clStrExistingSource, QWidget* pclParent = nullptr);

    // 1 "Applet überschreiben", 0 "Applet nicht importieren", -1 "Import abbrechen" (also Escape).
    int DoModal();
    CInteraction::AppletConflict eGetAnswer() const;
    void reject() override;

    static QString cStrExplanation(const QString& clStrImportedName, const QString& clStrExistingName,
                                   const QString& clStrExistingSource);

private:
    int m_iResult = -1;
};
