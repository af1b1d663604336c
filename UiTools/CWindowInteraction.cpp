#include "UiTools/CWindowInteraction.h"

#include "UiTools/CPellmoorExceptionDlg.h"
#include "UiTools/Dialoge/CColorPickerDlg.h"
#include "UiTools/Dialoge/CDeleteConfirmDlg.h"
#include "UiTools/Dialoge/CImportCompletedDlg.h"
#include "UiTools/Dialoge/CSetPresentationDlg.h"
#include "UiTools/MessageButtonSet.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CKestrumRegistryAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBRecordServices.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QThread>

#include <functional>

namespace {

// The caption of a message box that names none; the program's name unless set.
QString& clStrDefaultMessageCaption()
{
    static QString s_clStrCaption;
    return s_clStrCaption;
}

QString cStrWindowInteractionDefaultCaption()
{
    const QString& clStrCaption = clStrDefaultMessageCaption();
    return clStrCaption.isEmpty() ? QApplication::applicationDisplayName() : clStrCaption;
}

QMessageBox::Icon eWindowInteractionIcon(unsigned uiType)
{
    switch (uiType & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Widgets live on the application's thread: a request from another thread
// waits there for the answer.
int iWindowInteractionOnGuiThread(const std::function<int()>& fnAsk)
{
    QCoreApplication* pclApp = QCoreApplication::instance();
    if (!pclApp || QThread::currentThread() == pclApp->thread())
        return fnAsk();
    int iAnswer = 0;
    QMetaObject::invokeMethod(pclApp, [&iAnswer, &fnAsk] { iAnswer = fnAsk(); }, Qt::BlockingQueuedConnection);
    return iAnswer;
}

// The settings of the data model's dialogs; none before the data model is bound.
CKestrumRegistryAccess* pclWindowInteractionSettings()
{
    CApplikationInterface* pclInterface = CDBRecordServices::pcGetApplicationInterface();
    return pclInterface ? pclInterface->m_pclRegistry : nullptr;
}

QSize clWindowInteractionMaximized()
{
    const QScreen* pclScreen = QGuiApplication::primaryScreen();
    return pclScreen ? pclScreen->availableGeometry().size() : QSize();
}

} // namespace

QWidget* CWindowInteraction::pclGetDialogParent()
{
    return QApplication::activeWindow();
}

QWidget* CWindowInteraction::pclGetDialogParent(QObject* pclParent)
{
    auto* pclWidget = qobject_cast<QWidget*>(pclParent);
    return pclWidget ? pclWidget->window() : pclGetDialogParent();
}

int CWindowInteraction::iReportException(const CException& clException, unsigned uiType, ReportTitle eTitle)
{
    return iWindowInteractionOnGuiThread([&] {
        if (eTitle == ReportTitle::Kestrum)
            return CKestrumExceptionDlg(clException, uiType, pclGetDialogParent()).DoModal();
        return CPellmoorExceptionDlg(clException, uiType, pclGetDialogParent()).DoModal();
    });
}

std::unique_ptr<QMessageBox> CWindowInteraction::pclCreateMessageBox(const QString& clStrText, unsigned uiType,
                                                                     const QString& clStrCaption, QWidget* pclParent)
{
    const SMessageButtonSet clSet = clGetMessageButtonSet(uiType);
    auto pclBox = std::make_unique<QMessageBox>(
        eWindowInteractionIcon(uiType), clStrCaption.isEmpty() ? cStrWindowInteractionDefaultCaption() : clStrCaption,
        clStrText, QMessageBox::NoButton, pclParent);
    pclBox->setObjectName(QStringLiteral("MessageBox"));
    pclBox->setTextFormat(Qt::PlainText);
    QPushButton* apclButtons[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (!clSet.afVisible[i])
            continue;
        apclButtons[i] = pclBox->addButton(clSet.aclStrCaptions[i], QMessageBox::ActionRole);
        apclButtons[i]->setObjectName(QString::number(i == 2 ? 4 : i + 1));
    }
    const int iDefault = int((uiType & 0x700) >> 8);
    if (iDefault < 3 && apclButtons[iDefault])
        pclBox->setDefaultButton(apclButtons[iDefault]);
    // Escape answers like the second button, or the only one.
    pclBox->setEscapeButton(apclButtons[1] ? apclButtons[1] : apclButtons[0]);
    return pclBox;
}

int CWindowInteraction::iMessageBoxAnswer(const QMessageBox& clBox, unsigned uiType)
{
    const SMessageButtonSet clSet = clGetMessageButtonSet(uiType);
    if (const QAbstractButton* pclPressed = clBox.clickedButton()) {
        const int iIndex = QStringList{"1", "2", "4"}.indexOf(pclPressed->objectName());
        if (iIndex >= 0)
            return clSet.aiResults[iIndex];
    }
    return iSafeDefaultAnswer(uiType);
}

int CWindowInteraction::iMessageBox(const QString& clStrText, unsigned uiType, const QString& clStrCaption)
{
    return iWindowInteractionOnGuiThread([&] {
        vCloseSplashScreens();
        const std::unique_ptr<QMessageBox> pclBox = pclCreateMessageBox(clStrText, uiType, clStrCaption, pclGetDialogParent());
        pclBox->exec();
        return iMessageBoxAnswer(*pclBox, uiType);
    });
}

int CWindowInteraction::iConfirmDelete(const CDeleteConfirmation& clConfirmation)
{
    return iWindowInteractionOnGuiThread([&] { return CDeleteConfirmDlg(clConfirmation, pclGetDialogParent()).DoModal(); });
}

bool CWindowInteraction::fChooseColor(QString& clStrColor, const QString& clStrTitle)
{
    return iWindowInteractionOnGuiThread([&] {
        CKestrumRegistryAccess* pclSettings = pclWindowInteractionSettings();
        CColorPickerDlg clDialog(pclGetDialogParent());
        clDialog.vSetColorText(clStrColor);
        clDialog.vSetTitle(clStrTitle);
        if (pclSettings)
            clDialog.vRestorePlacement(pclSettings->cStrGetString(DBSetting::ColorDialogSettings), clWindowInteractionMaximized());
        const bool fOk = clDialog.DoModal() == IDOK;
        if (pclSettings)
            pclSettings->vSetString(DBSetting::ColorDialogSettings, clDialog.cStrGetPlacement());
        if (fOk)
            clStrColor = clDialog.cStrGetColor();
        return fOk ? 1 : 0;
    }) != 0;
}

bool CWindowInteraction::fShowImportReport(const QString& clStrReport, CImportReportPlacement& clPlacement, QObject* pclParent)
{
    return iWindowInteractionOnGuiThread([&] {
        CImportCompletedDlg clDialog(pclGetDialogParent(pclParent));
        clDialog.vSetText(clStrReport);
        clDialog.vSetPlacement(clPlacement);
        if (clDialog.DoModal() != IDOK)
            return 0;
        clPlacement = clDialog.clGetPlacement();
        return 1;
    }) != 0;
}

bool CWindowInteraction::fChoosePresentation(CPresentationChoice& clChoice, QObject* pclParent)
{
    return iWindowInteractionOnGuiThread([&] {
        CSetPresentationDlg clDialog(clChoice, pclGetDialogParent(pclParent));
        if (clDialog.DoModal() != IDOK)
            return 0;
        clChoice.clStrChosen = clDialog.cStrGetChosen();
        return 1;
    }) != 0;
}

void CWindowInteraction::vRequestQuit(int iExitCode)
{
    // Posted: the code that asked goes on until the event loop takes the request.
    if (QCoreApplication* pclApp = QCoreApplication::instance())
        QMetaObject::invokeMethod(pclApp, [iExitCode] { QCoreApplication::exit(iExitCode); }, Qt::QueuedConnection);
}

bool fInstallWindowInteraction(const QString& clStrDefaultCaption)
{
    clStrDefaultMessageCaption() = clStrDefaultCaption;
    auto* pclApp = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!pclApp)
        return false;
    const QString clStrPlatform = QGuiApplication::platformName();
    if (clStrPlatform == QLatin1String("offscreen") || clStrPlatform == QLatin1String("minimal"))
        return false;
    static CWindowInteraction s_clWindowInteraction;
    CInteraction* pclPrevious = CInteraction::pclInstall(&s_clWindowInteraction);
    // No dialog can open once the application is gone.
    QObject::connect(pclApp, &QObject::destroyed, [pclPrevious] { CInteraction::pclInstall(pclPrevious); });
    return true;
}
