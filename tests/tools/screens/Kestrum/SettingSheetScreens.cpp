// Pictures of the settings sheet "Grundeinstellungen", one per tab, over the
// installation's default settings and a small project with two object scripts.
#include "tools/screens/ScreenRegistry.h"
#include "tools/screens/Tintkit/DarkScheme.h"

#include "Applikationen/Kestrum/Applikation/Kestrum/CApplicationSettingsAccess.h"
#include "Applikationen/Kestrum/Applikation/Kestrum/CCurrencyTable.h"
#include "Applikationen/Kestrum/Applikation/SettingDlg/CSettingSheet.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/support/AddedRecord.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CVarDatumArray.h"
#include "Controls/Tintkit/TintkitColors.h"
#include "Platform/Dao/CDaoDatabase.h"

#include <QDir>

namespace {

// Answers the sheet from fixed ports and from its own currency table, so no running program is
// needed behind the picture. A request other than number 8 leaves the array as it came.
class CSettingScreenApplication : public CApplikationInterface {
public:
    // 'P' gives 80, 'T' gives 81 and every other letter 0.
    long lGetPort(char cServerKind) override { return cServerKind == 'P' ? 80 : cServerKind == 'T' ? 81 : 0; }
    // Request 8 needs an array of at least five entries: the number itself, three that receive
    // pointers and one that receives the last base currency. The pointers lead into m_clCurrencies
    // and hold only as long as this object lives. The result is 0 in both cases, so it does not
    // tell whether the request was known.
    int iRequest(CVarDatumArray* pclRequest) override
    {
        if (pclRequest->GetAt(0)->iGetInt() == 8) {
            pclRequest->GetAt(1)->AssignPointer(&m_clCurrencies.m_clStrAryIsoCode);
            pclRequest->GetAt(2)->AssignPointer(&m_clCurrencies.m_clDFlAryKurs);
            pclRequest->GetAt(3)->AssignPointer(&m_clCurrencies.m_clStrAryIsoCodeName);
            pclRequest->GetAt(4)->AssignInt(m_clCurrencies.m_iLastBaseCurrency);
        }
        return 0;
    }
    CCurrencyTable m_clCurrencies;
};

// The sheet carries what it shows; drawn in the dark scheme, it brings the
// built-in one back when it goes.
class CSettingSheetScreen : public CSettingSheet {
public:
    CSettingSheetScreen(const Screens::SScreenFixture& clFixture, int iTab, const QString& clStrName, bool fDark)
        : CSettingSheet(QStringLiteral("Grundeinstellungen"), nullptr), m_fDark(fDark)
    {
        // Colours are global to the pictures, so each sheet first sets the default ones and then,
        // if wanted, the dark ones, before its page is shown.
        vSetDefaultColors();
        if (fDark)
            vLoadScreensDarkScheme();
        // The file is named after the picture. That keeps the light and the dark picture of tab 0
        // apart, which would otherwise open the same file and add the scripts twice.
        CProjectDatabase::vOpen(m_clDatabase, QDir(clFixture.clStrScratchDir).filePath(clStrName + QStringLiteral(".mdb")));
        lAddRecord(m_clDatabase, DBD_DBObjectScript, {{"Name", "Bilder verkleinern"}, {"Extensions", " gif jpg "}});
        lAddRecord(m_clDatabase, DBD_DBObjectScript, {{"Name", "Im Browser zeigen"}, {"Extensions", " htm html "}});
        // The user's currencies are merged before the page is shown, so request 8 already hands
        // out the complete table.
        m_clApplication.m_clCurrencies.vMergeUserCurrencies(m_clSettings.cStrGetString(43));
        m_clApplication.m_pclSettings = &m_clSettings;
        m_clApplication.m_pclPathHandler = &m_clPaths;
        m_pclDatabase = &m_clDatabase;
        m_pclApplikationInterface = &m_clApplication;
        setObjectName(clStrName);
        // The page is asked for only after the database and the application interface are set,
        // since it may use both as soon as it is built.
        clShowPage(iTab);
        resize(560, 470);
    }

    ~CSettingSheetScreen() override
    {
        if (m_fDark)
            vSetDefaultColors();
    }

private:
    bool m_fDark;
    CDaoDatabase m_clDatabase;
    CApplicationSettingsAccess m_clSettings;
    CKestrumPathHandler m_clPaths;
    // Declared after the settings and the path handler, whose addresses it holds, so it is
    // destroyed before them.
    CSettingScreenApplication m_clApplication;
};

// The lambda keeps the pointer pszName and not the text, so the name must outlive the
// registration; the string literals below do. The text is read as Latin-1.
Screens::MakeScreen fnSettingTab(int iTab, const char* pszName, bool fDark = false)
{
    return [iTab, pszName, fDark](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
        return std::make_unique<CSettingSheetScreen>(clFixture, iTab, QString::fromLatin1(pszName), fDark);
    };
}

const Screens::CScreenRegistration s_clGenerierungScreen(fnSettingTab(0, "SettingSheet-Generierung"));
const Screens::CScreenRegistration s_clDatensicherungScreen(fnSettingTab(1, "SettingSheet-Datensicherung"));
const Screens::CScreenRegistration s_clWebServerScreen(fnSettingTab(2, "SettingSheet-WebServer"));
const Screens::CScreenRegistration s_clWebRoutingScreen(fnSettingTab(3, "SettingSheet-WebRouting"));
const Screens::CScreenRegistration s_clVerzeichnisseScreen(fnSettingTab(4, "SettingSheet-Verzeichnisse"));
// Group-box captions and disabled lists on a dark ground.
const Screens::CScreenRegistration s_clGenerierungDarkScreen(fnSettingTab(0, "SettingSheet-Generierung-Dunkel", true));

} // namespace
