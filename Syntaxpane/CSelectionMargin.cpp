/*
 * Paints the strip beside the text and turns mouse positions into line selections, which the view
 * carries out.
 */
#include "Syntaxpane/CSelectionMargin.h"

#include "Syntaxpane/CHtmlCodeView.h"

#include <QMouseEvent>
#include <QPainter>

CSelectionMargin::CSelectionMargin(CHtmlCodeView& clView) : QWidget(&clView), m_clView(clView)
{
    setObjectName(QStringLiteral("SelectionMargin"));
    setCursor(Qt::ArrowCursor);
}

void CSelectionMargin::paintEvent(QPaintEvent* pclEvent)
{
    QPainter clPainter(this);
    clPainter.fillRect(pclEvent->rect(), palette().color(QPalette::Window));
}

void CSelectionMargin::mousePressEvent(QMouseEvent* pclEvent)
{
    // Without Shift the second argument is false, which starts a new selection.
    if (pclEvent->button() == Qt::LeftButton)
        m_clView.vSelectLinesTo(int(pclEvent->position().y()), pclEvent->modifiers() & Qt::ShiftModifier);
}

void CSelectionMargin::mouseMoveEvent(QMouseEvent* pclEvent)
{
    // In a move event button() is Qt::NoButton, so the held buttons are tested.
    if (pclEvent->buttons() & Qt::LeftButton)
        m_clView.vSelectLinesTo(int(pclEvent->position().y()), true);
}
