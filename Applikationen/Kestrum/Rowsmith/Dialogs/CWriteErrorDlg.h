// "Fehler beim Schreiben eines Feldwertes" (dialog 9009): a value the table
// refuses while its rows are written, with the error's text, asking for a
// value to use instead and whether it stands for every further refusal.
#pragma once

#include "Applikationen/Kestrum/Rowsmith/Core/CTemplateWriteErrors.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

class CWriteErrorDlg : public QDialog {
    Q_OBJECT
public:
    CWriteErrorDlg(const QString& clStrMessage, const QString& clStrValue, QWidget* pclParent);

    CWriteErrorAnswer clAnswer() const;

    // The asking function of the write errors, with this dialog over the parent.
    static FnAskWriteError fnAsker(QWidget* pclParent);

private:
    QLineEdit* m_pclValue = nullptr;
    QCheckBox* m_pclForAll = nullptr;
};
