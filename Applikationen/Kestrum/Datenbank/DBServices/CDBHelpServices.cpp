// The compiled help: topic table, window placement and the help requests.
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBHelpServices.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBRecordServices.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CenterRect.h"

#include <QStringList>

namespace {

// Turns help topics into requests for the interaction and keeps the help window's place in setting
// 36. A dialog number is looked up in a fixed table, and the path found goes the same way as a
// path given directly: it is completed to an address, joined with title and rectangle, and handed
// over. Closing stores the window's rectangle in the comma-separated form that opening reads back,
// so the two have to change together. Whether a help window exists is not recorded here; the
// interaction is asked each time.
struct CTopic {
    int iDialog;
    const char* pszTopic;
};

// Each path is a help file, "::" and the page inside it, relative to the help folder. The search
// takes the first match, so a second entry with the same number would never be reached.
constexpr CTopic s_aclTopics[] = {
    {131, "matvbind.chm::/hlp_extern/area_manager/atvbind/atvbind_12.htm#1"},
    {132, "archiv.chm::/hlp_extern/area_archiv/ressourcen/res_10.htm"},
    {133, "presentation.chm::/hlp_extern/area_presentation/presentation/presentation_30.htm"},
    {141, "archiv.chm::/hlp_extern/area_archiv/vorlagen/template_10.htm#NEU"},
    {143, "archiv.chm::/hlp_extern/area_archiv/daten/daten_5.htm"},
    {150, "presentation.chm::/hlp_extern/area_presentation/dokument/dokument_35.htm"},
    {157, "archiv.chm::/hlp_extern/area_archiv/ressourcen/res_12.htm"},
    {172, "kts.chm::/hlp_extern/area_manager/definition/kts/parameter/parametertyp/kts_param_typ_65.htm#1"},
    {176, "quillon.chm::/hlp_extern/area_menue/extras/menue_extras_38.htm"},
    {208, "presentation.chm::/hlp_extern/area_presentation/vorlage/vorlage_40.htm"},
    {209, ""},
    {216, "presentation.chm::/hlp_extern/area_presentation/presentation/presentation_22.htm"},
    {217, "presentation.chm::/hlp_extern/area_presentation/vorlage/vorlage_37.htm"},
    {218, "archiv.chm::/hlp_extern/area_archiv/vorlagen/template_12.htm"},
    {219, "archiv.chm::/hlp_extern/area_archiv/vorlagen/template_17.htm"},
};

// Null while no application interface is bound, so a caller has to check it. Opening then goes
// without a stored place, and closing stores none.
CDefaultSettingsAccess* pclSettings()
{
    CApplikationInterface* pclInterface = CDBRecordServices::pcGetApplicationInterface();
    return pclInterface ? pclInterface->m_pclSettings : nullptr;
}

QString cStrInHelpFolder(const QString& clStrTopic)
{
    return CDBRecordServices::pcGetKPH()->cStrGetHelpDirectory() + QStringLiteral("//") + clStrTopic;
}

// The rectangle of setting 36 when it fits the screen, centred on the main window for left 0.
std::optional<QRect> oclStoredPlace()
{
    CDefaultSettingsAccess* pclStore = pclSettings();
    if (!pclStore)
        return std::nullopt;
    // The value reads "left,top,width,height", for example "100,50,800,600". Any other number of
    // parts, or a part that is no integer, counts as no stored place.
    const QStringList clStrAryParts = pclStore->cStrGetString(DBSetting::HTMLHelpWindowSettings).split(u',');
    if (clStrAryParts.size() != 4)
        return std::nullopt;
    int aiValues[4];
    for (int i = 0; i < 4; ++i) {
        bool fOk = false;
        aiValues[i] = clStrAryParts[i].trimmed().toInt(&fOk);
        if (!fOk)
            return std::nullopt;
    }
    const auto [iLeft, iTop, iWidth, iHeight] = aiValues;
    const CInteraction::CScreenFacts clScreen = CInteraction::instance().clGetScreenFacts();
    const int iScreenWidth = clScreen.clMaximized.width();
    const int iScreenHeight = clScreen.clMaximized.height();
    // The right and bottom edges must stay below the screen size, not reach it. On a screen 1920
    // wide, left 1119 with width 800 ends at 1919 and is taken; left 1120 ends at 1920 and is
    // refused.
    if (!(iLeft >= 0 && iLeft < iScreenWidth && iWidth > 0 && iLeft + iWidth < iScreenWidth && iTop >= 0 && iTop < iScreenHeight &&
          iHeight > 0 && iTop + iHeight < iScreenHeight))
        return std::nullopt;
    QRect clRect(iLeft, iTop, iWidth, iHeight);
    // Without a main window the rectangle stays at left 0 as stored.
    if (iLeft == 0 && clScreen.oclMainWindow)
        vCenterRect(clRect, *clScreen.oclMainWindow, QRect(QPoint(0, 0), clScreen.clMaximized));
    return clRect;
}

} // namespace

QString CDBHelpServices::cStrHelpTopic(int iTopic)
{
    for (const CTopic& clTopic : s_aclTopics)
        if (clTopic.iDialog == iTopic)
            return QString::fromUtf8(clTopic.pszTopic);
    return QString();
}

bool CDBHelpServices::OpenHTMLHelp(int iTopic)
{
    return OpenHTMLHelp(cStrHelpTopic(iTopic), QString(), nullptr);
}

bool CDBHelpServices::OpenHTMLHelp(const QString& clStrTopic, const QString& clStrTitle, const QRect* pclRect)
{
    CInteraction::CHelpRequest clRequest;
    clRequest.clStrTopic = clStrTopic.left(7).compare(QStringLiteral("http://"), Qt::CaseInsensitive) == 0 ? clStrTopic : cStrInHelpFolder(clStrTopic);
    clRequest.clStrTitle = clStrTitle;
    // A rectangle from the caller is used without the screen check that a stored one has to pass.
    // With neither, the request carries no place.
    clRequest.oclRect = pclRect ? std::optional<QRect>(*pclRect) : oclStoredPlace();
    return CInteraction::instance().fShowHelp(clRequest);
}

bool CDBHelpServices::OpenHTMLHelpSearch(const QString& clStrHelpFile, const QString& clStrKeyword)
{
    // Title and rectangle stay unset here, so a keyword search does not consult setting 36.
    CInteraction::CHelpRequest clRequest;
    clRequest.clStrTopic = cStrInHelpFolder(clStrHelpFile);
    clRequest.clStrKeyword = clStrKeyword;
    return CInteraction::instance().fShowHelp(clRequest);
}

void CDBHelpServices::CloseHTMLHelp(bool fSavePosition)
{
    // The rectangle has to be read while the window is still open. Without a window nothing is
    // written, and the place stored earlier survives.
    const std::optional<QRect> oclRect = CInteraction::instance().oclGetHelpWindowRect();
    if (!oclRect)
        return;
    if (fSavePosition) {
        if (CDefaultSettingsAccess* pclStore = pclSettings())
            pclStore->vSetString(DBSetting::HTMLHelpWindowSettings, QStringLiteral("%1,%2,%3,%4")
                                                                         .arg(QString::number(oclRect->left()), QString::number(oclRect->top()), QString::number(oclRect->width()), QString::number(oclRect->height())));
    }
    CInteraction::instance().vCloseHelpWindow();
}

bool CDBHelpServices::bActiveHTMLHelp()
{
    return CInteraction::instance().oclGetHelpWindowRect().has_value();
}
