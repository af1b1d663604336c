// The save dialog of table template files: a file dialog in the template
// folder whose file-type row gives way to the check box "Speichern inklusive
// Daten" (control 24000, ticked at start).
#pragma once

#include <QFileDialog>

class QCheckBox;

class CSaveTemplateDlg : public QFileDialog {
    Q_OBJECT
public:
    // Proposes the table's name in the template folder below the database folder.
    CSaveTemplateDlg(const QString& clStrTable, QWidget* pclParent);

    QString cStrChosenPath() const;
    // Whether the rows go into the file, as the box was when the name was accepted.
    bool fWithData() const { return m_fWithData; }

public slots:
    void accept() override;

private:
    QCheckBox* m_pclWithData = nullptr;
    bool m_fWithData = true;
};
