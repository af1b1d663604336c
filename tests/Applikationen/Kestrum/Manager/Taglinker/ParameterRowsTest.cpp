// The rows of the parameter types in a tag property list over a project:
// their names, their value lists, the normalisation of stored references,
// the typing corrections and the dependents of selections.
#include "TagRowsFixture.h"

#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResourceGroup.h"
#include "Applikationen/Kestrum/Datenbank/DBSystem/CDBSystem.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CColorRow.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CFieldMaskRow.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CIndexRow.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CMultiSelectionRow.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CNumberRow.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CResourceGroupRow.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CTextRow.h"
#include "Applikationen/Kestrum/Datenbank/support/CDialogInteraction.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CFloatRow.h"
#include "BasicTools/CScriptedInteraction.h"
#include "UiTools/PropertyList/CIPCEdit.h"
#include "UiTools/PropertyList/InPlaceColors.h"
#include "support/TypeText.h"

#include <gtest/gtest.h>

namespace {

class ParameterRows : public TagRowsFixture {
protected:
    // Opens the system constants as a snapshot, so add the constants before calling this. The
    // caller owns the object, while the rows get a bare pointer to it.
    std::unique_ptr<CDBSystem> pclSystem()
    {
        auto pcl = std::make_unique<CDBSystem>(&m_clDatabase);
        pcl->Open(dbOpenSnapshot, QString(), dbReadOnly);
        return pcl;
    }
};

TEST_F(ParameterRows, IndexedRowsAreNamedByTheirNumberAndTheNameBeforeItsParenthesis)
{
    // The index counts from 0 and is shown from 1 with two digits, so 11 becomes "12". The name is
    // cut at the parenthesis, keeping the space before it; a name without one contributes nothing,
    // hence "  02 - ".
    const struct {
        const char* pszName;
        int iIndex;
        const char* pszShown;
    } aclCases[] = {{"Bild (Links)", 0, "  01 - Bild "}, {"Bild (Links)", 11, "  12 - Bild "}, {"Bild", 1, "  02 - "}};
    for (const auto& clCase : aclCases) {
        CIndexRow clRow(clArgs(QString::fromUtf8(clCase.pszName), CIPCValue("1"), QString(), QStringLiteral("Anzahl"), clCase.iIndex));
        clRow.vSetPosition(3);
        EXPECT_EQ(clRow.cStrGetName(), QString::fromUtf8(clCase.pszShown));
        EXPECT_EQ(clRow.cStrGetParameterName(), QString::fromUtf8(clCase.pszName));
        // The key joins the governing parameter, the index and the position, both numbers as eight
        // hex digits: index 11 at position 3 gives "Anzahl.0000000b.00000003".
        EXPECT_EQ(clRow.cStrGetKey(), QStringLiteral("Anzahl.%1.00000003").arg(clCase.iIndex, 8, 16, QLatin1Char('0')));
    }
    // Without a governing parameter the key is simply the parameter's name.
    CIndexRow clPlain(clArgs(QStringLiteral("Bild (Links)"), CIPCValue("1")));
    EXPECT_EQ(clPlain.cStrGetKey(), QStringLiteral("Bild (Links)"));
}

TEST_F(ParameterRows, SystemListsShowTheConstantsThatSuitTheParameter)
{
    // "Hallo Welt!" has 11 characters and is shown as its first ten with dots; "neun Zeic" has 9
    // and is shown whole.
    lAdd(DBD_System, {{"Name", "Gruss"}, {"Value", "Hallo Welt!"}, {"Type", 1}});
    lAdd(DBD_System, {{"Name", "Kurz"}, {"Value", "neun Zeic"}, {"Type", 1}});
    lAdd(DBD_System, {{"Name", "Drei"}, {"Value", "3"}, {"Type", 2}});
    lAdd(DBD_System, {{"Name", "Zwanzig"}, {"Value", "20"}, {"Type", 2}});
    auto pclConstants = pclSystem();

    auto pclText = std::make_unique<CTextRow>(clArgs(QStringLiteral("Titel"), CIPCValue("x"), QStringLiteral("multiline=1;maxlen=50")));
    pclText->vSetSystem(pclConstants.get());
    CTextRow* pclTextRow = pclAdd(std::move(pclText));
    // The editor entry comes first, then the constants of type 1; the two numbers do not suit a
    // text and are missing.
    EXPECT_EQ(clShownEntries(*pclTextRow), (QStringList{QStringLiteral("(... mit Editor bearbeiten)"),
                                                        QStringLiteral("Gruss (\"Hallo Welt...\")"),
                                                        QStringLiteral("Kurz (\"neun Zeic\")")}));

    // A constant outside the parameter's range is not offered.
    auto pclNumber = std::make_unique<CNumberRow>(clArgs(QStringLiteral("Breite"), CIPCValue("5"), QStringLiteral("minvalue=1;maxvalue=10")));
    pclNumber->vSetSystem(pclConstants.get());
    CNumberRow* pclNumberRow = pclAdd(std::move(pclNumber));
    // 3 lies within 1 to 10 and is offered, while 20 is not.
    EXPECT_EQ(clShownEntries(*pclNumberRow), QStringList{QStringLiteral("Drei (3)")});
    // The entry refers to the constant instead of holding a bare 3.
    EXPECT_TRUE(pclNumberRow->clGetValueList().pGetAt(0)->fIsReference());
}

TEST_F(ParameterRows, TheTextEditorsResultFollowsCaseExclusionAndLength)
{
    CDialogInteraction clInteraction;
    // The answer loses its excluded "-" and becomes "ABCDEFGH", then is cut to five characters,
    // "ABCDE". Cutting first would leave "ab-cd" and end as "ABCD".
    clInteraction.m_clStrAnswer = QStringLiteral("ab-cd-efgh");
    CTextRow* pclRow = pclAdd(std::make_unique<CTextRow>(
        clArgs(QStringLiteral("Titel"), CIPCValue("alt"), QStringLiteral("multiline=1;case=1;maxlen=5;exclusion=-"))));
    // pChooseValue writes the result into the entry it is given, so the test passes a copy and the
    // list's own entry stays as it is.
    CIPCValue clEditorEntry = *pclRow->clGetValueList().pGetAt(0);
    CIPCValue* pclChosen = pclRow->pChooseValue(&clEditorEntry);
    ASSERT_EQ(pclChosen, &clEditorEntry);
    EXPECT_EQ(clInteraction.m_clStrAsked, QStringLiteral("alt|1|7"));
    EXPECT_EQ(pclChosen->pcGetValue(), QStringLiteral("ABCDE"));
    EXPECT_FALSE(pclChosen->fIsReference());

    // A null answer stands for a cancelled editor; the row then returns its current value instead
    // of the entry.
    clInteraction.m_clStrAnswer = QString();
    CIPCValue clAgain = *pclRow->clGetValueList().pGetAt(0);
    EXPECT_EQ(pclRow->pChooseValue(&clAgain), pclRow->pGetValue()) << "cancelling keeps the current value";
}

TEST_F(ParameterRows, AStoredReferenceWhoseObjectIsGoneStaysVisibleAsInvalid)
{
    const long lGroup = lAdd(DBD_ResourceGroup, {{"Name", "Bilder"}});
    CDBResourceGroup clGroups(&m_clDatabase);
    clGroups.Open(dbOpenDynaset, QString(), dbReadOnly);

    // The first case stores the id of an existing group, the second an id that no group has. In
    // the second the shown text becomes the invalid marker, while the stored "99" stays.
    const struct {
        QString clStrStored;
        QString clStrShown;
        bool fUnresolved;
    } aclCases[] = {{QString::number(lGroup), QStringLiteral("Bilder"), false},
                    {QStringLiteral("99"), InPlaceColors::cStrInvalidValue(), true}};
    for (const auto& clCase : aclCases) {
        auto pclRow = std::make_unique<CResourceGroupRow>(clArgs(QStringLiteral("Gruppe"), clStoredReference(clCase.clStrStored)));
        pclRow->vSetResourceGroups(&clGroups);
        CResourceGroupRow* pclAdded = pclAdd(std::move(pclRow));
        EXPECT_EQ(pclAdded->clGetValue().cStrGetText(), clCase.clStrShown);
        EXPECT_EQ(pclAdded->clGetValue().pcGetValue(), clCase.clStrStored) << "the value is never replaced by another choice";
        EXPECT_EQ(pclAdded->fIsUnresolved(), clCase.fUnresolved);
    }
    // Row 0 is the one from the first case; "(Keine)" is offered ahead of the groups.
    EXPECT_EQ(clShownEntries(*static_cast<CInPlaceControl*>(m_pclList->pGetRow(0))),
              (QStringList{QStringLiteral("(Keine)"), QStringLiteral("Bilder")}));
}

TEST_F(ParameterRows, AColourWhoseConstantIsGoneIsReportedAtTheChoiceAndTheValueStays)
{
    const long lRed = lAdd(DBD_System, {{"Name", "Rot"}, {"Value", "ff0000"}, {"Type", 3}});
    auto pclConstants = pclSystem();
    CScriptedInteraction clInteraction;
    // No constant has the id 77, so the reference cannot be resolved to a colour.
    auto pclRow = std::make_unique<CColorRow>(clArgs(QStringLiteral("Farbe"), clStoredReference(QStringLiteral("77"))));
    pclRow->vSetSystem(pclConstants.get());
    CColorRow* pclColor = pclAdd(std::move(pclRow));
    EXPECT_EQ(clShownEntries(*pclColor), (QStringList{QStringLiteral("..."), QStringLiteral("Rot (#ff0000)")}));

    // Entry 0 is "...", which opens the colour picker; entry 1 is the constant.
    CIPCValue clPicker = *pclColor->clGetValueList().pGetAt(0);
    // nullptr means that nothing was chosen, so the row keeps its 77.
    EXPECT_EQ(pclColor->pChooseValue(&clPicker), nullptr);
    ASSERT_EQ(clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(clInteraction.m_aclReports[0].clStrText.contains(QStringLiteral("Systemwert existiert nicht")));
    EXPECT_EQ(pclColor->clGetValue().pcGetValue(), QStringLiteral("77"));

    // A constant that exists: its value is the picker's start colour.
    CDialogInteraction clDialogs;
    pclColor->vSetValue(*pclColor->clGetValueList().pGetAt(1), false);
    // The row stores the id of the constant, not its colour value.
    EXPECT_EQ(pclColor->clGetValue().iGetInt(), lRed);
    CIPCValue clPickerAgain = *pclColor->clGetValueList().pGetAt(0);
    // No answer was set for the dialog, so the picker returns no colour; the question it was asked
    // is what counts here.
    EXPECT_EQ(pclColor->pChooseValue(&clPickerAgain), nullptr);
    EXPECT_EQ(clDialogs.m_clStrAsked, QStringLiteral("#ff0000|Farbauswahl"));
}

TEST_F(ParameterRows, TypedValuesAreCorrectedWhenTheEditorCloses)
{
    ASSERT_TRUE(fShow());
    // Typing and closing correct different things. The decimal sign changes while typing, "0.2" to
    // "0,2"; the range is applied on closing, which raises it to "0,5". With percent=1, "50%" is
    // kept although maxvalue is 10.
    const struct {
        int iType;
        const char* pszProperties;
        const char* pszTyped;
        const char* pszShownWhileTyping;
        const char* pszAfterClosing;
    } aclCases[] = {
        {2, "minvalue=1;maxvalue=10", "15", "15", "10"},
        {2, "percent=1;minvalue=1;maxvalue=10", "50%", "50%", "50%"},
        {10, "minamount=1;maxamount=4", "7", "7", "4"},
        {9, "decimaldivider=,;minvalue=0,5;maxvalue=10", "0.2", "0,2", "0,5"},
        {9, "decimaldivider=.;minvalue=0;maxvalue=10", "3,5", "3.5", "3.5"},
    };
    for (const auto& clCase : aclCases) {
        // Emptying the list makes the row of each case row 0, which the code below relies on.
        m_pclList->DeleteAllItems();
        const SParameterRowArgs cl = clArgs(QStringLiteral("Wert"), CIPCValue(""), QString::fromUtf8(clCase.pszProperties));
        if (clCase.iType == 2)
            pclAdd(std::make_unique<CNumberRow>(cl));
        else if (clCase.iType == 10)
            pclAdd(std::make_unique<CIndexRow>(cl));
        else
            pclAdd(std::make_unique<CFloatRow>(cl));
        auto* pclRow = static_cast<CParameterRow*>(m_pclList->pGetRow(0));
        ASSERT_TRUE(m_pclList->fEditCell(1, 0)) << clCase.pszTyped;
        vTypeText(pclRow->pclGetEdit(), QString::fromUtf8(clCase.pszTyped));
        QCoreApplication::sendPostedEvents();
        // Checked before the editor closes: 15 is still 15 here, although the maximum is 10.
        EXPECT_EQ(pclRow->pclGetEdit()->text(), QString::fromUtf8(clCase.pszShownWhileTyping)) << clCase.pszTyped;
        // Hiding the editor closes it and brings the value into its range.
        pclRow->vHide();
        EXPECT_EQ(pclRow->clGetValue().pcGetValue(), QString::fromUtf8(clCase.pszAfterClosing)) << clCase.pszTyped;
    }
}

TEST_F(ParameterRows, MasksShowTheNamesOfTheirBits)
{
    // The names begin at the third part of the properties, one per bit. 6 is binary 110, so bit 0
    // (Rot) is clear while Grün and Blau are set.
    CMultiSelectionRow* pclOptions =
        pclAdd(std::make_unique<CMultiSelectionRow>(clArgs(QStringLiteral("Farben"), CIPCValue("6"), QStringLiteral("1;2;Rot;Grün;Blau"))));
    EXPECT_EQ(pclOptions->clGetValue().cStrGetText(), QStringLiteral("Grün, Blau"));
    EXPECT_EQ(pclOptions->iGetNameCount(), 3);
    pclOptions->vSetValue(CIPCValue("0"), false);
    EXPECT_EQ(pclOptions->clGetValue().cStrGetText(), QStringLiteral("(Leere Auswahl)"));

    // Without field names the bits of 5 cannot be named, so the row is disabled until the names
    // arrive. 5 is binary 101, which then reads "A, C".
    CFieldMaskRow* pclFields = pclAdd(std::make_unique<CFieldMaskRow>(clArgs(QStringLiteral("Felder"), CIPCValue("5"))));
    EXPECT_EQ(pclFields->clGetValue().cStrGetText(), QStringLiteral("(Keine Datensicht definiert)"));
    EXPECT_FALSE(pclFields->fIsEnabled());
    pclFields->vSetFieldNames({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    EXPECT_EQ(pclFields->clGetValue().cStrGetText(), QStringLiteral("A, C"));
    EXPECT_TRUE(pclFields->fIsEnabled());
    pclFields->vSetValue(CIPCValue("0"), false);
    EXPECT_EQ(pclFields->clGetValue().cStrGetText(), QStringLiteral("(Keine Felder ausgewählt)"));

    // Three fields are required but the view has two. The value 1 becomes 3, which selects both,
    // and the text says that no valid choice exists.
    CFieldMaskRow* pclTooFew =
        pclAdd(std::make_unique<CFieldMaskRow>(clArgs(QStringLiteral("Mindestens drei"), CIPCValue("1"), QStringLiteral("minfields=3"))));
    pclTooFew->vSetFieldNames({QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(pclTooFew->clGetValue().pcGetValue(), QStringLiteral("3"));
    EXPECT_EQ(pclTooFew->clGetValue().cStrGetText(), QStringLiteral("(Keine gültige Zuweisung mit dieser Datensicht möglich)"));
}

TEST_F(ParameterRows, SelectionsInARingComeToRest)
{
    // A depends on option 0 of B, B on option 0 of A: an archive can hold that.
    const long lCoding = lAdd(DBD_Coding, {{"Name", "Ring"}});
    // The dependencies are filled in afterwards, because A needs the id of B and B the id of A.
    const long lA = lAdd(DBD_CodingParameter, {{"Name", "A"}, {"Type", 13}, {"CodingId", lCoding}, {"Properties", "0;2;x;y"}, {"DefaultValue", "0"}});
    const long lB = lAdd(DBD_CodingParameter, {{"Name", "B"}, {"Type", 13}, {"CodingId", lCoding}, {"Properties", "0;2;x;y"}, {"DefaultValue", "0"}});
    const long lText = lAdd(DBD_CodingParameter, {{"Name", "T"}, {"Type", 1}, {"CodingId", lCoding}, {"DefaultValue", "frei"}});
    {
        auto pclUpdate = pclOpen(DBD_CodingParameter, QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE ID = %1").arg(lA));
        pclUpdate->Edit();
        pclUpdate->SetFieldValue(QStringLiteral("DependsOn"), COleVariant(lB));
        pclUpdate->Update();
        pclUpdate->Close();
        pclUpdate->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE ID IN (%1, %2)").arg(lB).arg(lText));
        for (; !pclUpdate->IsEOF(); pclUpdate->MoveNext()) {
            pclUpdate->Edit();
            pclUpdate->SetFieldValue(QStringLiteral("DependsOn"), COleVariant(lA));
            // B depends on option 0 of A and T on option 1.
            pclUpdate->SetFieldValue(QStringLiteral("DependsIndex"), COleVariant(pclUpdate->GetID() == lB ? 0L : 1L));
            pclUpdate->Update();
        }
    }
    // The value 3 chooses both options of A and the value 1 chooses option 0 of B, so all three
    // rows start with their dependency met.
    CMultiSelectionRow* pclA = pclAdd(std::make_unique<CMultiSelectionRow>(clArgs(QStringLiteral("A"), CIPCValue("3"), QStringLiteral("0;2;x;y"))), lA);
    CMultiSelectionRow* pclB = pclAdd(std::make_unique<CMultiSelectionRow>(clArgs(QStringLiteral("B"), CIPCValue("1"), QStringLiteral("0;2;x;y"))), lB);
    CTextRow* pclT = pclAdd(std::make_unique<CTextRow>(clArgs(QStringLiteral("T"), CIPCValue("eigen"))), lText);
    pclA->vSetDatabase(&m_clDatabase);
    pclB->vSetDatabase(&m_clDatabase);
    // Updating from the list and then from the row has to return despite the ring, and must leave
    // T with its own value.
    m_pclList->vUpdateDependents();
    pclA->vUpdateDependents();
    EXPECT_TRUE(pclB->fIsEnabled());
    EXPECT_TRUE(pclT->fIsEnabled());
    EXPECT_EQ(pclT->clGetValue().pcGetValue(), QStringLiteral("eigen"));

    // Choosing nothing in A resets and disables B, which resets and disables A in turn.
    pclA->vSetValue(CIPCValue("0"), false);
    EXPECT_FALSE(pclB->fIsEnabled());
    EXPECT_FALSE(pclA->fIsEnabled());
    EXPECT_FALSE(pclT->fIsEnabled());
    EXPECT_EQ(pclT->clGetValue().pcGetValue(), QStringLiteral("frei"));
    EXPECT_EQ(pclB->clGetValue().pcGetValue(), QStringLiteral("0"));
}

TEST_F(ParameterRows, TheListReportsChangesAndFocusToTheView)
{
    ASSERT_TRUE(fShow());
    pclAdd(std::make_unique<CIndexRow>(clArgs(QStringLiteral("Anzahl"), CIPCValue("2"))));
    pclAdd(std::make_unique<CFloatRow>(clArgs(QStringLiteral("Faktor"), CIPCValue("1"))));
    // A changed index value asks for a rebuild, as it decides how many rows there are; the changed
    // float asks just for a validation. Each change is reported as modified first.
    m_pclList->vOnValueChanged(QStringLiteral("Allgemein"), QStringLiteral("Anzahl"), CIPCValue("3"));
    m_pclList->vOnValueChanged(QStringLiteral("Allgemein"), QStringLiteral("Faktor"), CIPCValue("3"));
    EXPECT_EQ(m_clOwner.m_aclStrCalls, (QStringList{QStringLiteral("modified=1"), QStringLiteral("validate rebuild=1"),
                                                    QStringLiteral("modified=1"), QStringLiteral("validate rebuild=0")}));
    // Making a row current sends its description to the owner, here that of the second row.
    m_pclList->setCurrentIndex(m_pclList->model()->index(1, 0));
    EXPECT_EQ(m_clOwner.m_clStrDescription, QStringLiteral("Tipp zu Faktor"));
}

} // namespace
