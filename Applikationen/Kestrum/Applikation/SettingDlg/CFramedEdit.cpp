/*
 * Paints two nested one-pixel frames over a line edit whose own frame is switched off. The text
 * colour lives in m_crText; setting or resetting it goes through vApplyColors, which puts it into
 * the palette with the scheme's background.
 */
#include "Applikationen/Kestrum/Applikation/SettingDlg/CFramedEdit.h"

#include "Controls/Tintkit/TintkitColors.h"

#include <QPainter>

namespace {

// The scheme's entries of the edit: 2 for its text and frame, 1 around it.
constexpr int s_iEditElement = 2;
constexpr int s_iOuterElement = 1;

} // namespace

CFramedEdit::CFramedEdit(QWidget* pclParent) : QLineEdit(pclParent), m_crText(Crf_GetTextColor(s_iEditElement))
{
    setFrame(false);
    setTextMargins(3, 2, 3, 2);
    vApplyColors();
}

void CFramedEdit::vSetTextColor(COLORREF crColor)
{
    m_crText = crColor;
    vApplyColors();
}

void CFramedEdit::vResetTextColor()
{
    vSetTextColor(Crf_GetTextColor(s_iEditElement));
}

void CFramedEdit::vApplyColors()
{
    QPalette clPalette = palette();
    clPalette.setColor(QPalette::Text, Tintkit::clColorFromRef(m_crText));
    clPalette.setColor(QPalette::Base, Tintkit::clColorFromRef(Crf_GetBkColor(s_iEditElement)));
    setPalette(clPalette);
    update();
}

void CFramedEdit::paintEvent(QPaintEvent* pclEvent)
{
    // The base class paints first, or its background would cover the frames. A one-pixel pen draws
    // one pixel beyond the rectangle's width and height, hence the -1.
    QLineEdit::paintEvent(pclEvent);
    QPainter clPainter(this);
    clPainter.setPen(Tintkit::clColorFromRef(Crf_GetBkColor(s_iOuterElement)));
    clPainter.drawRect(rect().adjusted(0, 0, -1, -1));
    clPainter.setPen(Tintkit::clColorFromRef(Crf_GetBorderColor(s_iEditElement)));
    clPainter.drawRect(rect().adjusted(1, 1, -2, -2));
}
