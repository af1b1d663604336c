/*
 * Answers the dialogs for template groups and the bound-label warning from scripted values, then
 * checks the rows, error reports and change reports that result. The dialog class records each
 * call as it arrives, so a test can see what the user would have been shown. The settings class
 * keeps numbers in memory, so a switched-off warning can be read back. The fixture hands these
 * settings to the interface before a group or template is initialised with it. A test sets its
 * answers first and acts afterwards, because an empty name counts as Cancel.
 */
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/System/CException.h"
#include "Platform/System/MessageBoxTypes.h"

#include "../DBTemplate/TemplateFolderFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The dialogs the user-interface library will show, answered as the test says.
class CTemplateDialogs final : public CScriptedInteraction {
public:
    // The call is recorded before the answer is chosen, so a cancelled dialog leaves a trace too.
    // On Cancel both texts stay as the caller passed them.
    bool fEditGroupName(int iKind, QString& clStrName, QString& clStrDescription, QObject*, CDaoDatabase*,
                        CApplikationInterface*) override
    {
        m_aiKinds.push_back(iKind);
        m_clStrAryShown << clStrName + u'|' + clStrDescription;
        if (m_clStrName.isEmpty())
            return false;
        clStrName = m_clStrName;
        clStrDescription = m_clStrDescription;
        return true;
    }
    // The check box is passed back whatever the answer is, so a test has to set both members to
    // match the case it means.
    int iBoundVariableWarning(bool& fDontShowAgain) override
    {
        ++m_iWarnings;
        fDontShowAgain = m_fDontShowAgain;
        return m_iWarningAnswer;
    }

    QString m_clStrName;
    QString m_clStrDescription;
    std::vector<int> m_aiKinds;
    QStringList m_clStrAryShown;
    int m_iWarnings = 0;
    int m_iWarningAnswer = IDCANCEL;
    bool m_fDontShowAgain = false;
};

class CNumberSettings final : public CDefaultSettingsAccess {
public:
    void vSetString(int, const QString&) override {}
    void vSetDWord(int iSettingId, std::uint32_t dwValue) override { m_aValues[iSettingId] = dwValue; }
    QString cStrGetString(int) override { return QString(); }
    // A number that was not stored before reads as 1, which leaves the bound-label warning
    // switched on until a test's answer stores 0.
    std::uint32_t dwGetDWord(int iSettingId) override
    {
        const auto it = m_aValues.find(iSettingId);
        return it == m_aValues.end() ? 1 : it->second;
    }
    std::map<int, std::uint32_t> m_aValues;
};

class TemplateDialogs : public TemplateFolderFixture {
protected:
    void SetUp() override
    {
        TemplateFolderFixture::SetUp();
        m_clInterface.m_pclSettings = &m_clSettings;
    }
    // Each call builds a new object, so a later step sees earlier changes through the database and
    // not through fields left in memory.
    std::unique_ptr<CDBTemplateGroup> pclGroups()
    {
        auto pcl = std::make_unique<CDBTemplateGroup>(&m_clDatabase);
        pcl->vInit(&m_clDatabase, &m_clInterface);
        return pcl;
    }

    CTemplateDialogs m_clDialogs;
    CNumberSettings m_clSettings;
};

} // namespace

TEST_F(TemplateDialogs, ANewGroupIsNamedInTheGroupDialogAndCancellingMakesNone)
{
    // No name is scripted yet, so the dialog cancels: the id is 0 and no row is written.
    EXPECT_EQ(pclGroups()->lNew(nullptr), 0);
    EXPECT_TRUE(clNames(QStringLiteral("SELECT Name FROM TEMPLATEGROUP")).isEmpty());

    m_clDialogs.m_clStrName = QStringLiteral("Haupt");
    m_clDialogs.m_clStrDescription = QStringLiteral("Alle Seiten");
    const long lId = pclGroups()->lNew(nullptr);
    EXPECT_GT(lId, 0);
    // Two entries, because the cancelled call had opened the dialog as well.
    EXPECT_EQ(m_clDialogs.m_aiKinds, (std::vector<int>{16, 16}));
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM TEMPLATEGROUP WHERE ID = %1").arg(lId)), (QStringList{"Haupt"}));
    EXPECT_EQ(m_clInterface.m_aclReports.back(), (CChangeReport{DBD_TemplateGroup, lId, 1}));
    // One send after two calls shows that the cancelled one announced nothing.
    EXPECT_EQ(m_clInterface.m_iSends, 1);
}

TEST_F(TemplateDialogs, ANameTheGroupDialogWouldRefuseStoresNothing)
{
    lAdd(DBD_TemplateGroup, {{"Name", "Haupt"}});
    const long lOther = lAdd(DBD_TemplateGroup, {{"Name", "Neben"}});
    // Differs from "Haupt" in case and by a trailing space, and still has to count as the same
    // name.
    m_clDialogs.m_clStrName = QStringLiteral("haupt ");
    EXPECT_EQ(pclGroups()->lNew(nullptr), 0);
    // One character over the limit of 50. The refused change must leave "Neben" in place.
    m_clDialogs.m_clStrName = QString(51, u'n');
    pclGroups()->vChange(lOther);
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM TEMPLATEGROUP ORDER BY ID")), (QStringList{"Haupt", "Neben"}));
    ASSERT_EQ(m_clDialogs.m_aclReports.size(), 2);
    EXPECT_EQ(m_clDialogs.m_aclReports[0].clStrText, QStringLiteral("Der angegebene Name ist schon vergeben."));
    EXPECT_EQ(m_clDialogs.m_aclReports[1].clStrText, QStringLiteral("Bitte für den Namen nicht mehr als 50 Zeichen verwenden (akt. 51)."));
}

TEST_F(TemplateDialogs, AChangedGroupShowsItsTextsFirstAndAMissingGroupRaises)
{
    const long lId = lAdd(DBD_TemplateGroup, {{"Name", "Alt"}, {"Description", "vorher"}});
    m_clDialogs.m_clStrName = QStringLiteral("Neu");
    m_clDialogs.m_clStrDescription = QStringLiteral("nachher");
    pclGroups()->vChange(lId);
    EXPECT_EQ(m_clDialogs.m_clStrAryShown, (QStringList{"Alt|vorher"}));
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM TEMPLATEGROUP")), (QStringList{"Neu"}));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM TEMPLATEGROUP WHERE CStr(Description) = \"nachher\"")), 1);

    try {
        // No group has this id, so the call must throw; FAIL catches the case where it returns
        // normally.
        pclGroups()->vChange(lId + 10);
        FAIL();
    } catch (const CException& e) {
        EXPECT_TRUE(e.cStrGetErrorMessage().contains(QStringLiteral("Die Vorlagengruppe mit der ID %1 existiert nicht").arg(lId + 10)));
    }
}

TEST_F(TemplateDialogs, SavingAChangedTemplateIsAskedOnlyWhenItsDocumentsHoldBoundLabels)
{
    const long lNone = lAdd(DBD_Coding, {{"Name", "(Keine)"}});
    const long lMenu = lAdd(DBD_Coding, {{"Name", "Menue"}});
    const long lTemplate = lAdd(DBD_Template, {{"Name", "Start"}, {"Source", "start.htm"}});
    const long lDocument = lAdd(DBD_Document, {{"Name", "Eins"}, {"TemplateId", qlonglong(lTemplate)}});
    const long lLabel = lAdd(DBD_Variable, {{"Name", "Kopf"}, {"DocumentId", qlonglong(lDocument)}, {"CodingId", qlonglong(lNone)}});
    auto pclTemplate = std::make_unique<CDBTemplate>(&m_clDatabase);
    pclTemplate->vInit(&m_clDatabase, &m_clInterface);
    pclTemplate->vOpen();

    EXPECT_TRUE(pclTemplate->bBoundVariableWarning(0));   // only "(Keine)": nothing to lose
    EXPECT_EQ(m_clDialogs.m_iWarnings, 0);

    m_clDatabase.Execute(QStringLiteral("UPDATE VARIABLE SET CodingId = %1 WHERE ID = %2").arg(QString::number(lMenu), QString::number(lLabel)));
    EXPECT_FALSE(pclTemplate->bBoundVariableWarning(lTemplate));
    EXPECT_TRUE(pclTemplate->bBoundVariableWarning(lTemplate + 1));   // another template's documents
    m_clDialogs.m_iWarningAnswer = IDOK;
    m_clDialogs.m_fDontShowAgain = true;
    // Passing 0 reaches the documents of the open template, here the one with the bound label, so
    // the warning appears again and is now confirmed.
    EXPECT_TRUE(pclTemplate->bBoundVariableWarning(0));
    EXPECT_EQ(m_clDialogs.m_iWarnings, 2);
    EXPECT_EQ(m_clSettings.dwGetDWord(DBSetting::BoundVariableWarning), 0u);
    // With Cancel scripted, a true result can only mean that the dialog was not shown.
    m_clDialogs.m_iWarningAnswer = IDCANCEL;
    EXPECT_TRUE(pclTemplate->bBoundVariableWarning(0));   // the warning is switched off
    EXPECT_EQ(m_clDialogs.m_iWarnings, 2);
}
