#include "UiTools/CWindowInteraction.h"

#include "UiTools/CPellmoorExceptionDlg.h"
#include "UiTools/Dialoge/CActionLabelDlg.h"
#include "UiTools/Dialoge/CBoundVariableWarningDlg.h"
#include "UiTools/Dialoge/CColorPickerDlg.h"
#include "UiTools/Dialoge/CConstantsDlg.h"
#include "UiTools/Dialoge/CDeleteConfirmDlg.h"
#include "UiTools/Dialoge/CDuplicateTemplateDlg.h"
#include "UiTools/Dialoge/CEditTextSheet.h"
#include "UiTools/Dialoge/CGroupNameDlg.h"
#include "UiTools/Dialoge/CNewTemplateDlg.h"
#include "UiTools/Dialoge/CTemplateLayoutDlg.h"
#include "UiTools/Dialoge/CExchangeTemplateDlg.h"
#include "UiTools/Dialoge/CExtPrgOutputLink.h"
#include "UiTools/Dialoge/CImportCompletedDlg.h"
#include "UiTools/Dialoge/CSetPresentationDlg.h"
#include "UiTools/Dialoge/PresentationWizard/CPresentationWizard.h"
#include "UiTools/Dialoge/CSystemClipboard.h"
#include "UiTools/MessageButtonSet.h"
#include "UiTools/CWindowOnScreenFilter.h"
#include "UiTools/UpdateWindowOwner.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CKestrumRegistryAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBRecordServices.h"
#include "Applikationen/Kestrum/Datenbank/DBSystem/CDBSystem.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CVarDatumArray.h"
#include "Controls/Tintkit/CSchemedWindowFilter.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QThread>

#include <functional>
#include <utility>

namespace {

// The caption of a message box that names none; the program's name unless set.
QString& clStrDefaultMessageCaption()
{
    static QString s_clStrCaption;
    return s_clStrCaption;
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

// The application's project database (request 4), none without an application.
CDaoDatabase* pclWindowInteractionProjectDatabase(CApplikationInterface* pclInterface)
{
    if (!pclInterface)
        return nullptr;
    CVarDatumArray clRequest;
    clRequest.iAddInt(4);
    clRequest.iAddPointer(nullptr);
    pclInterface->iRequest(&clRequest);
    return static_cast<CDaoDatabase*>(clRequest.GetAt(1)->pvGetPointer());
}

QSize clWindowInteractionMaximized()
{
    const QScreen* pclScreen = QGuiApplication::primaryScreen();
    return pclScreen ? pclScreen->availableGeometry().size() : QSize();
}

// The group-name dialog; the group id only counts for templates.
bool fWindowInteractionEditName(En_DbDataType eKind, QString& clStrName, QString& clStrDescription, long& lGroupId,
                                QObject* pclParent, CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface)
{
    return iWindowInteractionOnGuiThread([&] {
        CGroupNameDlg clDialog(pclDatabase, pclApplicationInterface, eKind, CWindowInteraction::pclGetDialogParent(pclParent));
        clDialog.vSetName(clStrName);
        clDialog.vSetDescription(clStrDescription);
        clDialog.vSetGroupId(lGroupId);
        if (clDialog.DoModal() != IDOK)
            return 0;
        clStrName = clDialog.cStrGetName();
        clStrDescription = clDialog.cStrGetDescription();
        if (eKind == DBD_Template)
            lGroupId = clDialog.lGetGroupId();
        return 1;
    }) != 0;
}

} // namespace

int CWindowInteraction::iRunOnGuiThread(const std::function<int()>& fnAsk)
{
    return iWindowInteractionOnGuiThread(fnAsk);
}

QWidget* CWindowInteraction::pclGetDialogParent()
{
    // While another program's window is active, a message still belongs to
    // the dialog the program waits in: without an owner it would stand at
    // the screen's centre behind that dialog, which stays in front.
    if (QWidget* pclActive = QApplication::activeWindow())
        return pclActive;
    return QApplication::activeModalWidget();
}

QWidget* CWindowInteraction::pclGetDialogParent(QObject* pclParent)
{
    auto* pclWidget = qobject_cast<QWidget*>(pclParent);
    return pclWidget ? pclWidget->window() : pclGetDialogParent();
}

int CWindowInteraction::iReportException(const CException& clException, unsigned uiType, ReportTitle eTitle)
{
    return iWindowInteractionOnGuiThread([&] {
        const auto iShow = [](CPellmoorExceptionDlg&& clDialog) {
            vAttachToUpdateWindow(clDialog);
            return clDialog.DoModal();
        };
        if (eTitle == ReportTitle::Kestrum)
            return iShow(CKestrumExceptionDlg(clException, uiType, pclGetDialogParent()));
        return iShow(CPellmoorExceptionDlg(clException, uiType, pclGetDialogParent()));
    });
}

std::unique_ptr<QMessageBox> CWindowInteraction::pclCreateMessageBox(const QString& clStrText, unsigned uiType,
                                                                     const QString& clStrCaption, QWidget* pclParent)
{
    const SMessageButtonSet clSet = clGetMessageButtonSet(uiType);
    auto pclBox = std::make_unique<QMessageBox>(
        eWindowInteractionIcon(uiType), clStrCaption.isEmpty() ? cStrApplicationCaption() : clStrCaption,
        clStrText, QMessageBox::NoButton, pclParent);
    pclBox->setObjectName(QStringLiteral("MessageBox"));
    pclBox->setTextFormat(Qt::PlainText);
    pclBox->setWindowFlag(Qt::WindowStaysOnTopHint, (uiType & MB_TOPMOST) != 0);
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
        vAttachToUpdateWindow(*pclBox);
        pclBox->exec();
        return iMessageBoxAnswer(*pclBox, uiType);
    });
}

int CWindowInteraction::iConfirmDelete(const CDeleteConfirmation& clConfirmation)
{
    return iWindowInteractionOnGuiThread([&] { return CDeleteConfirmDlg(clConfirmation, pclGetDialogParent()).DoModal(); });
}

CInteraction::CScreenFacts CWindowInteraction::clGetScreenFacts()
{
    CScreenFacts clFacts;
    iWindowInteractionOnGuiThread([&] {
        if (const QScreen* pclScreen = QGuiApplication::primaryScreen())
            clFacts.clMaximized = pclScreen->availableGeometry().size();
        CApplikationInterface* pclInterface = CDBRecordServices::pcGetApplicationInterface();
        if (const auto* pclMain = pclInterface ? qobject_cast<QWidget*>(pclInterface->m_hMainWnd) : nullptr)
            clFacts.oclMainWindow = pclMain->frameGeometry();
        return 0;
    });
    return clFacts;
}

std::unique_ptr<CTextOutView> CWindowInteraction::pclOpenOutputWindow(std::function<void()> fnClose)
{
    CApplikationInterface* pclInterface = CDBRecordServices::pcGetApplicationInterface();
    QWidget* pclOwner = pclInterface ? qobject_cast<QWidget*>(pclInterface->m_hMainWnd) : nullptr;
    return std::make_unique<CExtPrgOutputLink>(std::move(fnClose), pclOwner);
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

long CWindowInteraction::lNewPresentation(QObject* pclParent, CDaoDatabase* pclDatabase,
                                          CApplikationInterface* pclApplicationInterface)
{
    long lCreated = 0;
    iWindowInteractionOnGuiThread([&] {
        CPresentationWizard clWizard(pclDatabase, pclApplicationInterface, pclGetDialogParent(pclParent));
        clWizard.DoModal();
        lCreated = clWizard.lGetCreatedId();
        return 0;
    });
    return lCreated;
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

bool CWindowInteraction::fEditTextModal(QString& clStrText, QObject* pclParent, int iStartPage, unsigned uiPageFlags,
                                        CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface)
{
    CApplikationInterface* pclInterface = pclApplicationInterface ? pclApplicationInterface
                                                                  : CDBRecordServices::pcGetApplicationInterface();
    return iWindowInteractionOnGuiThread([&] {
        CDefaultSettingsAccess* pclSettings = pclInterface ? pclInterface->m_pclSettings : nullptr;
        // Without a database of the caller the sheet asks the application for its own.
        CDaoDatabase* pclSheetDatabase = pclDatabase ? pclDatabase : pclWindowInteractionProjectDatabase(pclInterface);
        CEditTextSheet clSheet(clStrText, iStartPage, uiPageFlags, pclInterface ? pclInterface->m_pclPathHandler : nullptr,
                               pclGetDialogParent(pclParent), pclSheetDatabase, pclInterface);
        clSheet.vRestorePosition(pclSettings ? pclSettings->cStrGetString(DBSetting::TextEditDialogSettings) : QString(),
                                 clWindowInteractionMaximized());
        const bool fOk = clSheet.DoModal() == IDOK;
        if (pclSettings)
            pclSettings->vSetString(DBSetting::TextEditDialogSettings, clSheet.cStrGetPosition());
        if (fOk)
            clStrText = clSheet.cStrGetText();
        return fOk ? 1 : 0;
    }) != 0;
}

bool CWindowInteraction::fEditGroupName(int iKind, QString& clStrName, QString& clStrDescription, QObject* pclParent,
                                        CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface)
{
    long lNoGroup = 0;
    return fWindowInteractionEditName(En_DbDataType(iKind), clStrName, clStrDescription, lNoGroup, pclParent,
                                      pclDatabase, pclApplicationInterface);
}

bool CWindowInteraction::fEditTemplateName(QString& clStrName, QString& clStrDescription, long& lGroupId, QObject* pclParent,
                                           CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface)
{
    return fWindowInteractionEditName(DBD_Template, clStrName, clStrDescription, lGroupId, pclParent, pclDatabase, pclApplicationInterface);
}

void CWindowInteraction::vExchangeTemplate(CDB& clTemplate, long lDocumentId, long lPresentationId, QObject* pclParent)
{
    auto* pclTemplate = dynamic_cast<CDBTemplate*>(&clTemplate);
    if (!pclTemplate || !pclTemplate->IsRecord())
        return;
    iWindowInteractionOnGuiThread(
        [&] { return CExchangeTemplateDlg(*pclTemplate, lDocumentId, lPresentationId, pclGetDialogParent(pclParent)).DoModal(); });
}

CClipboard* CWindowInteraction::pclGetClipboard()
{
    static CSystemClipboard s_clClipboard;
    return &s_clClipboard;
}

int CWindowInteraction::iBoundVariableWarning(bool& fDontShowAgain)
{
    return iWindowInteractionOnGuiThread([&] {
        CBoundVariableWarningDlg clDialog(pclGetDialogParent());
        const int iAnswer = clDialog.DoModal();
        // Only a save turns the warning off.
        fDontShowAgain = iAnswer == IDOK && clDialog.fDontShowAgain();
        return iAnswer;
    });
}

bool CWindowInteraction::fEditPageProperties(CPageProperties& clProperties, QObject* pclParent)
{
    CApplikationInterface* pclInterface = CDBRecordServices::pcGetApplicationInterface();
    return iWindowInteractionOnGuiThread([&] {
        CTemplateLayoutDlg clDialog(clProperties, pclWindowInteractionProjectDatabase(pclInterface), pclInterface,
                                    pclGetDialogParent(pclParent));
        if (clDialog.DoModal() != IDOK)
            return 0;
        clProperties = clDialog.clGetProperties();
        return 1;
    }) != 0;
}

long CWindowInteraction::lNewTemplate(long lGroupId, QObject* pclParent, CDaoDatabase* pclDatabase,
                                      CApplikationInterface* pclApplicationInterface)
{
    long lTemplateId = 0;
    iWindowInteractionOnGuiThread([&] {
        const CKestrumPathHandler* pclPaths = pclApplicationInterface ? pclApplicationInterface->m_pclPathHandler : nullptr;
        CNewTemplateDlg clDialog(pclDatabase, pclApplicationInterface, lGroupId,
                                 pclPaths ? pclPaths->cStrGetDatabaseDirectory() : QString(), pclGetDialogParent(pclParent));
        if (clDialog.DoModal() == IDOK)
            lTemplateId = clDialog.lGetTemplateId();
        return 0;
    });
    return lTemplateId;
}

void CWindowInteraction::vDuplicateTemplate(CDB& clTemplate, QObject* pclParent)
{
    auto* pclTemplate = dynamic_cast<CDBTemplate*>(&clTemplate);
    if (!pclTemplate || !pclTemplate->IsRecord())
        return;
    iWindowInteractionOnGuiThread([&] { return CDuplicateTemplateDlg(*pclTemplate, pclGetDialogParent(pclParent)).DoModal(); });
}

bool CWindowInteraction::fEditActionLabel(CActionLabelFields& clFields, CDB& clTemplate)
{
    auto* pclTemplate = dynamic_cast<CDBTemplate*>(&clTemplate);
    if (!pclTemplate)
        return false;
    return iWindowInteractionOnGuiThread([&] {
        CActionLabelDlg clDialog(clFields, *pclTemplate, pclGetDialogParent());
        if (clDialog.DoModal() != IDOK)
            return 0;
        clFields = clDialog.clGetFields();
        return 1;
    }) != 0;
}

void CWindowInteraction::vShowConstantsManager(CDB& clConstants, QObject* pclParent)
{
    auto* pclConstants = dynamic_cast<CDBSystem*>(&clConstants);
    if (!pclConstants)
        return;
    iWindowInteractionOnGuiThread([&] { return CConstantsDlg(*pclConstants, pclGetDialogParent(pclParent)).DoModal(); });
}

void CWindowInteraction::vRequestQuit(int iExitCode)
{
    // Posted: the code that asked goes on until the event loop takes the request.
    if (QCoreApplication* pclApp = QCoreApplication::instance())
        QMetaObject::invokeMethod(pclApp, [iExitCode] { QCoreApplication::exit(iExitCode); }, Qt::QueuedConnection);
}

QString cStrApplicationCaption()
{
    const QString& clStrCaption = clStrDefaultMessageCaption();
    return clStrCaption.isEmpty() ? QApplication::applicationDisplayName() : clStrCaption;
}

bool fInstallWindowInteraction(const QString& clStrDefaultCaption)
{
    clStrDefaultMessageCaption() = clStrDefaultCaption;
    auto* pclApp = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!pclApp)
        return false;
    // The colour scheme reaches every dialog also where nobody answers one (pictures, tests).
    Tintkit::CSchemedWindowFilter::vInstall();
    const QString clStrPlatform = QGuiApplication::platformName();
    if (clStrPlatform == QLatin1String("offscreen") || clStrPlatform == QLatin1String("minimal"))
        return false;
    // Only a real screen has edges a window can reach past.
    CWindowOnScreenFilter::vInstall();
    static CWindowInteraction s_clWindowInteraction;
    CInteraction* pclPrevious = CInteraction::pclInstall(&s_clWindowInteraction);
    // No dialog can open once the application is gone.
    QObject::connect(pclApp, &QObject::destroyed, [pclPrevious] { CInteraction::pclInstall(pclPrevious); });
    vInstallWindowDataViewRequests(pclApp);
    return true;
}
