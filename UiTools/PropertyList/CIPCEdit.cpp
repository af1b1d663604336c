#include "UiTools/PropertyList/CIPCEdit.h"

#include "BasicTools/AlarmBeep.h"
#include "UiTools/PropertyList/CInPlaceControl.h"
#include "UiTools/PropertyList/InPlaceColors.h"

#include <QApplication>
#include <QKeyEvent>

CIPCEdit::CIPCEdit(CInPlaceControl* pclOwner)
    : QLineEdit(pclOwner), m_pclOwner(pclOwner)
{
    setObjectName(QStringLiteral("1001"));
    setFrame(false);
    connect(this, &QLineEdit::textChanged, this, &CIPCEdit::vCheckTyping);
}

void CIPCEdit::vShowValue(const CIPCValue& clValue)
{
    m_clTypedValue = clValue;
    // setText reports the change only when the text differs.
    m_fProgrammaticChange = text() != clValue.cStrGetText();
    setText(clValue.cStrGetText());
    m_fProgrammaticChange = false;
    vApplyColors();
}

void CIPCEdit::vApplyColors()
{
    using namespace InPlaceColors;
    COLORREF crText = crBlack;
    if (m_clTypedValue.fIsReference())
        crText = crReference;
    else if (m_pclOwner->clGetValue().cStrGetText().compare(cStrInvalidValue(), Qt::CaseInsensitive) == 0)
        crText = crInvalid;
    QPalette clPalette = palette();
    clPalette.setColor(QPalette::Base, clColor(m_pclOwner->crGetBkColor()));
    clPalette.setColor(QPalette::Window, clColor(m_pclOwner->crGetBkColor()));
    clPalette.setColor(QPalette::Text, clColor(crText));
    setPalette(clPalette);
}

void CIPCEdit::keyPressEvent(QKeyEvent* pclEvent)
{
    vRememberSelection();
    const QString clStrText = pclEvent->text();
    if (clStrText.size() == 1 && clStrText[0].isPrint()) {
        const QChar cFiltered = m_pclOwner->cFilterChar(clStrText[0]);
        if (cFiltered != clStrText[0]) {
            QKeyEvent clFiltered(pclEvent->type(), pclEvent->key(), pclEvent->modifiers(), QString(cFiltered),
                                 pclEvent->isAutoRepeat(), static_cast<ushort>(pclEvent->count()));
            QLineEdit::keyPressEvent(&clFiltered);
            pclEvent->setAccepted(clFiltered.isAccepted());
            return;
        }
    }
    QLineEdit::keyPressEvent(pclEvent);
}

void CIPCEdit::mouseReleaseEvent(QMouseEvent* pclEvent)
{
    vRememberSelection();
    QLineEdit::mouseReleaseEvent(pclEvent);
}

void CIPCEdit::focusInEvent(QFocusEvent* pclEvent)
{
    m_clLastValid = text();
    vRememberSelection();
    QLineEdit::focusInEvent(pclEvent);
}

void CIPCEdit::vRememberSelection()
{
    if (hasSelectedText()) {
        m_iSelStart = selectionStart();
        m_iSelEnd = selectionEnd();
    } else {
        m_iSelStart = m_iSelEnd = cursorPosition();
    }
}

bool CIPCEdit::fIsAcceptable(const CIPCValue& clValue) const
{
    if (!m_clStrLegalChars.isEmpty())
        for (const QChar c : clValue.pcGetValue())
            if (!m_clStrLegalChars.contains(c))
                return false;
    return m_pclOwner->fIsValid(clValue);
}

void CIPCEdit::vCheckTyping()
{
    if (m_fChecking)
        return;
    m_fChecking = true;
    const bool fWasReference = m_clTypedValue.fIsReference();
    bool fRewrite = false;
    if (!m_fProgrammaticChange) {
        if (m_clTypedValue.fHasDisplay()) {
            // Typing over a shown list entry: the first key clears the field.
            m_clTypedValue = QString();
            fRewrite = true;
        } else {
            m_clTypedValue = text();
        }
    }
    if (fIsAcceptable(m_clTypedValue)) {
        if (!m_fProgrammaticChange)
            m_pclOwner->vPostTypedValue(m_clTypedValue);
        if (fRewrite)
            setText(m_clTypedValue.pcGetValue());
        if (fWasReference)
            update();
        m_clLastValid = m_clTypedValue;
    } else {
        if (!fIsAcceptable(m_clLastValid))
            m_clLastValid = QString();
        vAlarmBeep();
        QApplication::beep();
        emit vInputRefused();
        setText(m_clLastValid.pcGetValue());
        m_clTypedValue = m_clLastValid;
        setSelection(m_iSelStart, m_iSelEnd - m_iSelStart);
        if (m_iSelStart == m_iSelEnd)
            setCursorPosition(m_iSelStart);
    }
    m_fProgrammaticChange = false;
    vApplyColors();
    m_fChecking = false;
}
