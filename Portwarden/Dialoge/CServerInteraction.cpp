// Message boxes of the server.
#include "Portwarden/Dialoge/CServerInteraction.h"

#include "Exception/CPellmoorException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// Turns a message-box type into a Qt message box and gives the pressed button back as a number
// such as IDOK or IDYES. Exceptions and plain texts both end in iAsk, which finds the button set
// in a table, waits until the box is closed and maps the button back through the same table. An
// unknown type, or a result that is not in the set, gets the base class's default answer.
struct ButtonSet {
    unsigned uiType;
    QList<QPair<QMessageBox::StandardButton, int>> aButtons;
};

int iAsk(const QString& clStrText, unsigned uiType, const QString& clStrCaption)
{
    static const ButtonSet s_aSets[] = {
        {MB_OK, {{QMessageBox::Ok, IDOK}}},
        {MB_OKCANCEL, {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}},
        {MB_ABORTRETRYIGNORE, {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}}},
        {MB_YESNOCANCEL, {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}}},
        {MB_YESNO, {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}},
        {MB_RETRYCANCEL, {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}},
    };
    // Only the button bits choose the set. Icon or default-button bits in uiType do not change the
    // box, which shows the warning icon in each case.
    const unsigned uiButtons = uiType & MB_TYPEMASK;
    for (const ButtonSet& clSet : s_aSets) {
        if (clSet.uiType != uiButtons)
            continue;
        QMessageBox::StandardButtons eButtons;
        for (const auto& clButton : clSet.aButtons)
            eButtons |= clButton.first;
        QMessageBox clBox(QMessageBox::Warning, clStrCaption.isEmpty() ? QStringLiteral("Borvane WebServer") : clStrCaption,
                          clStrText, eButtons);
        const int iPressed = clBox.exec();
        for (const auto& clButton : clSet.aButtons) {
            if (clButton.first == iPressed)
                return clButton.second;
        }
        return CInteraction::iSafeDefaultAnswer(uiType);
    }
    return CInteraction::iSafeDefaultAnswer(uiType);
}

} // namespace

int CServerInteraction::iReportException(const CException& clException, unsigned uiType, ReportTitle)
{
    // An exception of this family supplies its full text, any other its plain message. The empty
    // caption makes iAsk use the server's title.
    const auto* pclFamily = dynamic_cast<const CPellmoorException*>(&clException);
    return iAsk(pclFamily ? pclFamily->cStrGetFullText() : clException.cStrGetErrorMessage(), uiType, QString());
}

int CServerInteraction::iMessageBox(const QString& clStrText, unsigned uiType, const QString& clStrCaption)
{
    return iAsk(clStrText, uiType, clStrCaption);
}

void CServerInteraction::vRequestQuit(int iExitCode)
{
    QApplication::exit(iExitCode);
}
