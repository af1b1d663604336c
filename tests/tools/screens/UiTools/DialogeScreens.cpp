// Pictures of the data model's dialogs: the deletion confirmation with its
// details, the colour picker, the import report compact and with its
// details, and the presentation choice of an import.
#include "tools/screens/ScreenRegistry.h"

#include "UiTools/Dialoge/CColorPickerDlg.h"
#include "UiTools/Dialoge/CDeleteConfirmDlg.h"
#include "UiTools/Dialoge/CImportCompletedDlg.h"
#include "UiTools/Dialoge/CSetPresentationDlg.h"

#include <QPushButton>

namespace {

// The dialog reads its confirmation while it lives: the picture's dialog holds it, made before the dialog.
struct SDialogeHeldConfirmation {
    // A copy, not a reference, since the confirmation it is made from is a local variable of the
    // registration below.
    CInteraction::CDeleteConfirmation m_clHeldConfirmation;
};

// The order of the two bases matters: C++ builds them as listed and destroys them in reverse, so
// the held copy exists before the dialog and outlasts it.
class CDialogeDeleteConfirmScreen : private SDialogeHeldConfirmation, public CDeleteConfirmDlg {
public:
    // The dialog is given the held member, not the parameter of the constructor. The parameter
    // refers to an object that is gone once the registration returns.
    explicit CDialogeDeleteConfirmScreen(const CInteraction::CDeleteConfirmation& clConfirmation)
        : SDialogeHeldConfirmation{clConfirmation}, CDeleteConfirmDlg(m_clHeldConfirmation)
    {
        setObjectName(QStringLiteral("DeleteConfirmDlgDetails"));
        // Presses the button as a user would, so the dialog is shown in the state that follows the
        // click. The result of findChild is used directly: the base constructor must already have
        // made a button named 1275.
        findChild<QPushButton*>(QStringLiteral("1275"))->click();
    }
};

const Screens::CScreenRegistration s_clDialogeDeleteConfirmScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    CInteraction::CDeleteConfirmation clConfirmation;
    clConfirmation.clStrCaption = QStringLiteral("Löschbestätigung Kestrum");
    clConfirmation.clStrMessage = QStringLiteral("1 Präsentation\r\n3 Dokumente\r\n5 Aktionsmarken");
    // Called with two lists that belong together by position: the second type, Dokument, goes with
    // the second name, Übersicht. Both need the same number of entries, here five. The lambda
    // captures nothing, so a copy of it stays valid after this function has returned.
    clConfirmation.fnDetails = [](QStringList& clStrAryTypes, QStringList& clStrAryNames) {
        clStrAryTypes << "Präsentation" << "Dokument" << "Dokument" << "Dokument" << "Aktionsmarke";
        clStrAryNames << "Firma" << "Übersicht" << "Kontakt" << "Impressum" << "Straßenkarte";
    };
    return std::make_unique<CDialogeDeleteConfirmScreen>(clConfirmation);
});

const Screens::CScreenRegistration s_clDialogeColorPickerScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    auto pclDialog = std::make_unique<CColorPickerDlg>();
    pclDialog->vSetTitle(QStringLiteral("Farbauswahl"));
    // The colour is given as text in the #RRGGBB form: red 0x33, green 0x66, blue 0x99.
    pclDialog->vSetColorText(QStringLiteral("#336699"));
    return pclDialog;
});

// Shared by the two report pictures, which differ only in the flag and the object name. Text and
// window size are the same, so the pictures can be compared side by side.
std::unique_ptr<QWidget> pclDialogeImportReport(bool fDetails, const QString& clStrName)
{
    auto pclDialog = std::make_unique<CImportCompletedDlg>();
    pclDialog->setObjectName(clStrName);
    // One replacement per line as old name, arrow, new name, grouped under comment lines. The
    // names with umlauts and brackets show that such text comes through whole.
    pclDialog->vSetText(QStringLiteral("<!-- Folgende Objektersetzungen wurden vorgenommen: -->\r\n"
                                       "<!-- Ressourcen -->\r\n"
                                       "Logo.gif -> Logo_1.gif\r\n"
                                       "Straßenkarte.jpg -> Straßenkarte_2.jpg\r\n"
                                       "<!-- Vorlagen -->\r\n"
                                       "Übersicht -> Übersicht (2)\r\n"));
    // The flag and the rectangle are set together as one placement: left and top at 60, 620 wide
    // and 380 high.
    pclDialog->vSetPlacement({fDetails, QRect(60, 60, 620, 380)});
    return pclDialog;
}

const Screens::CScreenRegistration s_clDialogeImportReportScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    return pclDialogeImportReport(false, QStringLiteral("ImportCompletedDlg"));
});

const Screens::CScreenRegistration s_clDialogeImportReportDetailsScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    return pclDialogeImportReport(true, QStringLiteral("ImportCompletedDlgDetails"));
});

const Screens::CScreenRegistration s_clDialogeSetPresentationScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    CInteraction::CPresentationChoice clChoice;
    // Only the names are filled in; the other members of the choice keep the values they are
    // created with.
    clChoice.clStrAryNames = {QStringLiteral("Firmenauftritt"), QStringLiteral("Produktkatalog"), QStringLiteral("Über uns")};
    return std::make_unique<CSetPresentationDlg>(clChoice);
});

} // namespace
