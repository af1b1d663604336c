// Fills a chain of combo boxes with the same items and preselects one item
// in each: the item with the stored id wins; without a stored id the first
// item whose name is among the wanted names; failing that the first item
// whose name is not among the avoided names, or the combo's extra first
// item; failing all of these the first item once the chain is finished.
// The selection type window fills its field combos with it.
#pragma once

#include <QString>

#include <vector>

class QComboBox;

class CComboFiller {
public:
    struct SCombo {
        QComboBox* pclCombo = nullptr;
        // The stored id, -1 for none.
        long lWantedData = -1;
        // Name lists: names separated by the byte 0xDE.
        QString clStrWantedNames;
        QString clStrAvoidedNames;
        // Put first, with item data 0, when not empty.
        QString clStrExtraText;
        bool fDone = false;
    };

    // Empties the chain's combos.
    explicit CComboFiller(std::vector<SCombo> aclChain);

    // Adds the item to every combo of the chain.
    void vAddItem(const QString& clStrText, long lData);
    // Each combo with items is enabled and keeps a selection (the first item
    // when none was chosen); a combo without items is disabled.
    void vFinish();

    // Whether the name is in the list, without case; a list without the
    // separator is one name.
    static bool fNameInList(const QString& clStrName, const QString& clStrList);

private:
    std::vector<SCombo> m_aclChain;
};
