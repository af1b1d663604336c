/*
 * Splits "parent->child" entries at their first arrow and shapes them for a combo list and a
 * grouped menu. The combo texts and the menu groups are built separately from the same entry list,
 * and both pass over an entry whose arrow check fails. Ids depend on the position in that list, so
 * its order must stay the same between building the menu and resolving a choice.
 */
#include "Applikationen/Kestrum/Manager/Columnlink/ColumnlinkChoices.h"

#include "Exception/CheckReport.h"

#include <algorithm>

namespace ColumnlinkChoices {

namespace {

const QString s_clStrArrow = QStringLiteral("->");

// The position of the first "->"; -1 (the failed check reported) without one.
qsizetype iParentEnd(const QString& clStrEntry)
{
    const qsizetype iParentPos = clStrEntry.indexOf(s_clStrArrow);
    KESTRUM_CHECK(iParentPos != -1);
    return iParentPos;
}

} // namespace

bool fChildOf(const QString& clStrEntry, QString& clStrChild)
{
    const qsizetype iParentPos = iParentEnd(clStrEntry);
    if (iParentPos < 0)
        return false;
    // Later arrows stay in the child: "A->B->C" gives "B->C".
    clStrChild = clStrEntry.mid(iParentPos + s_clStrArrow.size());
    return true;
}

QStringList clStrAryComboTexts(const QStringList& clStrAryChoices, bool fImages)
{
    if (!fImages)
        return clStrAryChoices;
    QStringList clStrAryTexts;
    clStrAryTexts.reserve(clStrAryChoices.size());
    QString clStrChild;
    for (const QString& clStrEntry : clStrAryChoices)
        if (fChildOf(clStrEntry, clStrChild))
            clStrAryTexts.append(clStrChild);
    return clStrAryTexts;
}

std::vector<CChoiceGroup> aclGroups(const QStringList& clStrAryChoices, bool fImages)
{
    std::vector<CChoiceGroup> aclGroups;
    // Both ends count: 40000 - 32789 + 1 = 7212 entries can get an id.
    const qsizetype iChoosable = std::min<qsizetype>(clStrAryChoices.size(), s_iLastMenuId - s_iFirstChoiceId + 1);
    for (qsizetype i = 0; i < iChoosable; ++i) {
        const QString& clStrEntry = clStrAryChoices[i];
        const qsizetype iParentPos = iParentEnd(clStrEntry);
        if (iParentPos < 0)
            continue;
        const QString clStrParent = clStrEntry.left(iParentPos);
        const QString clStrChild = clStrEntry.mid(iParentPos + s_clStrArrow.size());
        if (aclGroups.empty() || aclGroups.back().clStrParent.compare(clStrParent, Qt::CaseInsensitive) != 0)
            aclGroups.push_back({clStrParent, {}});
        std::vector<CChoiceItem>& aclItems = aclGroups.back().aclItems;
        // The id follows the list index, not the group number, so a skipped entry uses up its id:
        // the entry at index 2 gets 32791.
        aclItems.push_back({s_iFirstChoiceId + static_cast<int>(i),
                            QStringLiteral("%1. %2").arg(QString::number(aclItems.size() + 1), clStrChild),
                            fImages ? clStrChild : clStrEntry});
    }
    return aclGroups;
}

} // namespace ColumnlinkChoices
