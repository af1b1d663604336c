// A line edit that takes only texts its rule accepts: an edit that breaks
// the rule beeps and brings back the last accepted text with its selection,
// so a refused key leaves text and caret as they were. The text it holds
// when it gets the focus counts as accepted, unchecked.
#pragma once

#include <QLineEdit>

class CCheckedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CCheckedLineEdit(QWidget* pclParent = nullptr);

    // Takes the text as the accepted one, unchecked.
    void vSetAcceptedText(const QString& clStrText);

protected:
    virtual bool fAccepts(const QString& clStrText) const = 0;

    void keyPressEvent(QKeyEvent* pclEvent) override;
    void mouseReleaseEvent(QMouseEvent* pclEvent) override;
    void focusInEvent(QFocusEvent* pclEvent) override;

private:
    void vRememberSelection();
    void vOnEdited(const QString& clStrText);

    QString m_clStrLastAccepted;
    int m_iSelectionStart = 0;
    int m_iSelectionLength = 0;
    int m_iCursor = 0;
};
