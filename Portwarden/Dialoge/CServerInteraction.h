// How the server asks and reports while it runs with a desktop: message boxes
// with the buttons of the message-box type. Installed at start-up.
#pragma once

#include "BasicTools/CInteraction.h"

class CServerInteraction : public CInteraction {
public:
    int iReportException(const CException& clException, unsigned uiType, ReportTitle eTitle) override;
    int iMessageBox(const QString& clStrText, unsigned uiType, const QString& clStrCaption = QString()) override;
    void vRequestQuit(int iExitCode) override;
};
