// A multi-line edit that shows its vertical scroll bar only while the text
// has more lines than fit.
#pragma once

#include <QPlainTextEdit>

class CAutoScrollEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CAutoScrollEdit(QWidget* pclParent = nullptr);
    // Run after every change of the text and of the size.
    void vUpdateScrollBar();

protected:
    void resizeEvent(QResizeEvent* pclEvent) override;
};
