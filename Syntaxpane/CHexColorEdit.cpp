/*
 * Each acceptable text is remembered with its cursor position, and an edit by the user that gives
 * an unacceptable one is replaced by the remembered state.
 */
#include "Syntaxpane/CHexColorEdit.h"

#include <QApplication>

namespace {

constexpr int s_iMaxHexColorText = 7;

} // namespace

CHexColorEdit::CHexColorEdit(QWidget* pclParent) : QLineEdit(pclParent)
{
    connect(this, &QLineEdit::textEdited, this, &CHexColorEdit::vCheck);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& clStrText) {
        if (fIsAcceptable(clStrText)) {
            m_clStrAccepted = clStrText;
            m_iAcceptedCursor = cursorPosition();
        }
    });
}

// Unfinished input such as "" or "#1f" must pass, or nobody could type a colour. "(Default)"
// passes only as a whole.
bool CHexColorEdit::fIsAcceptable(const QString& clStrText)
{
    if (clStrText == QLatin1String("(Default)"))
        return true;
    if (clStrText.size() > s_iMaxHexColorText)
        return false;
    for (qsizetype i = 0; i < clStrText.size(); ++i) {
        const QChar c = clStrText[i];
        const bool fHex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!fHex && !(c == u'#' && i == 0))
            return false;
    }
    return true;
}

void CHexColorEdit::vCheck(const QString& clStrText)
{
    if (fIsAcceptable(clStrText))
        return;
    QApplication::beep();
    // Copied first, because setText triggers the textChanged handler, which overwrites the
    // remembered cursor before it is restored.
    const QString clStrBack = m_clStrAccepted;
    const int iCursor = m_iAcceptedCursor;
    setText(clStrBack);
    setCursorPosition(qMin(iCursor, int(clStrBack.size())));
}

void CHexColorEdit::focusInEvent(QFocusEvent* pclEvent)
{
    QLineEdit::focusInEvent(pclEvent);
    if (m_fnNormalize)
        m_fnNormalize();
}
