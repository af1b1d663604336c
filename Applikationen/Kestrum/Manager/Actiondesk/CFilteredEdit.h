// Line edits of the type windows that filter what the user types: the whole
// text is checked after each change (so a pasted text is judged as a whole);
// a refused change beeps and puts back the last accepted text and the
// selection the user had before the key press.
#pragma once

#include <QLineEdit>

class CFilteredEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CFilteredEdit(QWidget* pclParent);

protected:
    // Whether the text may stand.
    virtual bool fAccepts(const QString& clStrText) const = 0;
    // True when the text consists of allowed characters only.
    bool fOnlyAllowed(const QString& clStrText) const;
    void keyPressEvent(QKeyEvent* pclEvent) override;
    void focusInEvent(QFocusEvent* pclEvent) override;

    QString m_clStrAllowed;

private:
    void vOnTextChanged(const QString& clStrText);

    int m_dwSelStart = 0;
    int m_dwSelEnd = 0;
    QString m_clStrLastValid;
    bool m_fRestoring = false;
};

// Decimal numbers: digits, a leading '-' and at most one decimal divider.
class CNumberEdit : public CFilteredEdit {
    Q_OBJECT
public:
    explicit CNumberEdit(QWidget* pclParent);
    // The divider's occurrences in the text become the new divider.
    void vSetDecimalDivider(char cDivider);

protected:
    bool fAccepts(const QString& clStrText) const override;

private:
    char m_cDecimalDivider = ',';
};

// Integers with a leading '-', optionally a percentage from 0 to 100 with a trailing '%'.
class CIntEdit : public CFilteredEdit {
    Q_OBJECT
public:
    explicit CIntEdit(QWidget* pclParent);
    // Switched off, every '%' leaves the text.
    void vSetPercent(bool fOn);
    // The number the text starts with, as strtol reads it (base 10; no digits: 0).
    static long lLeadingNumber(const QString& clStrText);

protected:
    bool fAccepts(const QString& clStrText) const override;

private:
    bool m_fPercent = false;
};

// 7-bit characters only.
class CURLEdit : public CFilteredEdit {
    Q_OBJECT
public:
    explicit CURLEdit(QWidget* pclParent);

protected:
    bool fAccepts(const QString& clStrText) const override;
};

// Hexadecimal digits only: a colour as RRGGBB.
class CHexEdit : public CFilteredEdit {
    Q_OBJECT
public:
    explicit CHexEdit(QWidget* pclParent);

protected:
    bool fAccepts(const QString& clStrText) const override;
};
