// The visual editor's context menu (menu 173, "ContextMenu"), built in the
// states of the moment: greyed and checked from the component's command
// status, the table items only where a table command applies, the properties
// item named by the selected element's class, and the "Bildressource" popup
// with the menu of the picture's resource.
#include "Applikationen/Kestrum/Manager/Pagepane/CPagepaneView.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeViewEntry.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Applikationen/Kestrum/Manager/Pagepane/PictureResources.h"
#include "BasicTools/CMenu.h"
#include "Exception/CFileAccessException.h"
#include "Platform/Web/CDesignHost.h"
#include "UiTools/CMenuAdapter.h"

#include <QMenu>

namespace {

// Marks a separator in the item lists below. It can share the list with command ids because no
// command here has the id 0.
constexpr int s_iSeparator = 0;

// Pairs a command id with its menu text, kept as UTF-8 bytes and converted when it is looked up.
struct CItemText {
    int iCommand;
    const char* pszText;
};

// An ampersand marks the access key, and the part after the tab is the shortcut shown at the
// right. The table supplies text only; order and grouping come from the lists passed to pclMenuOf.
constexpr CItemText s_aclItemTexts[] = {
    {57643, "&Rückgängig\tStrg+Z"}, {57644, "&Wiederherstellen\tStrg+Shift+Z"}, {57635, "Aus&schneiden\tStrg+X"},
    {57634, "&Kopieren\tStrg+C"}, {57637, "&Einfügen\tStrg+V"}, {57642, "&Alles auswählen\tStrg+A"},
    {57636, "&Suchen...\tStrg+F"}, {32828, "Quelltext editieren\tStrg+Q"}, {32787, "&Aktionsmarke...\tStrg+M"},
    {32788, "&Tabelle...\tStrg+E"}, {32791, "&Hyperlink\tStrg+L"}, {32792, "&Bild...\tStrg+D"},
    {32783, "Schrift ver&größern"}, {32789, "Schrift ver&kleinern"}, {32772, "&Fett\tStrg+B"},
    {32773, "&Kursiv\tStrg+I"}, {32774, "&Unterstrichen\tStrg+U"}, {32775, "&Numerierung\tStrg+Shift+1"},
    {32776, "&Aufzählung\tStrg+Shift+2"}, {32778, "&Einzug vergrössern\tStrg+T"}, {32777, "Ein&zug verkleinern\tStrg+Shift+T"},
    {32779, "&Linksbündig\tStrg+Shift+L"}, {32780, "&Mittig\tStrg+Shift+M"}, {32781, "&Rechtsbündig\tStrg+Shift+R"},
    {32825, "Alle Formatierungen entf."}, {32826, "Drucken..."}, {32827, "Aktionsverknüpfung(en)...\tAlt+V"},
    {1, "&Seiteneinstellungen...\tStrg+Shift+S"}, {2, "&Editoreinstellungen...\tStrg+Shift+C"},
    {32813, "Zeile einfügen"}, {32817, "Zeile(n) löschen"}, {32822, "Spalte einfügen"}, {32823, "Spalte(n) löschen"},
    {32818, "Zelle einfügen"}, {32819, "Zelle(n) löschen"}, {32820, "Zellen verbinden"}, {32821, "Zelle splitten"},
};

// Searches the table from the front. An id without an entry yields an empty text and so a blank
// menu item, which means that a new command needs a row in s_aclItemTexts as well.
QString clStrItemText(int iCommand)
{
    for (const CItemText& clItem : s_aclItemTexts)
        if (clItem.iCommand == iCommand)
            return QString::fromUtf8(clItem.pszText);
    return {};
}

// Command ids of the view with the component's command behind them.
constexpr std::pair<int, int> s_aclStatusItems[] = {
    {57643, 58}, {57644, 52}, {57635, 31}, {57634, 30}, {57637, 50}, {57642, 54}, {57636, 34},
    {32772, 28}, {32773, 43}, {32774, 57}, {32775, 47}, {32776, 60}, {32779, 45}, {32780, 44},
    {32781, 46}, {32778, 42}, {32777, 48}, {32825, 53},
};
// The format items that carry a check mark.
constexpr int s_aiCheckItems[] = {32772, 32773, 32774, 32775, 32776, 32779, 32780, 32781};
// Table items and their commands, in the menu's order.
constexpr std::pair<int, int> s_aclTableItems[] = {{32813, 14}, {32817, 16}, {32822, 15}, {32823, 17},
                                                   {32818, 20}, {32819, 21}, {32820, 18}, {32821, 19}};
// The resource's items the picture menu greys: deleting, changing, renaming, editing, properties.
constexpr unsigned s_auiPictureGreyed[] = {40437, 40342, 40341, 40446, 40445, 40444, 40289};

// Appends the ids in the given order, all enabled and unchecked. pclBuildContextMenu sets the
// states afterwards, when the popups already hang in the top menu.
std::unique_ptr<CMenu> pclMenuOf(std::initializer_list<int> aiItems)
{
    auto pclMenu = std::make_unique<CMenu>();
    for (const int iItem : aiItems) {
        if (iItem == s_iSeparator)
            pclMenu->AppendMenu(MF_SEPARATOR);
        else
            pclMenu->AppendMenu(MF_STRING, static_cast<unsigned>(iItem), clStrItemText(iItem));
    }
    return pclMenu;
}

// Addresses the item by command id, not by position. The callers pass the top menu although most
// of the ids sit in its popups, so the lookup has to reach into those.
void vGrey(CMenu& clMenu, unsigned uiId, bool fGrey)
{
    clMenu.EnableMenuItem(uiId, MF_BYCOMMAND | (fGrey ? MF_GRAYED : MF_ENABLED));
}

} // namespace

// Puts the whole structure together first and sets the states at the end, since greying and
// checking by id need the items to be there. The result is null when a picture is selected whose
// resource is not found; the user has then already seen a message and no menu may open.
std::unique_ptr<CMenu> CPagepaneView::pclBuildContextMenu()
{
    auto pclMenu = std::make_unique<CMenu>();
    std::unique_ptr<CMenu> pclEdit = pclMenuOf({57643, 57644, s_iSeparator, 57635, 57634, 57637, s_iSeparator, 32828, s_iSeparator,
                                                57642, s_iSeparator, 57636});
    bool fAnyTableCommand = false;
    // A status above 2 counts as applicable: 3 or 7 does, 1 does not. Once one command has
    // answered so, the others are not asked in this pass.
    for (const auto& [iItem, iCommand] : s_aclTableItems)
        fAnyTableCommand = fAnyTableCommand || m_pclHost->iQueryStatus(iCommand) > 2;
    // One applicable command brings in the complete group, with the others greyed. If none
    // applies, the group and its separator are left out.
    if (fAnyTableCommand) {
        pclEdit->AppendMenu(MF_SEPARATOR);
        for (const auto& [iItem, iCommand] : s_aclTableItems)
            pclEdit->AppendMenu(m_pclHost->iQueryStatus(iCommand) > 2 ? MF_STRING : MF_GRAYED, static_cast<unsigned>(iItem), clStrItemText(iItem));
    }
    pclMenu->AppendMenu(std::move(pclEdit), QStringLiteral("&Bearbeiten"));
    pclMenu->AppendMenu(pclMenuOf({32787, 32788, 32791, 32792}), QStringLiteral("&Einfügen"));
    pclMenu->AppendMenu(pclMenuOf({32783, 32789, s_iSeparator, 32772, 32773, 32774, s_iSeparator, 32775, 32776, s_iSeparator,
                                   32778, 32777, s_iSeparator, 32779, 32780, 32781, s_iSeparator, 32825}),
                        QStringLiteral("&Formatieren"));
    const int iClass = m_pclHost->iSelectedClass();
    // The class is used directly as index, so it has to lie between 0 and 3: 0 nothing special, 1
    // picture, 2 table, 3 action label. A further class needs a text here.
    static const char* const s_apszProperties[] = {"Eigenschaften", "Bildeigenschaften...", "Tabelleneigenschaften...",
                                                   "Aktionsmarkeneigenschaften..."};
    pclMenu->AppendMenu(iClass == 0 ? MF_GRAYED : MF_STRING, 32824, QString::fromUtf8(s_apszProperties[iClass]));
    pclMenu->AppendMenu(MF_SEPARATOR);
    // Only a picture asks for its resource menu. For other elements an empty popup takes the
    // place, so that null keeps the single meaning "resource not found".
    std::unique_ptr<CMenu> pclPictures = iClass == 1 ? pclBuildPictureMenu() : std::make_unique<CMenu>();
    if (!pclPictures)
        return nullptr;
    const bool fPictureMenu = iClass == 1;
    pclMenu->AppendMenu(std::move(pclPictures), QStringLiteral("Bildressource"));
    // Position 5 is the "Bildressource" popup, counted from 0: three popups, the properties item,
    // a separator, then this one. An entry added before it shifts the number.
    if (!fPictureMenu)
        pclMenu->EnableMenuItem(5, MF_BYPOSITION | MF_GRAYED);
    for (const int iItem : {s_iSeparator, 32826, s_iSeparator, 32827, s_iSeparator, 1, 2})
        iItem == s_iSeparator ? pclMenu->AppendMenu(MF_SEPARATOR) : pclMenu->AppendMenu(MF_STRING, static_cast<unsigned>(iItem), clStrItemText(iItem));

    // Both low bits must be set for an enabled item: 3 and 7 leave it enabled, 1 greys it.
    for (const auto& [iItem, iCommand] : s_aclStatusItems)
        vGrey(*pclMenu, static_cast<unsigned>(iItem), (m_pclHost->iQueryStatus(iCommand) & 3) != 3);
    // The inner loop finds the component's command for the format item. Status 3 means available
    // and not active, so no check mark; 7 carries a further bit and gets one.
    for (const int iItem : s_aiCheckItems)
        for (const auto& [iStatusItem, iCommand] : s_aclStatusItems)
            if (iStatusItem == iItem)
                pclMenu->CheckMenuItem(static_cast<unsigned>(iItem), MF_BYCOMMAND | (m_pclHost->iQueryStatus(iCommand) != 3 ? MF_CHECKED : MF_UNCHECKED));
    // The font size runs from 1 to 7. At 7 enlarging is greyed, at 1 reducing is, and at 3 both
    // are enabled as long as command 37 is. A value that is no number reads as 0, which rules out
    // reducing.
    const int iSize = m_pclHost->clGetValue(37).toInt();
    vGrey(*pclMenu, 32783, !(fIsEnabled(37) && iSize < 7));
    vGrey(*pclMenu, 32789, !(fIsEnabled(37) && iSize > 1));
    // An insert item is greyed when an element of its own kind is selected; the properties item
    // above serves that case. The link item is the reverse and needs a label, matching the test in
    // vOpenActionLinks.
    vGrey(*pclMenu, 32787, iClass == 3);
    vGrey(*pclMenu, 32788, iClass == 2);
    vGrey(*pclMenu, 32792, iClass == 1);
    vGrey(*pclMenu, 32791, !fIsEnabled(40));
    vGrey(*pclMenu, 32827, iClass != 3);
    // The source editor needs something to show: a selected element or the parent of a text range.
    // One of the two is enough.
    vGrey(*pclMenu, 32828, !m_pclHost->fHasSelectedElement() && !m_pclHost->fHasRangeParent());
    return pclMenu;
}

// Builds the popup from the menu the application offers for the picture's resource. Null means
// that the address belongs to no resource and the error has been reported. An empty menu means
// that the resource exists but no menu could be had for it.
std::unique_ptr<CMenu> CPagepaneView::pclBuildPictureMenu()
{
    auto pclPictures = std::make_unique<CMenu>();
    const QString clStrSource = m_pclHost->clMapAttributes(CDesignHost::En_Element::Selected, {QStringLiteral("src")})
                                    .value(QStringLiteral("src")).toString();
    const PictureResources::CResource clResource = PictureResources::clFindByAddress(m_pclDaoDatabase, clStrSource);
    // An id of 0 means "not found". The message names the local path of the picture and carries
    // the explanation as its inner exception.
    if (clResource.lId == 0) {
        CFileAccessException(PictureResources::clStrLocalPath(clStrSource),
                             std::make_unique<CKestrumException>(QStringLiteral(
                                 "Die Ressource ist nicht in der Datenbank erfasst.\r\nGegebenenfalls handelt es sich um eine externe "
                                 "Ressource auf dem zu publizierenden WebServer.")))
            .ReportError(MB_OK);
        return nullptr;
    }
    // Remembered for vPictureCommand, which runs later and gets only the command id.
    m_lPictureResourceId = clResource.lId;
    // The interface asks for a tree entry, but a picture on the page has none. This one holds just
    // the table and record id that identify the resource.
    CTreeViewEntry clEntry;
    clEntry.m_lTableId = DBD_Resource;
    clEntry.m_lRecordId = clResource.lId;
    std::unique_ptr<CMenu> pclResourceMenu = m_pclApplikationInterface ? m_pclApplikationInterface->pclGetNodeMenu(&clEntry) : nullptr;
    if (!pclResourceMenu)
        return pclPictures;
    // Must happen before the copying below, because the loop takes over each item's enabled state.
    for (const unsigned uiId : s_auiPictureGreyed)
        pclResourceMenu->EnableMenuItem(uiId, MF_BYCOMMAND | MF_GRAYED);
    // The first item is the object's title line.
    for (int iPosition = 1; iPosition < pclResourceMenu->GetMenuItemCount(); ++iPosition) {
        // Items are rebuilt one by one with text, id, grey state and check mark. An item that
        // opens a submenu is left out, so its commands cannot be reached from here.
        const CMenu::CItem* pclItem = pclResourceMenu->pclGetItem(iPosition);
        if (pclItem->fSeparator)
            pclPictures->AppendMenu(MF_SEPARATOR);
        else if (!pclItem->pclSubMenu)
            pclPictures->AppendMenu((pclItem->fEnabled ? MF_STRING : MF_GRAYED) | (pclItem->fChecked ? MF_CHECKED : MF_UNCHECKED),
                                    pclItem->uiId, pclItem->clStrText);
    }
    return pclPictures;
}

// Builds the menu anew at each opening, so its states fit the current selection. Without a
// selected element, or when the builder returns null, nothing appears.
void CPagepaneView::vShowContextMenu(const QPoint& clPos)
{
    if (!m_pclHost->fHasSelectedElement())
        return;
    std::unique_ptr<CMenu> pclMenu = pclBuildContextMenu();
    if (!pclMenu)
        return;
    // The chosen id goes to vOnCommand, the view's own command handler. pclMenu stays alive until
    // the popup has closed.
    QMenu* pclPopup = pclCreateModelMenu(*pclMenu, QString(), this, [this](unsigned uiId) { vOnCommand(static_cast<int>(uiId)); });
    pclPopup->setObjectName(QStringLiteral("173"));
    // Blocks until the popup is closed. Only then may it be deleted, and it has to be, since the
    // next opening creates another.
    pclPopup->exec(clPos);
    delete pclPopup;
}

// Runs a command of the picture popup on the resource noted by pclBuildPictureMenu, not on
// whatever is selected by now. An id of 0 means that no picture menu has been built yet.
void CPagepaneView::vPictureCommand(int iCommand)
{
    if (m_lPictureResourceId == 0)
        return;
    CDBResource clResource(m_pclDaoDatabase);
    clResource.vInit(m_pclDaoDatabase, m_pclApplikationInterface);
    // A dynaset, unlike the snapshots used for mere lookups, lets the command change the record.
    // If the resource has been deleted meanwhile, the set is empty and nothing happens.
    clResource.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM RESOURCE WHERE ID = %1").arg(m_lPictureResourceId));
    if (!clResource.IsEOF())
        clResource.DoContextMenuFunction(iCommand, this);
}
