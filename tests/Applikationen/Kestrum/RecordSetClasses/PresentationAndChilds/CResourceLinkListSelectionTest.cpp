// Adding links through the resource selection: the resources linked already
// are left out of the offer, the chosen ones are linked once each, and a
// cancelled selection changes nothing.
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CResourceLinkList.h"

#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPResource.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResourceGroup.h"
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "BasicTools/CScriptedInteraction.h"

#include <gtest/gtest.h>

namespace {

// The selection dialog answers with the ids it is told, and remembers what it was asked.
class CResourceChooser : public CScriptedInteraction {
public:
    // The request is stored before the answer is written into it, so m_aclAsked shows what the
    // list asked for and not what was chosen. An empty choice returns false, which the caller
    // takes as a cancelled dialog.
    bool fSelectResources(CResourceSelection& clSelection, QObject*, CDaoDatabase*, CApplikationInterface*) override
    {
        m_aclAsked.append(clSelection);
        clSelection.alChosen = m_alChosen;
        return !m_alChosen.isEmpty();
    }
    QList<long> m_alChosen;
    QList<CResourceSelection> m_aclAsked;
};

class CResourceLinkListSelectionTest : public ProjectFixture {
protected:
    // The registrations are members, so they are in place before a test body runs; the list is
    // given table ids and finds the record classes by them.
    const CDBRecordClassRegistration<CDBResource> m_clResources{DBD_Resource};
    const CDBRecordClassRegistration<CDBResourceGroup> m_clGroups{DBD_ResourceGroup};
    const CDBRecordClassRegistration<CDBPResource> m_clLinks{DBD_PResource};
    // No test passes the chooser on. That it exists in the fixture is enough for
    // vAddResourcesFromDlg to reach it.
    CResourceChooser m_clChooser;
};

} // namespace

TEST_F(CResourceLinkListSelectionTest, TheChosenResourcesAreLinkedAndTheLinkedOnesNotOffered)
{
    const long lPresentation = lAdd(DBD_Presentation, {{"Name", "Shop"}, {"Destination", "Shop"}});
    const long lGroup = lAdd(DBD_ResourceGroup, {{"Name", "Bilder"}});
    // The type decides the name expected later: 1 reads as "Bild (Image)" and 6 as "Textbasierte
    // Ressource". The .gif ending is the same for all three and plays no part in that.
    auto lResource = [&](const char* pszName, long lType) {
        return lAdd(DBD_Resource, {{"Name", pszName}, {"Source", QString::fromUtf8(pszName) + ".gif"}, {"Type", lType},
                                   {"ResourceGroupId", lGroup}, {"SystemVersion", 0}});
    };
    const long lLogo = lResource("logo", 1);
    const long lText = lResource("text", 6);
    const long lPicture = lResource("bild", 1);
    // Linked directly in the table before the list is loaded, so the list meets this link as one
    // that was there already.
    lAdd(DBD_PResource, {{"ResourceId", lLogo}, {"PresentationId", lPresentation}});
    CAllPresentationsHandling clAll;
    clAll.vInit(&m_clDatabase, &m_clInterface);
    CResourceLinkList clList;
    clList.vInit(&m_clDatabase, &m_clInterface, &clAll, DBD_PResource, lPresentation);
    clList.vLoadListEntrys();

    // m_alChosen is still empty here, so this first call is the cancelled one.
    clList.vAddResourcesFromDlg(nullptr);
    ASSERT_EQ(m_clChooser.m_aclAsked.size(), 1);
    EXPECT_TRUE(m_clChooser.m_aclAsked[0].fMultiple);
    EXPECT_EQ(m_clChooser.m_aclAsked[0].alLeaveOut, QList<long>{lLogo});
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM PRESOURCE")), 1) << "a cancelled selection links nothing";

    m_clChooser.m_alChosen = {lText, lPicture};
    clList.vAddResourcesFromDlg(nullptr);
    // One link from before and two chosen resources make three.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM PRESOURCE WHERE PresentationId = %1").arg(lPresentation)), 3);
    // The existing link stays first and the new rows follow in the order chosen. The three name
    // lists run in parallel, so one index means the same row in each.
    EXPECT_EQ(clList.m_clStrAryNames, (QStringList{"logo", "text", "bild"}));
    EXPECT_EQ(clList.m_clStrAryTypeNames, (QStringList{"Bild (Image)", "Textbasierte Ressource", "Bild (Image)"}));
    EXPECT_EQ(clList.m_clStrAryGroupNames, (QStringList{"Bilder", "Bilder", "Bilder"}));
}
