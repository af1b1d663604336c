// How a program with windows asks and reports: exceptions in the message
// dialog, message boxes with the buttons of the message-box type, shown on
// the application's thread whichever thread asks. Requests without a dialog
// of their own yet keep the interface's defaults.
#pragma once

#include "BasicTools/CInteraction.h"

#include <memory>

class QMessageBox;
class QWidget;

class CWindowInteraction : public CInteraction {
public:
    int iReportException(const CException& clException, unsigned uiType, ReportTitle eTitle) override;
    int iMessageBox(const QString& clStrText, unsigned uiType, const QString& clStrCaption = QString()) override;
    void vRequestQuit(int iExitCode) override;
    int iConfirmDelete(const CDeleteConfirmation& clConfirmation) override;
    // The picker remembers its place in setting 8 of the data model's application interface.
    bool fChooseColor(QString& clStrColor, const QString& clStrTitle) override;
    bool fShowImportReport(const QString& clStrReport, CImportReportPlacement& clPlacement, QObject* pclParent) override;
    bool fChoosePresentation(CPresentationChoice& clChoice, QObject* pclParent) override;

    // The message box of iMessageBox with its buttons 1, 2 and 4 as their ids,
    // and the answer of the button it was closed with.
    static std::unique_ptr<QMessageBox> pclCreateMessageBox(const QString& clStrText, unsigned uiType,
                                                            const QString& clStrCaption, QWidget* pclParent);
    static int iMessageBoxAnswer(const QMessageBox& clBox, unsigned uiType);

    // The window the dialogs are modal over: the active one, else none.
    static QWidget* pclGetDialogParent();
    // The caller's window when it is one, else pclGetDialogParent().
    static QWidget* pclGetDialogParent(QObject* pclParent);
};

// Called by a program with windows once its QApplication exists: installs the
// window interaction for the application's lifetime. On the offscreen and
// minimal platforms (tests, batch runs) nobody could answer a dialog, so the
// installed interaction stays; the answer says whether it was installed.
// Message boxes that name no caption get the given one (empty: the program's name).
bool fInstallWindowInteraction(const QString& clStrDefaultCaption = QString());
