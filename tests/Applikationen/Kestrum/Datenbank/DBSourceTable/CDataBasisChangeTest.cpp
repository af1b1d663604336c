// The data basis change of a document on a real project database: the
// entries of the used fields, the choices, the conflict check, the rewritten
// values, the restore list and setting 40 as text.
#include "DataViewRecordFixture.h"

#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDataBasisChange.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/System/MessageBoxTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace {

class CDataBasisChangeTest : public DataViewRecordFixture {
protected:
    // Builds one document with one label whose mask value 5 has bits 0 and 2 set, so it uses a0
    // and a2 of data view A. The view value names the data view, the mask value the fields in it
    // by position; a change has to rewrite both together.
    void SetUp() override
    {
        DataViewRecordFixture::SetUp();
        // The change objects of a test share this interface, so a second one can read the settings
        // a first one wrote. The registry is new for each test, so nothing carries over to the
        // next.
        m_clInterface.m_pclRegistry = &m_clRegistry;
        m_lA = lAddView(QStringLiteral("A"), QStringLiteral("a.db"), QStringLiteral("SELECT * FROM T"));
        m_lB = lAddView(QStringLiteral("B"), QStringLiteral("b.db"), QStringLiteral("SELECT * FROM T"));
        for (long i = 0; i < 3; ++i)
            m_alA << lAddBinding(m_lA, QStringLiteral("a%1").arg(i).toUtf8().constData(), i);
        // b5 alone gets type 2 and shows as [Zahl]; b0 to b4 are [Text] like the fields of A. That
        // gives the tests one target of another type.
        for (long i = 0; i < 6; ++i)
            m_alB << lAddBinding(m_lB, QStringLiteral("b%1").arg(i).toUtf8().constData(), i, i == 5 ? 2 : 1);
        const long lPresentation = lAdd(DBD_Presentation, {{"Name", "Shop"}});
        m_lDocument = lAdd(DBD_Document, {{"Name", "Liste"}, {"PresentationId", lPresentation}});
        const long lLabel = lAdd(DBD_Variable, {{"Name", "Tabelle"}, {"DocumentId", m_lDocument}});
        const long lViewParameter = lAdd(DBD_CodingParameter, {{"Name", "Sicht"}, {"Type", 6}});
        const long lMaskParameter = lAdd(DBD_CodingParameter, {{"Name", "Felder"}, {"Type", 11}, {"RelatedTo", lViewParameter}});
        m_lViewValue = lAdd(DBD_VariableParameter,
                            {{"VariableId", lLabel}, {"CodingParameterId", lViewParameter}, {"SourceTableId", m_lA}, {"Type", 6}});
        m_lMaskValue = lAdd(DBD_VariableParameter, {{"VariableId", lLabel}, {"CodingParameterId", lMaskParameter}, {"Value", "5"}, {"Type", 11}});
    }
    CDataBasisChange clChange() { return CDataBasisChange(&m_clDatabase, &m_clInterface, 0, 0, m_lDocument, 0); }
    // The change a0 -> b0, a2 -> b2, applied.
    CDataBasisChange clAppliedAToB()
    {
        CDataBasisChange clBasis = clChange();
        clBasis.vLoad();
        // The positions stay 0 and 2, so the mask value is 5 before and after this change; only
        // the view value tells whether it was applied.
        clBasis.fTakeOver(0, QStringLiteral("B.b0 [Text]"));
        clBasis.fTakeOver(1, QStringLiteral("B.b2 [Text]"));
        EXPECT_TRUE(clBasis.fApply());
        return clBasis;
    }

    long m_lA = 0;
    long m_lB = 0;
    QList<long> m_alA;
    QList<long> m_alB;
    long m_lDocument = 0;
    long m_lViewValue = 0;
    long m_lMaskValue = 0;
    CScriptedInteraction m_clDialogs;
    CMemoryRegistry m_clRegistry;
};

} // namespace

TEST_F(CDataBasisChangeTest, FieldsOfAMaskMovedToAnotherDataViewRewriteMaskAndView)
{
    CDataBasisChange clBasis = clChange();
    EXPECT_EQ(clBasis.iLevel(), 2);
    EXPECT_EQ(clBasis.cStrTitle(), QStringLiteral("Datenbasis eines Dokuments ändern"));
    clBasis.vLoad();
    ASSERT_EQ(clBasis.m_aclEntries.size(), 2);
    EXPECT_EQ(clBasis.m_aclEntries[0].lOldField, m_alA[0]);
    EXPECT_EQ(clBasis.m_aclEntries[1].lOldField, m_alA[2]);
    EXPECT_FALSE(clBasis.m_aclEntries[0].fIsChanged());
    // Without filters the choices are the 3 fields of A and the 6 of B, so 9. With equal types b5
    // falls out, leaving 8; with equal names only a0 itself remains.
    EXPECT_EQ(clBasis.clStrAryChoices(0, false, false).size(), 9);
    EXPECT_EQ(clBasis.clStrAryChoices(1, false, true).size(), 8);
    EXPECT_EQ(clBasis.clStrAryChoices(0, true, false), QStringList{"A.a0 [Text]"});

    ASSERT_TRUE(clBasis.fTakeOver(0, QStringLiteral("B.b5 [Zahl]")));
    ASSERT_TRUE(clBasis.fTakeOver(1, QStringLiteral("B.b1 [Text]")));
    const CDataBasisChange::CCheckResult clResult = clBasis.clCheck();
    EXPECT_FALSE(clResult.fErrors);
    EXPECT_TRUE(clResult.fWarnings);
    EXPECT_TRUE(clResult.clStrText.contains(QStringLiteral(" - A.a0 [Text] -> B.b5 [Zahl]\n"))) << clResult.clStrText.toStdString();
    // A warning needs a Yes before anything is applied.
    m_clDialogs.vQueueAnswer(IDYES);
    ASSERT_TRUE(clBasis.fCheck(true));
    EXPECT_TRUE(clBasis.fApply());
    // Positions 5 and 1 give 32 + 2 = 34. The view value has to move to B with the mask, since the
    // bits would otherwise count as fields of A.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Value FROM VARIABLEPARAMETER WHERE ID = %1").arg(m_lMaskValue)), 34);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT SourceTableId FROM VARIABLEPARAMETER WHERE ID = %1").arg(m_lViewValue)), m_lB);
}

TEST_F(CDataBasisChangeTest, TheCheckRefusesTwiceUsedFieldsAndSplitDataViews)
{
    CDataBasisChange clBasis = clChange();
    clBasis.vLoad();
    clBasis.fTakeOver(0, QStringLiteral("B.b1 [Text]"));
    clBasis.fTakeOver(1, QStringLiteral("B.b1 [Text]"));
    CDataBasisChange::CCheckResult clResult = clBasis.clCheck();
    EXPECT_TRUE(clResult.fErrors);
    EXPECT_TRUE(clResult.clStrText.startsWith(QStringLiteral("Mehrfach angegebene Datensichtfelder:\n - B.b1 [Text]\nKorrigieren")))
        << clResult.clStrText.toStdString();
    EXPECT_FALSE(clBasis.fCheck(true));

    // Now a0 goes to B while a2 stays in A. Both sit in one mask with one view value, which can
    // name only one data view, so the check must object to the split.
    clBasis.m_aclEntries[1].vResetToOld();
    EXPECT_FALSE(clBasis.m_aclEntries[1].fIsChanged());
    clResult = clBasis.clCheck();
    EXPECT_TRUE(clResult.clStrText.contains(QStringLiteral("mehr als einer anderen Datensicht zugeordnet worden:\n - A\n")))
        << clResult.clStrText.toStdString();
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Value FROM VARIABLEPARAMETER WHERE ID = %1").arg(m_lMaskValue)), 5);
}

TEST_F(CDataBasisChangeTest, TheAppliedEntriesAreRememberedAndRestoreTheFieldsUsedBefore)
{
    CDataBasisChange clFirst = clAppliedAToB();
    CDataBasisChange::CSettings clSettings;
    clSettings.fSameTypes = true;
    clSettings.clRect = QRect(10, 20, 300, 200);
    clSettings.aclEntries = clFirst.m_aclEntries;
    clFirst.vWriteSettings(clSettings);

    CDataBasisChange clSecond = clChange();
    const CDataBasisChange::CSettings clRead = clSecond.clReadSettings();
    EXPECT_TRUE(clRead.fSameTypes);
    EXPECT_FALSE(clRead.fSameNames);
    EXPECT_EQ(clRead.clRect, QRect(10, 20, 300, 200));
    EXPECT_EQ(clRead.aclEntries, clFirst.m_aclEntries);
    clSecond.vLoad();
    ASSERT_TRUE(clSecond.fCanRestore());
    clSecond.vRestore();
    ASSERT_TRUE(clSecond.fApply());
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Value FROM VARIABLEPARAMETER WHERE ID = %1").arg(m_lMaskValue)), 5);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT SourceTableId FROM VARIABLEPARAMETER WHERE ID = %1").arg(m_lViewValue)), m_lA);
}

TEST_F(CDataBasisChangeTest, RestoringGivesEachFieldBackTheOneItReplacedWhateverTheOrder)
{
    // A second label of the document uses a0 alone.
    const long lLabel = lAdd(DBD_Variable, {{"Name", "Preise"}, {"DocumentId", m_lDocument}});
    const long lViewParameter = lScalar(QStringLiteral("SELECT CodingParameterId FROM VARIABLEPARAMETER WHERE ID = %1").arg(m_lViewValue));
    const long lMaskParameter = lScalar(QStringLiteral("SELECT CodingParameterId FROM VARIABLEPARAMETER WHERE ID = %1").arg(m_lMaskValue));
    const long lSecondView = lAdd(DBD_VariableParameter,
                                  {{"VariableId", lLabel}, {"CodingParameterId", lViewParameter}, {"SourceTableId", m_lA}, {"Type", 6}});
    const long lSecondMask =
        lAdd(DBD_VariableParameter, {{"VariableId", lLabel}, {"CodingParameterId", lMaskParameter}, {"Value", "1"}, {"Type", 11}});
    CDataBasisChange clFirst = clChange();
    clFirst.vLoad();
    // a0 -> b5 and a2 -> b1: in B the fields are listed the other way round.
    ASSERT_TRUE(clFirst.fTakeOver(0, QStringLiteral("B.b5 [Zahl]")));
    ASSERT_TRUE(clFirst.fTakeOver(1, QStringLiteral("B.b1 [Text]")));
    ASSERT_TRUE(clFirst.fApply());
    // a0 became b5 at position 5, so 1 turns into 32. One entry serves both labels, as a change
    // applies to the field wherever the document uses it.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Value FROM VARIABLEPARAMETER WHERE ID = %1").arg(lSecondMask)), 32);
    clFirst.vWriteSettings({false, false, QRect(), clFirst.m_aclEntries});

    CDataBasisChange clSecond = clChange();
    clSecond.clReadSettings();
    clSecond.vLoad();
    ASSERT_EQ(clSecond.m_aclEntries.size(), 2);
    // The entries follow the positions in B, so b1 comes first here, though it replaced a2, the
    // second entry of clFirst.
    EXPECT_EQ(clSecond.m_aclEntries[0].lOldField, m_alB[1]);
    ASSERT_TRUE(clSecond.fCanRestore());
    clSecond.vRestore();
    EXPECT_EQ(clSecond.m_aclEntries[0].lNewField, m_alA[2]);
    EXPECT_EQ(clSecond.m_aclEntries[1].lNewField, m_alA[0]);
    ASSERT_TRUE(clSecond.fApply());
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Value FROM VARIABLEPARAMETER WHERE ID = %1").arg(m_lMaskValue)), 5);
    // Only this mask tells a right restore from one that pairs the entries by their place in the
    // list. That would give b1 -> a0 and b5 -> a2: the first mask would still come to 1 + 4 = 5,
    // but this one would become 4 instead of 1.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Value FROM VARIABLEPARAMETER WHERE ID = %1").arg(lSecondMask)), 1);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT SourceTableId FROM VARIABLEPARAMETER WHERE ID = %1").arg(lSecondView)), m_lA);
}

namespace {

// The protocol lines written while it lives.
class CProtocolLines {
public:
    // qInstallMessageHandler takes a plain function that carries no object, so vCollect reaches
    // the list through a static pointer. Hence only one object may live at a time: a second would
    // take the pointer over and clear it at its end.
    CProtocolLines() : m_pfnPrevious(qInstallMessageHandler(&vCollect)) { s_pclStrAryLines = &m_clStrAryLines; }
    ~CProtocolLines()
    {
        // The previous handler is put back before the pointer is cleared; the other way round, a
        // message in between would reach vCollect with a null pointer.
        qInstallMessageHandler(m_pfnPrevious);
        s_pclStrAryLines = nullptr;
    }
    const QStringList& clStrAryLines() const { return m_clStrAryLines; }

private:
    static void vCollect(QtMsgType, const QMessageLogContext&, const QString& clStrText) { s_pclStrAryLines->append(clStrText); }
    static inline QStringList* s_pclStrAryLines = nullptr;
    QStringList m_clStrAryLines;
    QtMessageHandler m_pfnPrevious;
};

} // namespace

TEST_F(CDataBasisChangeTest, RestoreEntriesOnFieldsThatDoNotExistAreDroppedWithAProtocolLine)
{
    CDataBasisChange clFirst = clAppliedAToB();
    const QList<CDataBasisChange::CFieldMapEntry> aclApplied = clFirst.m_aclEntries;
    struct SDamage {
        const char* pszName;
        std::function<void(CDataBasisChange::CFieldMapEntry&)> fnDamage;
    };
    // Each case but the first damages one member of the entry a2 -> b2. A stored position must lie
    // from 0 to 31, the bits of a mask, and the old field must still sit at it: a2 is at 2, so
    // position 1 drops the entry. b3 exists but belongs to B, not to the old data view A.
    const SDamage aclCases[] = {
        {"intact", [](CDataBasisChange::CFieldMapEntry&) {}},
        {"old data view gone", [](CDataBasisChange::CFieldMapEntry& c) { c.lOldView = 999; }},
        {"old field gone", [](CDataBasisChange::CFieldMapEntry& c) { c.lOldField = 999; }},
        {"old field of another data view", [this](CDataBasisChange::CFieldMapEntry& c) { c.lOldField = m_alB[3]; }},
        {"old position negative", [](CDataBasisChange::CFieldMapEntry& c) { c.lOldPosition = -1; }},
        {"old position beyond 31", [](CDataBasisChange::CFieldMapEntry& c) { c.lOldPosition = 32; }},
        {"old field moved", [](CDataBasisChange::CFieldMapEntry& c) { c.lOldPosition = 1; }},
        {"new field gone", [](CDataBasisChange::CFieldMapEntry& c) { c.lNewField = 999; }},
        {"new position negative", [](CDataBasisChange::CFieldMapEntry& c) { c.lNewPosition = -1; }},
    };
    for (const SDamage& clCase : aclCases) {
        QList<CDataBasisChange::CFieldMapEntry> aclStored = aclApplied;
        // aclStored shares its data with aclApplied until this non-const access detaches it, so
        // each case starts from the undamaged entries.
        clCase.fnDamage(aclStored[1]);
        clFirst.vWriteSettings({false, false, QRect(), aclStored});
        // Created after the settings are written and gone at the end of each round, so it counts
        // just the lines that come after the writing in this round.
        CProtocolLines clProtocol;
        CDataBasisChange clSecond = clChange();
        clSecond.clReadSettings();
        clSecond.vLoad();
        const bool fIntact = std::string_view(clCase.pszName) == "intact";
        EXPECT_EQ(clSecond.m_aclRestore, fIntact ? aclApplied : aclApplied.mid(0, 1)) << clCase.pszName;
        // The surviving entry for b0 is not enough: b2 is in use too and has nothing to go back
        // to, so no restore is offered.
        EXPECT_EQ(clSecond.fCanRestore(), fIntact) << clCase.pszName;
        // ASSERT and not EXPECT, since first() below must not be called on an empty list.
        ASSERT_EQ(clProtocol.clStrAryLines().size(), fIntact ? 0 : 1) << clCase.pszName;
        if (!fIntact) {
            EXPECT_EQ(clProtocol.clStrAryLines().first(),
                      QStringLiteral("Einstellung 40: Gespeicherte Einträge der letzten Datenbasisänderung ohne vorhandenes "
                                     "Datensichtfeld wurden verworfen (1 von 2)."));
        }
        // Whatever is restored is a field that exists where the entry says.
        clSecond.vRestore();
        for (const CDataBasisChange::CFieldMapEntry& clEntry : clSecond.m_aclEntries) {
            const QList<long>& alFields = clEntry.lNewView == m_lA ? m_alA : m_alB;
            EXPECT_TRUE(clEntry.lNewView == m_lA || clEntry.lNewView == m_lB) << clCase.pszName;
            // The default -1 turns a position outside the list into a mismatch instead of an
            // invalid access. The index equals the position because SetUp adds the fields from 0
            // upwards.
            EXPECT_EQ(alFields.value(clEntry.lNewPosition, -1), clEntry.lNewField) << clCase.pszName;
        }
    }
}

TEST(CDataBasisChangeSettingsTest, SettingsTextAndRectangles)
{
    CDataBasisChange::CSettings clSettings;
    clSettings.fSameNames = true;
    clSettings.clRect = QRect(1, 2, 3, 4);
    // These numbers are written in this order as eight hex digits each: -1 becomes ffffffff and 31
    // becomes 0000001f. Before them stand the two options as 1 and 0 and the x, y, width and
    // height of the rectangle.
    clSettings.aclEntries.append({7, 8, 1, 2, 9, -1, 3, 31});
    const QString clStrText = CDataBasisChange::cStrSettingsText(clSettings);
    EXPECT_EQ(clStrText, QStringLiteral("1,0,1,2,3,4,0000000700000008000000010000000200000009ffffffff000000030000001f"));
    CDataBasisChange::CSettings clBack;
    // One entry takes 8 * 8 = 64 digits, so the three of abc make no entry and are ignored, not
    // refused.
    ASSERT_TRUE(CDataBasisChange::fReadSettingsText(clStrText + QStringLiteral("abc"), clBack));
    EXPECT_EQ(clBack.aclEntries, clSettings.aclEntries);
    EXPECT_FALSE(CDataBasisChange::fReadSettingsText(QStringLiteral("x"), clBack));

    const QSize clScreen(1024, 768);
    EXPECT_TRUE(CDataBasisChange::fRectFits(QRect(10, 10, 500, 400), clScreen));
    // A left edge at 0 is already refused. Next, 600 + 500 = 1100 goes beyond the screen width of
    // 1024, and last a width of 0 is refused, which is also the width of an empty QRect().
    EXPECT_FALSE(CDataBasisChange::fRectFits(QRect(0, 10, 500, 400), clScreen));
    EXPECT_FALSE(CDataBasisChange::fRectFits(QRect(600, 10, 500, 400), clScreen));
    EXPECT_FALSE(CDataBasisChange::fRectFits(QRect(10, 10, 0, 400), clScreen));
}
