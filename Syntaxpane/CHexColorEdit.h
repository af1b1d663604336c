// The colour edit of the colour settings: accepts only hexadecimal digits
// with an optional leading "#" (at most seven characters) or "(Default)";
// any other change is undone with a warning beep.
#pragma once

#include <QLineEdit>

#include <functional>

class CHexColorEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CHexColorEdit(QWidget* pclParent = nullptr);

    static bool fIsAcceptable(const QString& clStrText);
    // Called on getting the focus to write the text in its normal form.
    std::function<void()> m_fnNormalize;

protected:
    void focusInEvent(QFocusEvent* pclEvent) override;

private:
    void vCheck(const QString& clStrText);

    QString m_clStrAccepted;
    int m_iAcceptedCursor = 0;
};
