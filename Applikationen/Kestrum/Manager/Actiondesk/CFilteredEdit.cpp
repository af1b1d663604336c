/*
 * Filters typing after the fact: keyPressEvent notes the selection, Qt applies the key, and
 * vOnTextChanged asks the subclass's fAccepts about the new text. A refused text is replaced by
 * the last accepted one. The subclasses differ in their allowed characters and their fAccepts.
 */
#include "Applikationen/Kestrum/Manager/Actiondesk/CFilteredEdit.h"

#include "BasicTools/AlarmBeep.h"

#include <QKeyEvent>

CFilteredEdit::CFilteredEdit(QWidget* pclParent) : QLineEdit(pclParent)
{
    connect(this, &QLineEdit::textChanged, this, &CFilteredEdit::vOnTextChanged);
}

bool CFilteredEdit::fOnlyAllowed(const QString& clStrText) const
{
    for (const QChar cChar : clStrText)
        if (!m_clStrAllowed.contains(cChar))
            return false;
    return true;
}

void CFilteredEdit::keyPressEvent(QKeyEvent* pclEvent)
{
    // Noted before the base class handles the key, which changes the cursor and the selection.
    if (hasSelectedText()) {
        m_dwSelStart = selectionStart();
        m_dwSelEnd = selectionEnd();
    } else {
        m_dwSelStart = m_dwSelEnd = cursorPosition();
    }
    QLineEdit::keyPressEvent(pclEvent);
}

void CFilteredEdit::focusInEvent(QFocusEvent* pclEvent)
{
    m_clStrLastValid = text();
    QLineEdit::focusInEvent(pclEvent);
}

void CFilteredEdit::vOnTextChanged(const QString& clStrText)
{
    // Putting the old text back signals a change again; the flag keeps that one from being judged.
    if (m_fRestoring)
        return;
    // A text the program sets (not modified by the user) is taken as it is:
    // damaged stored values are shown, not hidden.
    if (!isModified() || fAccepts(clStrText)) {
        m_clStrLastValid = clStrText;
        return;
    }
    vAlarmBeep();
    m_fRestoring = true;
    setText(m_clStrLastValid);
    m_fRestoring = false;
    // Still the user's text: the next change is filtered again.
    setModified(true);
    setSelection(m_dwSelStart, m_dwSelEnd - m_dwSelStart);
}

CNumberEdit::CNumberEdit(QWidget* pclParent) : CFilteredEdit(pclParent)
{
    m_clStrAllowed = QStringLiteral("1234567890-,");
}

void CNumberEdit::vSetDecimalDivider(char cDivider)
{
    // The old divider is still needed for the replacement, so the member changes only afterwards:
    // "3,5" becomes "3.5" for a point.
    m_clStrAllowed = QStringLiteral("1234567890-") + QLatin1Char(cDivider);
    QString clStrText = text();
    clStrText.replace(QLatin1Char(m_cDecimalDivider), QLatin1Char(cDivider));
    m_cDecimalDivider = cDivider;
    setText(clStrText);
}

bool CNumberEdit::fAccepts(const QString& clStrText) const
{
    // An index of -1 (no minus) or 0 (leading) passes, so "-5" is accepted while "5-3" and "--5"
    // are not. A lone "-" passes too, or no negative number could be typed.
    return clStrText.lastIndexOf(u'-') <= 0 && clStrText.count(QLatin1Char(m_cDecimalDivider)) <= 1 && fOnlyAllowed(clStrText);
}

CIntEdit::CIntEdit(QWidget* pclParent) : CFilteredEdit(pclParent)
{
    m_clStrAllowed = QStringLiteral("1234567890-");
}

void CIntEdit::vSetPercent(bool fOn)
{
    m_fPercent = fOn;
    m_clStrAllowed = fOn ? QStringLiteral("1234567890-%") : QStringLiteral("1234567890-");
    if (!fOn)
        setText(text().remove(u'%'));
}

bool CIntEdit::fAccepts(const QString& clStrText) const
{
    // With percent switched off, '%' is not an allowed character and is refused here, so the
    // checks below need no look at the mode.
    if (!fOnlyAllowed(clStrText) || clStrText.lastIndexOf(u'-') > 0)
        return false;
    const qsizetype iPercent = clStrText.indexOf(u'%');
    if (iPercent == -1)
        return true;
    // "50%" passes, "5%0" and "101%" do not; a second '%' fails because the first is then not
    // last.
    if (iPercent != clStrText.size() - 1)
        return false;
    const long lValue = lLeadingNumber(clStrText);
    return lValue >= 0 && lValue <= 100;
}

long CIntEdit::lLeadingNumber(const QString& clStrText)
{
    const QString clStrTrimmed = clStrText.trimmed();
    qsizetype iEnd = clStrTrimmed.startsWith(u'-') || clStrTrimmed.startsWith(u'+') ? 1 : 0;
    // The limit of 128 keeps out digits of other scripts, which isDigit would accept. "-12%" gives
    // -12, and a sign without digits gives 0.
    while (iEnd < clStrTrimmed.size() && clStrTrimmed[iEnd].unicode() < 128 && clStrTrimmed[iEnd].isDigit())
        ++iEnd;
    return clStrTrimmed.left(iEnd).toLong();
}

CURLEdit::CURLEdit(QWidget* pclParent) : CFilteredEdit(pclParent) {}

bool CURLEdit::fAccepts(const QString& clStrText) const
{
    for (const QChar cChar : clStrText)
        if (cChar.unicode() >= 128)
            return false;
    return true;
}

CHexEdit::CHexEdit(QWidget* pclParent) : CFilteredEdit(pclParent)
{
    m_clStrAllowed = QStringLiteral("0123456789abcdefABCDEF");
}

bool CHexEdit::fAccepts(const QString& clStrText) const
{
    return fOnlyAllowed(clStrText);
}
