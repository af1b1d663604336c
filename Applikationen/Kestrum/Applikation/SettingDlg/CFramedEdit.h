// The edit of a routed object name: it draws its own frame and text in the
// colour scheme, and shows its text red while the name holds a character
// that is not allowed.
#pragma once

#include "Controls/Tintkit/TintkitTypes.h"

#include <QLineEdit>

class CFramedEdit : public QLineEdit {
public:
    explicit CFramedEdit(QWidget* pclParent);

    void vSetTextColor(COLORREF crColor);
    void vResetTextColor();
    COLORREF crGetTextColor() const { return m_crText; }

protected:
    void paintEvent(QPaintEvent* pclEvent) override;

private:
    void vApplyColors();
    COLORREF m_crText;
};
