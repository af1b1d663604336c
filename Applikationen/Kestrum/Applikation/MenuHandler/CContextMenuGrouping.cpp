// Grouping a record's context menu.
#include "Applikationen/Kestrum/Applikation/MenuHandler/CContextMenuGrouping.h"

#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuIdSortStruktur.h"
#include "BasicTools/CMenu.h"
#include "Exception/CheckReport.h"

#include <algorithm>

namespace {

// Both bounds are inclusive. In the table below each group id is one less than its first command,
// so group ids rise with the command ids; the grouping relies on this when it compares them by
// size.
struct SMenuGroupRange {
    unsigned uiFirst;
    unsigned uiLast;
    unsigned uiGroup;
};

// The ranges do not touch: 40192 and 40193, for example, lie in none, and neither do the ids from
// 40498 up.
constexpr SMenuGroupRange s_aclMenuGroupRanges[] = {
    {40143, 40191, ID_GROUP_GOTO}, {40194, 40242, ID_GROUP_SCRIPTS}, {40245, 40293, ID_GROUP_FILE}, {40296, 40344, 40295},
    {40347, 40395, 40346},         {40398, 40446, 40397},            {40449, 40497, ID_GROUP_LAST},
};

// An empty caption means that the group gets no sub-menu and its items stand flat.
QString cStrMenuGroupCaption(unsigned uiGroup)
{
    switch (uiGroup) {
    case ID_GROUP_FILE:
        return QStringLiteral("&Datei");
    case ID_GROUP_SCRIPTS:
        return QStringLiteral("S&kripte");
    case ID_GROUP_GOTO:
        return QStringLiteral("Ge&he zu");
    default:
        return QString();
    }
}

unsigned uiMenuFlags(const CMenu::CItem& clItem)
{
    return (clItem.fEnabled ? MF_ENABLED : MF_GRAYED) | (clItem.fChecked ? MF_CHECKED : MF_UNCHECKED);
}

// The slot's shortcut: delete and insert keep their first (highest) id,
// the open slot its last (lowest).
void vFillShortcutSlot(SContextMenuShortcuts& clSlots, unsigned uiId)
{
    // Relies on being called with descending ids. If 40437 and 40341 are both present, 40437 comes
    // first and keeps the delete slot; of 40446 and 40444 the open slot ends with 40444, since it
    // is overwritten each time.
    auto vFirst = [&](SContextMenuShortcuts::ESlot eSlot) {
        if (clSlots.auiCommands[eSlot] == 0)
            clSlots.auiCommands[eSlot] = uiId;
    };
    switch (uiId) {
    case ID_DELETE_3:
    case ID_DELETE_2:
    case ID_DELETE_1:
        vFirst(SContextMenuShortcuts::Delete);
        break;
    case ID_INSERT_3:
    case ID_INSERT_2:
    case ID_INSERT_1:
        vFirst(SContextMenuShortcuts::Insert);
        break;
    case ID_PASTE:
        vFirst(SContextMenuShortcuts::Paste);
        break;
    case ID_COPY:
        vFirst(SContextMenuShortcuts::Copy);
        break;
    default:
        if (uiId >= ID_OPEN_FIRST && uiId <= ID_OPEN_LAST)
            clSlots.auiCommands[SContextMenuShortcuts::Open] = uiId;
        break;
    }
}

bool fIsScriptCommand(std::uint32_t uiId)
{
    return uiId >= ID_SCRIPT_FIRST && uiId <= ID_SCRIPT_LAST;
}

// The ids come in descending order, which would turn the object scripts
// round: their ids count up in the order of the script list, and that is
// the order they stand in.
void vPutScriptsInListOrder(QList<std::uint32_t>& clIds)
{
    // In sorted ids the scripts form one unbroken run, so reversing that run is enough: 40196,
    // 40195, 40194 becomes 40194, 40195, 40196. Without scripts both ends are the list's end and
    // nothing moves.
    const auto itFirst = std::find_if(clIds.begin(), clIds.end(), fIsScriptCommand);
    std::reverse(itFirst, std::find_if_not(itFirst, clIds.end(), fIsScriptCommand));
}

const char* pszShortcutText(int iSlot)
{
    // The texts follow the order of ESlot, so a new slot needs its text at the same place.
    static const char* const s_apszShortcutTexts[SContextMenuShortcuts::Count] = {"\tEntf.", "\tEinf.", "\tStrg+V", "\tStrg+C",
                                                                                    "\tEingabe"};
    return s_apszShortcutTexts[iSlot];
}

} // namespace

unsigned uiGetMenuGroup(unsigned uiId)
{
    for (const SMenuGroupRange& clRange : s_aclMenuGroupRanges)
        if (uiId >= clRange.uiFirst && uiId <= clRange.uiLast)
            return clRange.uiGroup;
    return 0;
}

// Calls itself for sub-menus, so the copy shares no popup with the source. Source and target must
// be different menus: the item count is read anew on each pass, and a menu copied into itself
// would keep growing.
void vCopyMenu(const CMenu& clSource, CMenu& clTarget)
{
    for (int i = 0; i < clSource.GetMenuItemCount(); ++i) {
        const CMenu::CItem& clItem = *clSource.pclGetItem(i);
        if (clItem.fSeparator) {
            clTarget.AppendMenu(MF_SEPARATOR);
        } else if (clItem.pclSubMenu) {
            auto pclCopy = std::make_unique<CMenu>();
            vCopyMenu(*clItem.pclSubMenu, *pclCopy);
            clTarget.AppendMenu(std::move(pclCopy), clItem.clStrText);
            // The popup is appended without state flags and has no command id here, so it is
            // grayed afterwards by its position, the last one.
            if (!clItem.fEnabled)
                clTarget.EnableMenuItem(unsigned(clTarget.GetMenuItemCount() - 1), MF_BYPOSITION | MF_GRAYED);
        } else {
            clTarget.AppendMenu(uiMenuFlags(clItem), clItem.uiId, clItem.clStrText);
        }
    }
}

// Walks the sorted ids once and appends each command to pclTarget, which is either the context
// menu itself or the sub-menu being collected. The items are new ones with the texts and states of
// the record menu. The result is never null; without commands it holds at most the title and its
// separator.
std::unique_ptr<CMenu> pclGroupContextMenu(CMenu& clRecordMenu, const QString* pclStrTitle, SContextMenuShortcuts* pclShortcuts)
{
    CMenuIdSortStruktur clSort;
    QList<std::uint32_t> clIds = clSort.clGetSortedMenuIds(clRecordMenu);
    vPutScriptsInListOrder(clIds);
    auto pclContext = std::make_unique<CMenu>();
    CMenu* pclTarget = pclContext.get();
    std::unique_ptr<CMenu> pclPending;
    unsigned uiPendingGroup = 0;
    QString clStrPendingCaption;
    unsigned uiPreviousGroup = 0;
    unsigned uiCurrentGroup = 0;
    int iScriptNumber = 1;
    SContextMenuShortcuts clSlots;

    if (pclStrTitle) {
        KESTRUM_CHECK(0 != pclContext->AppendMenu(MF_STRING | MF_DISABLED, 0, *pclStrTitle));
        KESTRUM_CHECK(0 != pclContext->AppendMenu(MF_SEPARATOR));
    }

    // A pending sub-menu of several items, or of the jump group, stands as a
    // popup; a single item stands flat.
    auto vClosePending = [&] {
        // The target goes back to the context menu first, because the pending menu is about to be
        // moved or freed and must not be written to afterwards.
        pclTarget = pclContext.get();
        if (!pclPending)
            return;
        if (pclPending->GetMenuItemCount() > 1 || uiPendingGroup == ID_GROUP_GOTO)
            pclContext->AppendMenu(std::move(pclPending), clStrPendingCaption);
        else
            vCopyMenu(*pclPending, *pclContext);
        pclPending.reset();
    };

    for (const std::uint32_t uiId : clIds) {
        // Separators (0) and sub-menus (-1) do not take part.
        if (uiId == 0 || uiId == 0xFFFFFFFFu)
            continue;
        const CMenu::CItem* pclItem = clRecordMenu.pclFindCommand(uiId);
        if (!pclItem)
            continue;
        vFillShortcutSlot(clSlots, uiId);
        // An id outside the ranges leaves the current group as it is, so its item stays with the
        // one before it.
        if (const unsigned uiGroup = uiGetMenuGroup(uiId))
            uiCurrentGroup = uiGroup;
        // Closing comes before the separator is appended, so the finished sub-menu takes its place
        // first and the separator lands behind it in the context menu.
        if (uiCurrentGroup != uiPreviousGroup && pclPending)
            vClosePending();
        const QString clStrCaption = cStrMenuGroupCaption(uiCurrentGroup);
        if (uiCurrentGroup == ID_GROUP_LAST)
            uiPreviousGroup = ID_GROUP_LAST;
        // Groups come in descending order, so a smaller group id means a new group. For the first
        // command the previous group is still 0, so it gets neither separator nor sub-menu. With
        // 40437 followed by 40250, the group falls from 40397 to 40244: a separator is added and
        // the "&Datei" sub-menu is begun.
        if (uiPreviousGroup > uiCurrentGroup) {
            KESTRUM_CHECK(0 != pclTarget->AppendMenu(MF_SEPARATOR));
            if (!clStrCaption.isEmpty() && !pclPending) {
                pclPending = std::make_unique<CMenu>();
                uiPendingGroup = uiCurrentGroup;
                clStrPendingCaption = clStrCaption;
                pclTarget = pclPending.get();
                iScriptNumber = 1;
            }
        }
        uiPreviousGroup = uiCurrentGroup;
        QString clStrText = pclItem->clStrText;
        // A script named "Export" in first place becomes "&1. Export", while a text with its own
        // mnemonic stays unchanged and uses up no number. Passing both values to one arg call
        // keeps a "%1" inside a script's name from being replaced.
        if (fIsScriptCommand(uiId) && !clStrText.contains(u'&'))
            clStrText = QStringLiteral("&%1. %2").arg(QString::number(iScriptNumber++), clStrText);
        KESTRUM_CHECK(0 != pclTarget->AppendMenu(uiMenuFlags(*pclItem), uiId, clStrText));
    }
    // The loop closes a sub-menu only when another group follows, so the last one would be lost
    // without this call.
    vClosePending();

    for (int iSlot = 0; iSlot < SContextMenuShortcuts::Count; ++iSlot) {
        const unsigned uiCommand = clSlots.auiCommands[size_t(iSlot)];
        if (uiCommand == 0)
            continue;
        // Searched in the finished menu, because single items were copied out of their sub-menus
        // and earlier pointers to them would be stale. A text that already has a tab keeps its own
        // key text.
        CMenu::CItem* pclItem = pclContext->pclFindCommand(uiCommand);
        if (pclItem && !pclItem->clStrText.contains(u'\t'))
            pclItem->clStrText += QLatin1String(pszShortcutText(iSlot));
    }
    // The slots are handed out even where a command kept its own key text.
    if (pclShortcuts)
        *pclShortcuts = clSlots;
    return pclContext;
}
