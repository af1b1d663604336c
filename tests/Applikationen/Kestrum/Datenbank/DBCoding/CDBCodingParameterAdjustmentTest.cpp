// The values action labels store for the parameters of their action follow
// the parameters: one value without an index, as many as the index says
// within its bounds, a value that no longer fits back to the default, a
// constant judged by its own text, and the work limited to one label.
#include "ActionFixture.h"

#include "Applikationen/Kestrum/Datenbank/DBVariable/CVariableParameterAdjustment.h"

#include <gtest/gtest.h>

namespace {

class CodingParameterAdjustment : public ActionFixture {
protected:
    void vAdjust(long lAction, long lLabel = 0)
    {
        vAdjustParameters(QStringLiteral("CodingId = %1").arg(lAction), lLabel);
    }
    void vAdjustParameters(const QString& clStrCondition, long lLabel = 0)
    {
        pclOpened<CDBCodingParameter>(QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE %1").arg(clStrCondition))
            ->vAdjustVariableParameter(lLabel);
    }
};

} // namespace

TEST_F(CodingParameterAdjustment, EveryLabelHoldsOneValueOfAParameterWithoutIndex)
{
    const long lAction = lNewAction("Aktion");
    const long lTitle = lParameter(lAction, "Titel", CPT_Text, "maxlen=50;case=0;multiline=0", "Vorgabe");
    const long lNone = lLabel(lAction);
    const long lThree = lLabel(lAction);
    for (const char* psz : {"erster", "zweiter", "dritter"})
        lValue(lThree, lTitle, CPT_Text, psz);
    vAdjust(lAction);
    EXPECT_EQ(clValues(lNone, lTitle), QStringList{QStringLiteral("Vorgabe")});
    EXPECT_EQ(clValues(lThree, lTitle), QStringList{QStringLiteral("erster")}) << "the first one stays";
}

TEST_F(CodingParameterAdjustment, AnIndexSaysHowManyValuesWithinItsBounds)
{
    const long lAction = lNewAction("Aktion");
    const long lCount = lParameter(lAction, "Nr", CPT_Index, "minamount=2;maxamount=4", "2");
    const long lPicture = lParameter(lAction, "Bild(Nr)", CPT_Text, "maxlen=50;case=0;multiline=0", "b", lCount);
    struct Case {
        const char* pszIndexValue;   // null: no index value row
        qsizetype iExpected;
    };
    const Case aCases[] = {{"9", 4}, {"0", 2}, {"3", 3}, {nullptr, 2}};
    std::vector<long> alLabels;
    for (const Case& c : aCases) {
        alLabels.push_back(lLabel(lAction));
        if (c.pszIndexValue)
            lValue(alLabels.back(), lCount, CPT_Index, c.pszIndexValue);
    }
    // The indexed parameter alone: the index values stay as they are.
    vAdjustParameters(QStringLiteral("ID = %1").arg(lPicture));
    for (size_t i = 0; i < std::size(aCases); ++i)
        EXPECT_EQ(clValues(alLabels[i], lPicture).size(), aCases[i].iExpected) << i;
}

TEST_F(CodingParameterAdjustment, ValuesThatNoLongerFitGoBackToTheDefault)
{
    const long lAction = lNewAction("Aktion");
    const long lNumber = lParameter(lAction, "Zahl", CPT_Zahl, "minvalue=0;maxvalue=10;percent=0", "5");
    const long lView = lParameter(lAction, "Sicht", CPT_Datensicht, "clientdb=1;onlydocuments=0");
    const long lSelection = lParameter(lAction, "Wahl", CPT_Auswahl, "");
    const long lConstantText = lParameter(lAction, "Konst", CPT_Text, "maxlen=3;case=0;multiline=0", "k");
    const long lConstant = lInsert(DBD_System, {{"Name", "Lang"}, {"Value", "viel zu lang"}, {"Type", 1}});
    const long lLabelId = lLabel(lAction);
    lValue(lLabelId, lNumber, CPT_Text, "abc");   // the type changed: reset
    lInsert(DBD_VariableParameter, {{"VariableId", lLabelId}, {"CodingParameterId", lView}, {"Type", long(CPT_Datensicht)}, {"Value", "Java"},
                                 {"SourceTableId", 4}});
    lValue(lLabelId, lSelection, CPT_Mehrfachauswahl, "1");   // kept: a multiple selection for a selection
    lValue(lLabelId, lConstantText, CPT_Text, "ok", lConstant);   // judged by the constant's text
    const long lOther = lLabel(lAction);
    lInsert(DBD_VariableParameter, {{"VariableId", lOther}, {"CodingParameterId", lView}, {"Type", long(CPT_Datensicht)}, {"Value", "xyz"},
                                 {"SourceTableId", 4}});
    vAdjust(lAction);
    EXPECT_EQ(clValues(lLabelId, lNumber), QStringList{QStringLiteral("5")});
    EXPECT_EQ(clValues(lLabelId, lView), QStringList{QStringLiteral("Java")});
    EXPECT_EQ(clValues(lLabelId, lSelection), QStringList{QStringLiteral("1")});
    EXPECT_EQ(clValues(lLabelId, lConstantText), QStringList{QStringLiteral("k")});
    EXPECT_EQ(clValues(lOther, lView), QStringList{QStringLiteral("Js")}) << "a data view read on the client takes Js or Java";
}

TEST_F(CodingParameterAdjustment, OneLabelAloneAndANewLabelThroughTheCore)
{
    const long lAction = lNewAction("Aktion");
    const long lTitle = lParameter(lAction, "Titel", CPT_Text, "maxlen=50;case=0;multiline=0", "V");
    const long lFirst = lLabel(lAction);
    const long lSecond = lLabel(lAction);
    vAdjust(lAction, lSecond);
    EXPECT_TRUE(clValues(lFirst, lTitle).isEmpty());
    EXPECT_EQ(clValues(lSecond, lTitle), QStringList{QStringLiteral("V")});
    // The core's seam for a new label reaches the same adjustment.
    CVariableParameterAdjustment::vAdjust(&m_clDatabase, &m_clInterface, lAction, lFirst);
    EXPECT_EQ(clValues(lFirst, lTitle), QStringList{QStringLiteral("V")});
}
