#include "Applikationen/Kestrum/Datenbank/DBVariable/CActionLabelClipboard.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CClipboard.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariable.h"

#include "../DBTemplate/TemplateFolderFixture.h"

#include <gtest/gtest.h>

namespace {

class CHeldClipboard final : public CClipboard {
public:
    bool fSetData(const QString& clStrFormat, const QByteArray& baData) override
    {
        m_clStrFormat = clStrFormat;
        m_baData = baData;
        return true;
    }
    bool fGetData(const QString& clStrFormat, QByteArray& baData) const override
    {
        baData = m_baData;
        return clStrFormat == m_clStrFormat;
    }
    QString m_clStrFormat;
    QByteArray m_baData;
};

class DocumentLabels : public TemplateFolderFixture {
protected:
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
    long lValue(long lVariable, const char* pszValue)
    {
        return lAdd(DBD_VariableParameter, {{"VariableId", qlonglong(lVariable)}, {"Value", pszValue}, {"CodingParameterId", 40}});
    }
    QStringList clValues(long lVariable)
    {
        CDaoRecordset clSet(&m_clDatabase);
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

    pclLabel(lSource)->vCopyBindingToClipboard(m_clClipboard);
    EXPECT_EQ(CActionLabelClipboard::lGetIdFromClipboard(m_clClipboard), lSource);
    auto pclTarget = pclLabel(lTarget);
    ASSERT_TRUE(pclTarget->bCanInsertBinding(m_clClipboard));
    pclTarget->vReplaceBindingByClipboard(m_clClipboard);

    EXPECT_EQ(lCoding(lTarget), 5);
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
    pclSource->vReplaceBindingByClipboard(m_clClipboard);
    EXPECT_EQ(clValues(lSource), (QStringList{"rot/40"}));

    pclSource->vDeleteWithDependents();
    auto pclTarget = pclLabel(lTarget);
    EXPECT_FALSE(pclTarget->bCanInsertBinding(m_clClipboard));
    pclTarget->vReplaceBindingByClipboard(m_clClipboard);
    EXPECT_EQ(lCoding(lTarget), 3);
    EXPECT_EQ(clValues(lTarget), (QStringList{"alt/40"}));
}

TEST_F(DocumentLabels, LabelsOfADocumentComeInTheirTemplatesOrder)
{
    const long lFuss = lAdd(DBD_TVariable, {{"Name", "Fuss"}, {"Position", 90}});
    const long lKopf = lAdd(DBD_TVariable, {{"Name", "Kopf"}, {"Position", 10}});
    lAdd(DBD_Variable, {{"Name", "Fuss"}, {"DocumentId", 1}, {"CodingId", 8}, {"TVariableId", qlonglong(lFuss)}});
    lAdd(DBD_Variable, {{"Name", "Kopf"}, {"DocumentId", 1}, {"CodingId", 9}, {"TVariableId", qlonglong(lKopf)}});
    lAdd(DBD_Variable, {{"Name", "Kopf"}, {"DocumentId", 2}, {"TVariableId", qlonglong(lKopf)}});

    CDBVariable clLabels(&m_clDatabase);
    clLabels.vInit(&m_clDatabase, &m_clInterface);
    clLabels.vOpen();
    QStringList clNamesRead{"alt"};
    MyCArray<long, long> clCodings;
    clLabels.vReadAllVariablenFromDocument(1, nullptr, &clNamesRead, &clCodings);
    EXPECT_EQ(clNamesRead, (QStringList{"Kopf", "Fuss"}));
    ASSERT_EQ(clCodings.GetSize(), 2);
    EXPECT_EQ(clCodings[0], 9);
    EXPECT_EQ(clLabels.toString(), QStringLiteral("Aktionsmarke \"Fuss\" (ID : %1)\r\n").arg(clLabels.m_lID));

    const long lNew = clLabels.lAddVariable(3, QStringLiteral("Neu"));
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM VARIABLE WHERE DocumentId = 3")), (QStringList{"Neu"}));
    EXPECT_EQ(clLabels.m_lID, lNew);
    EXPECT_EQ(pclLabel(0)->toString(), QString::fromUtf8("Aktionsmarke (ungültig)\r\n"));
}

TEST_F(DocumentLabels, OnlyLabelsOnHtmlPagesCanBeAnchorsAndARefreshDropsTheCaches)
{
    const long lHtml = lAdd(DBD_Template, {{"Name", "Seite"}, {"Source", "seite.HTM"}});
    const long lText = lAdd(DBD_Template, {{"Name", "Text"}, {"Source", "liste.txt"}});
    const long lPage = lAdd(DBD_Document, {{"Name", "A"}, {"TemplateId", qlonglong(lHtml)}});
    const long lList = lAdd(DBD_Document, {{"Name", "B"}, {"TemplateId", qlonglong(lText)}});
    const long lOnPage = lAdd(DBD_Variable, {{"Name", "Kopf"}, {"DocumentId", qlonglong(lPage)}});
    const long lOnList = lAdd(DBD_Variable, {{"Name", "Kopf"}, {"DocumentId", qlonglong(lList)}});
    EXPECT_TRUE(pclLabel(lOnPage)->fCanCreateAnchor());
    EXPECT_FALSE(pclLabel(lOnList)->fCanCreateAnchor());

    m_clDatabase.Execute(QStringLiteral("UPDATE VARIABLE SET ValidCache = True"));
    CDBVariable clLabels(&m_clDatabase);
    clLabels.vInit(&m_clDatabase, &m_clInterface);
    clLabels.vOpen(QStringLiteral("SELECT * FROM VARIABLE WHERE DocumentId = %1").arg(lPage));
    clLabels.vUpdateAll();
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM VARIABLE WHERE ValidCache = True")), 1);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM VARIABLE WHERE ValidCache = True AND ID = %1").arg(lOnList)), 1);
}
