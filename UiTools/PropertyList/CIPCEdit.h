// The edit field of an in-place control. Every change of its text is
// checked: the characters must be legal and the owner must accept the typed
// value; a refused change beeps and puts back the last valid text and the
// selection it had before the key or click.
#pragma once

#include "UiTools/PropertyList/CIPCValue.h"

#include <QLineEdit>

class CInPlaceControl;

class CIPCEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CIPCEdit(CInPlaceControl* pclOwner);

    // The characters the user may type; empty allows every character.
    void vSetLegalChars(const QString& clStrLegal) { m_clStrLegalChars = clStrLegal; }
    const QString& cStrGetLegalChars() const { return m_clStrLegalChars; }
    // Shows the value as the owner gives it (not typed by the user).
    void vShowValue(const CIPCValue& clValue);
    const CIPCValue& clGetTypedValue() const { return m_clTypedValue; }
    // Text colour of the owner's rules: green reference, red invalid, black.
    void vApplyColors();

signals:
    // A typed change was refused (the beep).
    void vInputRefused();

protected:
    void keyPressEvent(QKeyEvent* pclEvent) override;
    void mouseReleaseEvent(QMouseEvent* pclEvent) override;
    void focusInEvent(QFocusEvent* pclEvent) override;

private:
    void vCheckTyping();
    bool fIsAcceptable(const CIPCValue& clValue) const;
    void vRememberSelection();

    CInPlaceControl* m_pclOwner;
    QString m_clStrLegalChars;
    int m_iSelStart = 0;
    int m_iSelEnd = 0;
    CIPCValue m_clTypedValue;
    CIPCValue m_clLastValid;
    bool m_fProgrammaticChange = false;
    // The check changes the text itself; those changes are not checked again.
    bool m_fChecking = false;
};
