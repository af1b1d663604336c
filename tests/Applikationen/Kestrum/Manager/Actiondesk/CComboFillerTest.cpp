// The field combos' preselection: the stored id first, then the wanted
// names in listing order, then the first name not avoided, then the extra
// first item, then the first item; from a table of data views' fields.
#include "Applikationen/Kestrum/Manager/Actiondesk/CComboFiller.h"

#include <QComboBox>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The entries of a list are separated by the character U+00DE. The two lists swap roles: the text
// combos want the second and avoid the first, the index combo the other way round.
const QString s_clStrIdNames = QStringLiteral("ID\u00DE" "AutoId\u00DE" "ArtikelNr\u00DE" "ArtikelNummer");
const QString s_clStrTextNames = QStringLiteral("Name\u00DE" "Artikel\u00DE" "Hersteller\u00DE" "Bezeichnung\u00DE" "Ort\u00DE" "Wohnort");

// The selection text, inserted text and index field combos of a single selection, filled with the fields (ids 1, 2, …).
QStringList clChosen(const QStringList& clStrAryFields, long lStoredText = -1)
{
    // Each entry names the combo, its stored id, the wanted names, the names to avoid and an extra
    // first item. An id of -1 means nothing is stored, and an empty last text means no extra item.
    QComboBox clText, clInserted, clIndex;
    CComboFiller clFiller({{&clText, lStoredText, s_clStrTextNames, s_clStrIdNames, QString()},
                           {&clInserted, -1, s_clStrTextNames, s_clStrIdNames, QString()},
                           {&clIndex, -1, s_clStrIdNames, s_clStrTextNames, QStringLiteral("Kein Indexfeld vorhanden")}});
    for (qsizetype i = 0; i < clStrAryFields.size(); ++i)
        clFiller.vAddItem(clStrAryFields[i], long(i + 1));
    // The selection can be read after this call, once all fields have been added.
    clFiller.vFinish();
    QStringList clStrAryChosen;
    // A disabled combo is noted as "<aus>", so it can't be confused with one that has an empty
    // text.
    for (const QComboBox* pclCombo : {&clText, &clInserted, &clIndex})
        clStrAryChosen.append(pclCombo->isEnabled() ? pclCombo->currentText() : QStringLiteral("<aus>"));
    EXPECT_EQ(clIndex.count(), clStrAryFields.size() + 1) << "every field and the extra item";
    return clStrAryChosen;
}

} // namespace

TEST(ComboFiller, EachComboPreselectsByIdThenByNamesThenByWhatItAvoids)
{
    // The stored id reaches the first combo alone. In "the stored id wins" it is 3, the third
    // field, so that combo shows "Preis" while the other two still go by name. With "only id
    // names" the text combos find nothing but avoided names and end at the first item, "ID". Where
    // case differs, the field's own spelling is what is shown.
    const struct {
        const char* pszName;
        QStringList clStrAryFields;
        long lStoredText;
        QStringList clStrAryChosen;
    } aclCases[] = {
        {"preferred names", {"ArtikelNr", "Bezeichnung", "Preis"}, -1, {"Bezeichnung", "Bezeichnung", "ArtikelNr"}},
        {"a later preferred name", {"Strasse", "Wohnort"}, -1, {"Wohnort", "Wohnort", "Kein Indexfeld vorhanden"}},
        {"only id names", {"ID", "AutoId"}, -1, {"ID", "ID", "ID"}},
        {"the stored id wins", {"ArtikelNr", "Bezeichnung", "Preis"}, 3, {"Preis", "Bezeichnung", "ArtikelNr"}},
        {"names compare without case", {"nummer", "BEZEICHNUNG", "artikelnr"}, -1, {"BEZEICHNUNG", "BEZEICHNUNG", "artikelnr"}},
    };
    for (const auto& clCase : aclCases)
        EXPECT_EQ(clChosen(clCase.clStrAryFields, clCase.lStoredText), clCase.clStrAryChosen) << clCase.pszName;
}

TEST(ComboFiller, AChainWithoutItemsIsDisabledAndNamesMatchWholeListEntries)
{
    QComboBox clCombo;
    // A stored id of 7 is given although no items follow: without items it selects nothing, and
    // the combo is disabled.
    CComboFiller clFiller({{&clCombo, 7, QString(), QString(), QString()}});
    clFiller.vFinish();
    EXPECT_FALSE(clCombo.isEnabled());
    EXPECT_EQ(clCombo.currentIndex(), -1);
    EXPECT_TRUE(CComboFiller::fNameInList(QStringLiteral("wohnort"), s_clStrTextNames));
    // "Art" is merely the beginning of "Artikel", and "ID2" merely begins with "ID": an entry has
    // to match in full, case aside. A list without a separator, such as "ID", is a single entry.
    EXPECT_FALSE(CComboFiller::fNameInList(QStringLiteral("Art"), s_clStrTextNames));
    EXPECT_TRUE(CComboFiller::fNameInList(QStringLiteral("id"), QStringLiteral("ID")));
    EXPECT_FALSE(CComboFiller::fNameInList(QStringLiteral("ID2"), QStringLiteral("ID")));
}
