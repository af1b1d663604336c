// Reporting and asking for Rowsmith's windows through the interaction.
#include "Applikationen/Kestrum/Rowsmith/Dialogs/RowsmithCommand.h"

#include "BasicTools/CInteraction.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QApplication>
#include <QString>

// Runs a command and reports a CPellmoorException or CException instead of passing it on, while
// notices and questions go through CInteraction. Exceptions of other types still reach the caller
// of vRunReported.
void vRunReported(const std::function<void()>& fnCommand)
{
    try {
        fnCommand();
    } catch (const CPellmoorException& e) {
        e.ReportError(MB_OK);
    } catch (const CException& e) {
        // Wrapped so that a plain CException is reported in the same way as Rowsmith's own.
        CKestrumException(e).ReportError(MB_OK);
    }
}

void vShowErrorMessage(const QString& clStrMessage)
{
    if (!clStrMessage.isEmpty())
        CInteraction::instance().iMessageBox(clStrMessage, MB_OK, QStringLiteral("Fehler"));
}

bool fAskYesNo(const QString& clStrQuestion, const QString& clStrCaption)
{
    // Every result other than IDYES counts as No.
    return CInteraction::instance().iMessageBox(clStrQuestion, MB_YESNO, clStrCaption) == IDYES;
}

void vWarningBeep()
{
    QApplication::beep();
}
