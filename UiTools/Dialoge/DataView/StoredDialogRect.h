// The place of a data-view dialog kept in a setting as "left,top,width,height":
// applied only when it lies wholly inside the maximised window.
#pragma once

#include <QRect>
#include <QString>

class CApplikationInterface;
class QWidget;

// The rectangle of "left,top,width,height"; nothing usable gives an empty one.
QRect clDialogRectFromText(const QString& clStrText);
QString cStrDialogRectText(const QRect& clRect);
// Whether a stored rectangle may be used on this screen.
bool fDialogRectFitsScreen(const QRect& clRect, const QWidget* pclDialog);
void vApplyDialogRect(QWidget* pclDialog, const QRect& clRect);
void vApplyStoredDialogRect(QWidget* pclDialog, CApplikationInterface* pclApplicationInterface, int iSetting);
void vStoreDialogRect(const QWidget* pclDialog, CApplikationInterface* pclApplicationInterface, int iSetting);
