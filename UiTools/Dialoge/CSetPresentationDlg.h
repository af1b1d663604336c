// "Präsentationslose Dokumente": imported documents came without a
// presentation; the user picks the one they go to from the sorted names,
// or ends the import with "Import abbrechen".
#pragma once

#include "BasicTools/CInteraction.h"

#include <QDialog>

class QComboBox;

class CSetPresentationDlg : public QDialog {
    Q_OBJECT
public:
    // The texts and names are copied.
    explicit CSetPresentationDlg(const CInteraction::CPresentationChoice& clChoice, QWidget* pclParent = nullptr);

    // IDOK with a name chosen; IDCANCEL ends the import.
    int DoModal();
    void reject() override;
    QString cStrGetChosen() const;

private:
    QComboBox* m_pclCombo = nullptr;
};
