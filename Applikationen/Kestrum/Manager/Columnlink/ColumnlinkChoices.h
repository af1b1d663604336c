// The choice lists of image and hyperlink fields: each entry is a parent
// (resource group or presentation), "->" and a child (resource or
// document). Here the rules the combo list and the choice submenu share:
// the text a choice shows in the combo, and the grouping of the submenu.
// Headless.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace ColumnlinkChoices {

// The command id of the first choice, and the last id the menu handles:
// entries past it cannot be chosen from the menu.
inline constexpr int s_iFirstChoiceId = 32789;
inline constexpr int s_iLastMenuId = 40000;

struct CChoiceItem {
    int iId = 0;
    QString clStrText;   // "%d. %s": the number within its group, counted from 1, and the child
    QString clStrInsert; // what choosing it puts into the entry
};
struct CChoiceGroup {
    QString clStrParent;
    std::vector<CChoiceItem> aclItems;
};

// The part after the first "->"; an entry without one is a failed check
// (reported) and gives no text.
bool fChildOf(const QString& clStrEntry, QString& clStrChild);
// The combo list of a field: for images the child parts, for hyperlinks
// the entries whole.
QStringList clStrAryComboTexts(const QStringList& clStrAryChoices, bool fImages);
// Consecutive entries with the same parent (without regard to case) form a
// group. Images insert the child, documents the whole entry. An entry
// without "->" is the failed check and left out; so are entries whose id
// would pass the handled range.
std::vector<CChoiceGroup> aclGroups(const QStringList& clStrAryChoices, bool fImages);

} // namespace ColumnlinkChoices
