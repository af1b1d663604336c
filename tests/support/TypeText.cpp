#include "support/TypeText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

void vTypeText(QWidget* pclWidget, const QString& clStrText)
{
    for (const QChar c : clStrText) {
        const int iKey = c.isLetterOrNumber() && c.unicode() < 128 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent clPress(QEvent::KeyPress, iKey, Qt::NoModifier, QString(c));
        QKeyEvent clRelease(QEvent::KeyRelease, iKey, Qt::NoModifier, QString(c));
        QApplication::sendEvent(pclWidget, &clPress);
        QApplication::sendEvent(pclWidget, &clRelease);
    }
}
