/*
 * Tests entry texts and sends each failure through one helper, which shows the message, moves the
 * focus and returns false for the check to pass on.
 */
#include "UiTools/DialogDataChecks.h"

#include "BasicTools/CInteraction.h"
#include "BasicTools/StringTools.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QWidget>

namespace {

bool fDialogDataCheckFails(const QString& clStrMessage, QWidget* pclControl)
{
    CInteraction::instance().iMessageBox(clStrMessage, MB_OK | MB_ICONEXCLAMATION);
    if (pclControl)
        pclControl->setFocus(Qt::OtherFocusReason);
    return false;
}

} // namespace

bool DDV_MinLength(const QString& clStrText, int iMinLength, const QString& clStrMessage, QWidget* pclControl)
{
    // The length counts spaces too, and the minimum itself passes: with 4, "abcd" is accepted and
    // "abc" is not.
    if (clStrText.size() >= iMinLength)
        return true;
    return fDialogDataCheckFails(QString(clStrMessage).replace(QLatin1String("%1"), QString::number(iMinLength)),
                                 pclControl);
}

bool DDV_DigitsOnly(const QString& clStrText, const QString& clStrMessage, const QString& clStrCharacterMessage,
                    QWidget* pclControl)
{
    // An empty text passes, as there is no character to refuse; a required entry needs
    // DDV_MinLength as well.
    for (const QChar c : clStrText) {
        if (fIsDigit(c))
            continue;
        const QString clStrCharacter = QString(clStrCharacterMessage).replace(QLatin1String("%1"), QString(c));
        return fDialogDataCheckFails(clStrMessage + QLatin1Char('\n') + clStrCharacter, pclControl);
    }
    return true;
}
