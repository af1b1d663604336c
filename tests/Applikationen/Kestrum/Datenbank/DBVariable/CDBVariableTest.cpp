// Document labels: pasted bindings, the template's order, anchors, and the
// label's context menu with its commands.
#include "Applikationen/Kestrum/Datenbank/DBVariable/CActionLabelClipboard.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CClipboard.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariable.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CVariableParameterAdjustment.h"
#include "Applikationen/Kestrum/Datenbank/DBTVariable/CDBTVariable.h"
#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"

#include "../DBTemplate/TemplateFolderFixture.h"

#include <gtest/gtest.h>

namespace {

// Holds one block with its format, so a second copy replaces the first, and no test touches the
// real clipboard.
class CHeldClipboard final : public CClipboard {
public:
    // Bindings never travel as text.
    bool fSetText(const QByteArray&) override { return false; }
    bool fGetText(QByteArray&) const override { return false; }
    bool fSetData(const QString& clStrFormat, const QByteArray& baData) override
    {
        m_clStrFormat = clStrFormat;
        m_baData = baData;
        return true;
    }
    // The bytes are handed out even if the format differs, so a caller must go by the return
    // value. Before the first copy the held format is empty and a named format gives false.
    bool fGetData(const QString& clStrFormat, QByteArray& baData) const override
    {
        baData = m_baData;
        return clStrFormat == m_clStrFormat;
    }
    QString m_clStrFormat;
    QByteArray m_baData;
};

// Helpers for labels and their parameter values: lBound and lValue write rows, clValues and
// lCoding read them back from the tables, past the object under test.
class DocumentLabels : public TemplateFolderFixture {
protected:
    // Id 0 matches no row and gives an object without a current label, which some tests use to
    // create a label or to work on many.
    std::unique_ptr<CDBVariable> pclLabel(long lId)
    {
        auto pcl = std::make_unique<CDBVariable>(&m_clDatabase);
        pcl->vInit(&m_clDatabase, &m_clInterface);
        pcl->vOpen(QStringLiteral("SELECT * FROM VARIABLE WHERE ID = %1").arg(lId));
        return pcl;
    }
    long lBound(const char* pszName, long lCoding)
    {
        return lAdd(DBD_Variable, {{"Name", pszName}, {"DocumentId", 1}, {"CodingId", qlonglong(lCoding)}});
    }
    // Every value gets parameter 40, so a copied value can be recognised in full as "rot/40" and
    // not by its text alone.
    long lValue(long lVariable, const char* pszValue)
    {
        return lAdd(DBD_VariableParameter, {{"VariableId", qlonglong(lVariable)}, {"Value", pszValue}, {"CodingParameterId", 40}});
    }
    QStringList clValues(long lVariable)
    {
        CDaoRecordset clSet(&m_clDatabase);
        // Sorted by ID, so the list has the order in which the values were written and can be
        // compared as a whole.
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Value, CodingParameterId FROM VARIABLEPARAMETER WHERE VariableId = %1 ORDER BY ID")
                                       .arg(lVariable));
        QStringList clStrAry;
        for (; !clSet.IsEOF(); clSet.MoveNext())
            clStrAry << clSet.GetFieldValue(0).cStrGetText() + u'/' + clSet.GetFieldValue(1).cStrGetText();
        return clStrAry;
    }
    long lCoding(long lVariable) { return lScalar(QStringLiteral("SELECT CodingId FROM VARIABLE WHERE ID = %1").arg(lVariable)); }

    CHeldClipboard m_clClipboard;
};

} // namespace

TEST_F(DocumentLabels, APastedBindingReplacesActionAndParameterValues)
{
    const long lSource = lBound("Quelle", 5);
    lValue(lSource, "rot");
    lValue(lSource, "12");
    const long lTarget = lBound("Ziel", 3);
    lValue(lTarget, "alt");

    // The clipboard carries just the label's id. Action and values are read from the database when
    // the paste happens, so the source label must still exist then.
    pclLabel(lSource)->vCopyBindingToClipboard(m_clClipboard);
    EXPECT_EQ(CActionLabelClipboard::lGetIdFromClipboard(m_clClipboard), lSource);
    auto pclTarget = pclLabel(lTarget);
    ASSERT_TRUE(pclTarget->bCanInsertBinding(m_clClipboard));
    pclTarget->vReplaceBindingByClipboard(m_clClipboard);

    EXPECT_EQ(lCoding(lTarget), 5);
    // The old "alt" is gone and both values have come over in their order. The source still has
    // its own, so a paste copies and does not move.
    EXPECT_EQ(clValues(lTarget), (QStringList{"rot/40", "12/40"}));
    EXPECT_EQ(clValues(lSource), (QStringList{"rot/40", "12/40"}));
}

TEST_F(DocumentLabels, NoPasteOntoItselfNorFromALabelThatIsGone)
{
    const long lSource = lBound("Quelle", 5);
    lValue(lSource, "rot");
    const long lTarget = lBound("Ziel", 3);
    lValue(lTarget, "alt");

    auto pclSource = pclLabel(lSource);
    pclSource->vCopyBindingToClipboard(m_clClipboard);
    EXPECT_FALSE(pclSource->bCanInsertBinding(m_clClipboard));
    // Called although the check before it said no: the replacement has to refuse by itself.
    // Otherwise a label pasted onto itself could lose its "rot" while its old values are cleared.
    pclSource->vReplaceBindingByClipboard(m_clClipboard);
    EXPECT_EQ(clValues(lSource), (QStringList{"rot/40"}));

    // The clipboard keeps the id of the deleted label, so the paste has to notice that no such
    // label is left.
    pclSource->vDeleteWithDependents();
    auto pclTarget = pclLabel(lTarget);
    EXPECT_FALSE(pclTarget->bCanInsertBinding(m_clClipboard));
    pclTarget->vReplaceBindingByClipboard(m_clClipboard);
    // Action and value both stay, so the refusal comes before anything of the target is cleared.
    EXPECT_EQ(lCoding(lTarget), 3);
    EXPECT_EQ(clValues(lTarget), (QStringList{"alt/40"}));
}

TEST_F(DocumentLabels, LabelsOfADocumentComeInTheirTemplatesOrder)
{
    // "Fuss" is added first but has the higher position, 90 against 10, so reading in order of
    // insertion would give the wrong result.
    const long lFuss = lAdd(DBD_TVariable, {{"Name", "Fuss"}, {"Position", 90}});
    const long lKopf = lAdd(DBD_TVariable, {{"Name", "Kopf"}, {"Position", 10}});
    lAdd(DBD_Variable, {{"Name", "Fuss"}, {"DocumentId", 1}, {"CodingId", 8}, {"TVariableId", qlonglong(lFuss)}});
    lAdd(DBD_Variable, {{"Name", "Kopf"}, {"DocumentId", 1}, {"CodingId", 9}, {"TVariableId", qlonglong(lKopf)}});
    // Same declaration on another document; it must not appear among the labels of document 1.
    lAdd(DBD_Variable, {{"Name", "Kopf"}, {"DocumentId", 2}, {"TVariableId", qlonglong(lKopf)}});

    CDBVariable clLabels(&m_clDatabase);
    clLabels.vInit(&m_clDatabase, &m_clInterface);
    clLabels.vOpen();
    // The old entry shows that the list is emptied before it is filled, not appended to.
    QStringList clNamesRead{"alt"};
    MyCArray<long, long> clCodings;
    clLabels.vReadAllVariablenFromDocument(1, nullptr, &clNamesRead, &clCodings);
    EXPECT_EQ(clNamesRead, (QStringList{"Kopf", "Fuss"}));
    ASSERT_EQ(clCodings.GetSize(), 2);
    // Names and actions run in parallel: index 0 is "Kopf", whose action is 9.
    EXPECT_EQ(clCodings[0], 9);
    // Reading leaves the object on the last label in template order, and that is the one toString
    // describes.
    EXPECT_EQ(clLabels.toString(), QStringLiteral("Aktionsmarke \"Fuss\" (ID : %1)\r\n").arg(clLabels.m_lID));

    const long lNew = clLabels.lAddVariable(3, QStringLiteral("Neu"));
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM VARIABLE WHERE DocumentId = 3")), (QStringList{"Neu"}));
    // Adding moves the object onto the new row, so code that goes on using it works on the new
    // label.
    EXPECT_EQ(clLabels.m_lID, lNew);
    EXPECT_EQ(pclLabel(0)->toString(), QString::fromUtf8("Aktionsmarke (ungültig)\r\n"));
}

TEST_F(DocumentLabels, OnlyLabelsOnHtmlPagesCanBeAnchorsAndARefreshDropsTheCaches)
{
    // The ending is in capitals on purpose: "HTM" must count as an HTML page just as "htm" does.
    const long lHtml = lAdd(DBD_Template, {{"Name", "Seite"}, {"Source", "seite.HTM"}});
    const long lText = lAdd(DBD_Template, {{"Name", "Text"}, {"Source", "liste.txt"}});
    const long lPage = lAdd(DBD_Document, {{"Name", "A"}, {"TemplateId", qlonglong(lHtml)}});
    const long lList = lAdd(DBD_Document, {{"Name", "B"}, {"TemplateId", qlonglong(lText)}});
    const long lOnPage = lAdd(DBD_Variable, {{"Name", "Kopf"}, {"DocumentId", qlonglong(lPage)}});
    const long lOnList = lAdd(DBD_Variable, {{"Name", "Kopf"}, {"DocumentId", qlonglong(lList)}});
    EXPECT_TRUE(pclLabel(lOnPage)->fCanCreateAnchor());
    EXPECT_FALSE(pclLabel(lOnList)->fCanCreateAnchor());

    // All caches start as valid, so a False afterwards can only come from the refresh.
    m_clDatabase.Execute(QStringLiteral("UPDATE VARIABLE SET ValidCache = True"));
    CDBVariable clLabels(&m_clDatabase);
    clLabels.vInit(&m_clDatabase, &m_clInterface);
    clLabels.vOpen(QStringLiteral("SELECT * FROM VARIABLE WHERE DocumentId = %1").arg(lPage));
    // Works on the rows the object was opened with. Of the two labels the one on the page loses
    // its cache, and the one on the list keeps it.
    clLabels.vUpdateAll();
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM VARIABLE WHERE ValidCache = True")), 1);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM VARIABLE WHERE ValidCache = True AND ID = %1").arg(lOnList)), 1);
}

namespace {

// A label on a page of an HTML template, the clipboard of the interaction,
// and a second label whose binding is on the clipboard.
class LabelCommands : public DocumentLabels {
protected:
    void SetUp() override
    {
        DocumentLabels::SetUp();
        // Menu commands take no clipboard argument and get it from the interaction, so the held
        // clipboard has to be put in here.
        m_clInteraction.m_pclClipboard = &m_clClipboard;
        m_lKeine = lAdd(DBD_Coding, {{"Name", "(Keine)"}});
        const long lTemplate = lAdd(DBD_Template, {{"Name", "Seite"}, {"Source", "seite.htm"}});
        m_lPage = lAdd(DBD_Document, {{"Name", "A"}, {"TemplateId", qlonglong(lTemplate)}});
        // The name holds an umlaut, a sharp s and a space, so its anchor "Groesze_2" differs from
        // the name itself.
        m_lLabel = lAdd(DBD_Variable, {{"Name", "Größe 2"}, {"DocumentId", qlonglong(m_lPage)}, {"CodingId", qlonglong(m_lKeine)}});
        m_lSource = lAdd(DBD_Variable, {{"Name", "Quelle"}, {"DocumentId", qlonglong(m_lPage)}, {"CodingId", 5}});
        lValue(m_lSource, "rot");
        // Comes after all rows are added, so that both labels count as generated and a later False
        // shows that a command caused it.
        m_clDatabase.Execute(QStringLiteral("UPDATE VARIABLE SET ValidCache = True"));
    }
    struct CItem {
        unsigned uiId;
        QString clStrText;
        bool fEnabled;
        bool fChecked;
        // The defaulted comparison takes in all four fields and lets whole menus be compared as
        // vectors.
        bool operator==(const CItem&) const = default;
    };
    // Turns a menu into plain values. A separator gets "-" as its text, so its place in the order
    // is checked along with the commands.
    static std::vector<CItem> items(const CMenu& clMenu)
    {
        std::vector<CItem> aclItems;
        for (int i = 0; i < clMenu.GetMenuItemCount(); ++i) {
            const CMenu::CItem* pcl = clMenu.pclGetItem(i);
            aclItems.push_back({pcl->uiId, pcl->fSeparator ? QStringLiteral("-") : pcl->clStrText, pcl->fEnabled, pcl->fChecked});
        }
        return aclItems;
    }
    // Compared with 0 and not with 1, because the database stores True as -1.
    bool fValidCache(long lId) { return lScalar(QStringLiteral("SELECT ValidCache FROM VARIABLE WHERE ID = %1").arg(lId)) != 0; }

    CScriptedInteraction m_clInteraction;
    long m_lKeine = 0;
    long m_lPage = 0;
    long m_lLabel = 0;
    long m_lSource = 0;
};

} // namespace

TEST_F(LabelCommands, TheMenuShowsAnchorStateAndWhetherABindingCanBePasted)
{
    EXPECT_TRUE(pclLabel(m_lLabel)->GetContextMenu(true));
    struct Case {
        const char* pszName;
        bool fAnchor;
        bool fClipboard;
        bool fSourceOnClipboard;
        bool fHtml;
        bool fAnchorEnabled, fAnchorChecked, fInsertEnabled;
    };
    // Pasting needs a clipboard and the binding of another label; if either is missing, the
    // command is shown but disabled. The last case has the anchor stored as on, yet the menu shows
    // it neither enabled nor checked because the page is not HTML. Pasting stays possible there.
    const Case aCases[] = {
        {"anchor off, binding of another label", false, true, true, true, true, false, true},
        {"anchor on", true, true, true, true, true, true, true},
        {"own binding on the clipboard", false, true, false, true, true, false, false},
        {"no clipboard", false, false, true, true, true, false, false},
        {"not an HTML page", true, true, true, false, false, false, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        m_clDatabase.Execute(QStringLiteral("UPDATE VARIABLE SET CreatesNamedAnchor = %1 WHERE ID = %2").arg(QLatin1String(c.fAnchor ? "True" : "False"), QString::number(m_lLabel)));
        m_clDatabase.Execute(QStringLiteral("UPDATE TEMPLATE SET Source = '%1'").arg(c.fHtml ? "seite.htm" : "seite.txt"));
        // Filled even in the case without a clipboard, so what disables pasting there is the
        // missing clipboard and not missing content.
        pclLabel(c.fSourceOnClipboard ? m_lSource : m_lLabel)->vCopyBindingToClipboard(m_clClipboard);
        m_clInteraction.m_pclClipboard = c.fClipboard ? &m_clClipboard : nullptr;
        std::unique_ptr<CMenu> pclMenu = pclLabel(m_lLabel)->GetContextMenu(false);
        ASSERT_TRUE(pclMenu);
        // Comparing the whole vector fixes the number and order of the entries as well. A new menu
        // entry therefore has to be added here too.
        EXPECT_EQ(items(*pclMenu), (std::vector<CItem>{
                                       {DB_PopUpId_CreatesNamedAnchor, "&referenzierbar", c.fAnchorEnabled, c.fAnchorChecked},
                                       {DB_PopUpId_DataviewMapping, QString::fromUtf8("Daten&basis ändern..."), false, false},
                                       {0, "-", true, false},
                                       {DB_PopUpId_Insert, QString::fromUtf8("Verknüpfung &einfügen"), c.fInsertEnabled, false},
                                       {DB_PopUpId_Copy, "Verknüpfung k&opieren", true, false},
                                   }));
    }
}

TEST_F(LabelCommands, PastingOntoABoundLabelAsksFirstAndRegeneratesThePage)
{
    const long lBoundTarget = lAdd(DBD_Variable, {{"Name", "Fuss"}, {"DocumentId", qlonglong(m_lPage)}, {"CodingId", 3}});
    lValue(lBoundTarget, "alt");
    // Set again because the label added above came after SetUp had marked the others.
    m_clDatabase.Execute(QStringLiteral("UPDATE VARIABLE SET ValidCache = True"));
    pclLabel(m_lSource)->vCopyBindingToClipboard(m_clClipboard);

    struct Case {
        const char* pszName;
        long lTarget;
        int iAnswer;   // 0: nothing is asked
        bool fPasted;
    };
    // The refused paste has to run before the confirmed one: once "yes" has replaced the binding,
    // the target no longer has its action 3 and the value "alt" that the refusal is checked
    // against.
    const Case aCases[] = {
        {"bound, the user says no", lBoundTarget, IDNO, false},
        {"bound, the user says yes", lBoundTarget, IDYES, true},
        {"bound to (Keine): nothing asked", m_lLabel, 0, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const int iSends = m_clInterface.m_iSends;
        // Cleared for each case, so that index 0 below is the question of this case.
        m_clInteraction.m_aclReports.clear();
        // An answer is queued just where a question is expected; for "(Keine)" the count of
        // reports below must stay at 0.
        if (c.iAnswer)
            m_clInteraction.vQueueAnswer(c.iAnswer);
        pclLabel(c.lTarget)->DoContextMenuFunction(DB_PopUpId_Insert, nullptr);
        ASSERT_EQ(m_clInteraction.m_aclReports.size(), c.iAnswer ? 1 : 0);
        if (c.iAnswer) {
            EXPECT_EQ(m_clInteraction.m_aclReports[0].clStrText, "Wollen Sie die aktuelle Aktionsmarkenverknüpfung wirklich ersetzen?");
            EXPECT_EQ(m_clInteraction.m_aclReports[0].clStrCaption, QString::fromUtf8("Aktionsmarkenverknüpfung einfügen"));
        }
        // After "no" the bound target keeps 3. After a paste either target has 5, the action of
        // the source label.
        EXPECT_EQ(lCoding(c.lTarget), c.fPasted ? 5 : (c.lTarget == lBoundTarget ? 3 : m_lKeine));
        EXPECT_EQ(clValues(c.lTarget), c.fPasted ? QStringList{"rot/40"} : QStringList{"alt/40"});
        EXPECT_EQ(fValidCache(c.lTarget), !c.fPasted) << "a pasted binding is generated anew";
        // A refused paste must not announce a change, so the count of sends grows by one only for
        // a paste.
        EXPECT_EQ(m_clInterface.m_iSends, iSends + (c.fPasted ? 1 : 0));
    }
}

TEST_F(LabelCommands, CopyingPutsTheLabelOnTheClipboardAndReportsIt)
{
    // SetUp may have left reports behind; without this the comparison with a single report would
    // depend on them.
    m_clInterface.m_aclReports.clear();
    const int iSends = m_clInterface.m_iSends;
    pclLabel(m_lLabel)->DoContextMenuFunction(DB_PopUpId_Copy, nullptr);
    EXPECT_EQ(CActionLabelClipboard::lGetIdFromClipboard(m_clClipboard), m_lLabel);
    EXPECT_EQ(m_clInterface.m_aclReports, (std::vector<CChangeReport>{{DBD_Variable, m_lLabel, 2}}));
    // Copying writes to the clipboard and still goes out as one report in one send.
    EXPECT_EQ(m_clInterface.m_iSends, iSends + 1);
}

TEST_F(LabelCommands, SwitchingTheAnchorOffClearsOnlyLinksToItAndBothWaysRegenerate)
{
    // Document links: to this label's anchor, to another anchor, and a value
    // that looks like the link but is no document link.
    m_clDatabase.Execute(QStringLiteral("INSERT INTO VARIABLEPARAMETER (VariableId, Type, DocumentId, Value) VALUES (%1, 8, %2, '#Groesze_2')")
                             .arg(QString::number(m_lSource), QString::number(m_lPage)));
    // A real document link, but to the anchor of the other label, so it must survive.
    m_clDatabase.Execute(QStringLiteral("INSERT INTO VARIABLEPARAMETER (VariableId, Type, DocumentId, Value) VALUES (%1, 8, %2, '#Quelle')")
                             .arg(QString::number(m_lSource), QString::number(m_lPage)));
    // Same text and document as the first row, but type 1: matching on the value alone would
    // wrongly clear it.
    m_clDatabase.Execute(QStringLiteral("INSERT INTO VARIABLEPARAMETER (VariableId, Type, DocumentId, Value) VALUES (%1, 1, %2, '#Groesze_2')")
                             .arg(QString::number(m_lSource), QString::number(m_lPage)));
    // Reads just the rows that point to a document, which leaves out the "rot" from SetUp. NULL is
    // turned into an empty text, so a cleared link compares equal to "" however it is stored.
    const auto clLinks = [&] {
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Value FROM VARIABLEPARAMETER WHERE DocumentId <> 0 ORDER BY ID"));
        QStringList clStrAry;
        for (; !clSet.IsEOF(); clSet.MoveNext())
            clStrAry << (clSet.GetFieldValue(0).IsNull() ? QString() : clSet.GetFieldValue(0).cStrGetText());
        return clStrAry;
    };

    // The command is a toggle: this first call switches the anchor on, the second below switches
    // it off.
    pclLabel(m_lLabel)->DoContextMenuFunction(DB_PopUpId_CreatesNamedAnchor, nullptr);
    // The database stores True as -1, so 1 would not match here.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT CreatesNamedAnchor FROM VARIABLE WHERE ID = %1").arg(m_lLabel)), -1);
    EXPECT_EQ(clLinks(), (QStringList{"#Groesze_2", "#Quelle", "#Groesze_2"})) << "switching on clears nothing";
    EXPECT_FALSE(fValidCache(m_lLabel));

    // The first switch has already dropped the cache. Unless it is made valid again, the check
    // after the second switch would prove nothing.
    m_clDatabase.Execute(QStringLiteral("UPDATE VARIABLE SET ValidCache = True"));
    pclLabel(m_lLabel)->DoContextMenuFunction(DB_PopUpId_CreatesNamedAnchor, nullptr);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT CreatesNamedAnchor FROM VARIABLE WHERE ID = %1").arg(m_lLabel)), 0);
    // "Größe 2" has the anchor "Groesze_2", so the first link is emptied. Its row stays, since the
    // list still has three entries.
    EXPECT_EQ(clLinks(), (QStringList{"", "#Quelle", "#Groesze_2"}));
    EXPECT_FALSE(fValidCache(m_lLabel));
    EXPECT_TRUE(fValidCache(m_lSource)) << "only the label's own page";
}

namespace {

// Kept outside the fixture because the registered callback is a plain function and has no object
// to write to.
std::vector<std::pair<long, long>> s_aclAdjusted;

// Stands in for the real adjustment and changes no rows; it notes the action first and the label
// second, the order in which the pairs are compared.
void vRecordAdjustment(CDaoDatabase*, CApplikationInterface*, long lCodingId, long lVariableId)
{
    s_aclAdjusted.emplace_back(lCodingId, lVariableId);
}

} // namespace

TEST_F(LabelCommands, ANewLabelBoundToItsDefaultActionGetsThatActionsParameterValues)
{
    s_aclAdjusted.clear();
    // The registration outlives the test, so the previous function is kept and put back at the
    // end.
    const auto pfnPrevious = CVariableParameterAdjustment::pfnRegister(&vRecordAdjustment);
    const long lMenue = lAdd(DBD_Coding, {{"Name", "Menue"}});
    struct Case {
        const char* pszName;
        long lDefault;
        long lBindingMode;
        long lExpectedCoding;
        bool fAdjusted;
    };
    // The third case names an action with no row: the new label falls back to "(Keine)" despite
    // its default, and no adjustment may be asked for. In the second case the label gets the
    // action and one adjustment for that pair.
    const Case aCases[] = {
        {"free, no default action", 0, 0, m_lKeine, false},
        {"bound firmly to its default", lMenue, 2, lMenue, true},
        {"default action that is gone", lMenue + 100, 2, m_lKeine, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        s_aclAdjusted.clear();
        CDBTVariable clDeclaration(&m_clDatabase);
        // The declaration is filled in memory and not stored; the new label takes what it needs
        // from these fields.
        clDeclaration.m_lID = 77;
        clDeclaration.m_clStrName = QStringLiteral("Navi");
        clDeclaration.m_lDefaultCodingId = c.lDefault;
        clDeclaration.m_lBindingMode = c.lBindingMode;
        auto pclNew = pclLabel(0);
        pclNew->vCreateVariableByDefaults(m_lPage, clDeclaration);
        // IDs rise with each added row, so the highest belongs to the label just created.
        const long lNew = lScalar(QStringLiteral("SELECT MAX(ID) FROM VARIABLE"));
        EXPECT_EQ(lCoding(lNew), c.lExpectedCoding);
        if (c.fAdjusted)
            EXPECT_EQ(s_aclAdjusted, (std::vector<std::pair<long, long>>{{lMenue, lNew}}));
        else
            EXPECT_TRUE(s_aclAdjusted.empty());
    }
    CVariableParameterAdjustment::pfnRegister(pfnPrevious);
}

TEST_F(LabelCommands, LabelsOfAnActionThatGoesAreBoundToNothingAndTheirValuesCollected)
{
    const long lOther = lAdd(DBD_Variable, {{"Name", "Andere"}, {"DocumentId", qlonglong(m_lPage)}, {"CodingId", 6}});
    // Bound to the same action but on another document, so the change has to reach beyond one
    // page.
    const long lSecond = lAdd(DBD_Variable, {{"Name", "Zweite"}, {"DocumentId", 9}, {"CodingId", 5}});
    const long lValue1 = lScalar(QStringLiteral("SELECT ID FROM VARIABLEPARAMETER WHERE VariableId = %1").arg(m_lSource));
    const long lValue2 = lValue(lSecond, "x");
    lValue(lOther, "y");
    // Test mode runs first, while both labels are still bound to 5. It must collect the same
    // values as the repair but leave the bindings alone.
    for (const bool fSimulate : {true, false}) {
        SCOPED_TRACE(fSimulate ? "test mode" : "repair");
        // The list of invalid records is shared and not part of the label object, so entries from
        // an earlier round would spoil the check of the page below.
        CDB::clGetInvalidRecords().vRemoveDBObjects();
        // One of the two values is in the list beforehand. It must not be entered a second time,
        // so the result has two entries, with the newly found lValue1 at the end.
        QList<qint64> clCollected{CDB::Int64Key(DBD_VariableParameter, lValue2)};
        pclLabel(0)->SetToKeineCoding(QStringLiteral("CodingId = 5"), nullptr, &clCollected, fSimulate, 0);
        EXPECT_EQ(clCollected, (QList<qint64>{CDB::Int64Key(DBD_VariableParameter, lValue2), CDB::Int64Key(DBD_VariableParameter, lValue1)}));
        EXPECT_EQ(lCoding(m_lSource), fSimulate ? 5 : m_lKeine);
        EXPECT_EQ(lCoding(lSecond), fSimulate ? 5 : m_lKeine);
        EXPECT_EQ(lCoding(lOther), 6);
        // Only the repair marks the page as out of date; in test mode nothing has changed that
        // would call for generating it again.
        EXPECT_EQ(CDB::clGetInvalidRecords().clArrayDBObjectID(DBD_Document).contains(m_lPage), !fSimulate);
        // Binds both labels to 5 again, so that the next round and the failure check below have
        // something to find.
        m_clDatabase.Execute(QStringLiteral("UPDATE VARIABLE SET CodingId = 5 WHERE ID IN (%1, %2)").arg(QString::number(m_lSource), QString::number(lSecond)));
    }

    // Without the "(Keine)" action there is nothing to bind the labels to, and the call must
    // throw. This comes last because the steps above need that row.
    m_clDatabase.Execute(QStringLiteral("DELETE FROM CODING"));
    try {
        pclLabel(0)->SetToKeineCoding(QStringLiteral("CodingId = 5"), nullptr, nullptr, false, 0);
        FAIL();
    } catch (const CKestrumException& e) {
        EXPECT_EQ(e.cStrGetErrorMessage(), QStringLiteral("\"(Keine)\"-Aktion existiert nicht"));
    }
}
