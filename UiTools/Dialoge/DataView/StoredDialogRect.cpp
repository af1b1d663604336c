/*
 * Turns a dialog's geometry into four comma-separated numbers and back, and keeps the text under a
 * numbered setting. Loading runs from text to rectangle, then through the screen check, and only
 * then to setGeometry.
 */
#include "UiTools/Dialoge/DataView/StoredDialogRect.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CKestrumRegistryAccess.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDataBasisChange.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

QRect clDialogRectFromText(const QString& clStrText)
{
    const QStringList clStrAryParts = clStrText.split(u',');
    // Empty parts count too: "10,20,,300" passes this test and fails at the number conversion
    // below, while an empty text gives one part and stops here.
    if (clStrAryParts.size() != 4)
        return QRect();
    int aiValues[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool fNumber = false;
        aiValues[i] = clStrAryParts[i].trimmed().toInt(&fNumber);
        if (!fNumber)
            return QRect();
    }
    return QRect(aiValues[0], aiValues[1], aiValues[2], aiValues[3]);
}

QString cStrDialogRectText(const QRect& clRect)
{
    // Width and height are written, not right and bottom, to match the QRect constructor used for
    // reading.
    return QStringLiteral("%1,%2,%3,%4")
        .arg(QString::number(clRect.left()), QString::number(clRect.top()), QString::number(clRect.width()), QString::number(clRect.height()));
}

bool fDialogRectFitsScreen(const QRect& clRect, const QWidget* pclDialog)
{
    // With no screen at all the answer is false and the dialog keeps its place.
    const QScreen* pclScreen = pclDialog->screen() ? pclDialog->screen() : QGuiApplication::primaryScreen();
    return pclScreen && CDataBasisChange::fRectFits(clRect, pclScreen->availableGeometry().size());
}

void vApplyDialogRect(QWidget* pclDialog, const QRect& clRect)
{
    if (fDialogRectFitsScreen(clRect, pclDialog))
        pclDialog->setGeometry(clRect);
}

void vApplyStoredDialogRect(QWidget* pclDialog, CApplikationInterface* pclApplicationInterface, int iSetting)
{
    if (CKestrumRegistryAccess* pclRegistry = pclApplicationInterface ? pclApplicationInterface->m_pclRegistry : nullptr)
        vApplyDialogRect(pclDialog, clDialogRectFromText(pclRegistry->cStrGetString(iSetting)));
}

void vStoreDialogRect(const QWidget* pclDialog, CApplikationInterface* pclApplicationInterface, int iSetting)
{
    // geometry() leaves out the window frame just as setGeometry does, so storing and applying do
    // not shift the dialog by its title bar.
    if (CKestrumRegistryAccess* pclRegistry = pclApplicationInterface ? pclApplicationInterface->m_pclRegistry : nullptr)
        pclRegistry->vSetString(iSetting, cStrDialogRectText(pclDialog->geometry()));
}
