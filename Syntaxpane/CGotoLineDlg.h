// "Gehe zu": asks for the number of the line to jump to.
#pragma once

#include <QDialog>

class QLineEdit;

class CGotoLineDlg : public QDialog {
    Q_OBJECT
public:
    explicit CGotoLineDlg(QWidget* pclParent = nullptr);

    void vSetLineNumber(int iLine);
    // The number taken on OK.
    int iGetLineNumber() const { return m_iLine; }

    void accept() override;

private:
    QLineEdit* m_pclEdit;
    int m_iLine = 0;
};
