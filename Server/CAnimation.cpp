// The status-bar animation.
#include "Server/CAnimation.h"

#include <QMouseEvent>

CAnimation::CAnimation(QWidget* pclParent) : QProgressBar(pclParent)
{
    setObjectName(QString::number(s_iId));
    setTextVisible(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // A busy bar runs endlessly.
    setRange(0, 0);
}

void CAnimation::vStop()
{
    // A maximum other than 0 ends the busy display and makes fIsRunning() return false.
    setRange(0, 1);
    setValue(0);
}

void CAnimation::mousePressEvent(QMouseEvent* pclEvent)
{
    // An accepted mouse event isn't passed on to the parent widget.
    pclEvent->accept();
}

void CAnimation::mouseReleaseEvent(QMouseEvent* pclEvent)
{
    pclEvent->accept();
}

void CAnimation::mouseDoubleClickEvent(QMouseEvent* pclEvent)
{
    pclEvent->accept();
}
