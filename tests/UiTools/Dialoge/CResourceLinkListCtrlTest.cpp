// The resource link list of a template on a real project database: its
// rows with the file as tooltip, deleting the link of the selected row
// (the resource stays), and linking the resources chosen in the selection.
#include "UiTools/Dialoge/CResourceLinkListCtrl.h"

#include "Applikationen/Kestrum/Datenbank/support/AddedRecord.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include "support/TempDirFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

// Chooses the resources it was told and records what the selection left out.
class CResourceChooser : public CScriptedInteraction {
public:
    // Takes the place of the selection dialog: it notes which resources the list wants left out,
    // hands back the prepared choice, and answers false when that choice is empty.
    bool fSelectResources(CResourceSelection& clSelection, QObject*, CDaoDatabase*, CApplikationInterface*) override
    {
        m_alLeftOut = clSelection.alLeaveOut;
        clSelection.alChosen = m_alChoose;
        return !m_alChoose.isEmpty();
    }
    // To be set before the list asks; it stays in force for later calls until it is changed.
    QList<long> m_alChoose;
    QList<long> m_alLeftOut;
};

// Holds the project database and the chooser. As in the use of any scripted interaction here, the
// list is not given the chooser directly; what it asked is read from m_alLeftOut.
class CResourceLinkListCtrlTest : public TempDirFixture {
protected:
    void SetUp() override { CProjectDatabase::vOpen(m_clDatabase, path(QStringLiteral("Kestrum.mdb"))); }
    void TearDown() override { m_clDatabase.Close(); }

    // Gives back the ID of the new row, which the link rows need.
    long lAdd(En_DbDataType eTable, std::initializer_list<std::pair<const char*, COleVariant>> aclValues)
    {
        return lAddRecord(m_clDatabase, eTable, aclValues);
    }
    // For Count(*) queries, which have a row even when nothing matches.
    long lCount(const QString& clStrSql)
    {
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenSnapshot, clStrSql);
        return long(clSet.GetFieldValue(0).dGetDouble());
    }

    CResourceChooser m_clUser;
    CApplikationInterface m_clInterface;
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
};

} // namespace

// One template goes through three states: one link, two links after the selection, and one again
// after the deletion. List and table are checked together.
TEST_F(CResourceLinkListCtrlTest, RowsShowTheLinksAndTheButtonsChangeOnlyLinks)
{
    const long lTemplate = lAdd(DBD_Template, {{"Name", "Seite"}, {"Source", "seite.htm"}});
    const long lLogo = lAdd(DBD_Resource, {{"Name", QStringLiteral("Logo Über")}, {"Source", "logo.gif"}, {"Type", 1L}});
    // Not linked at first, so that it can be chosen later.
    const long lStyle = lAdd(DBD_Resource, {{"Name", "Stil"}, {"Source", "stil.css"}, {"Type", 3L}});
    // The link row holds the IDs of both sides, so template and resource have to be stored before
    // it.
    lAdd(DBD_TResource, {{"ResourceId", lLogo}, {"TemplateId", lTemplate}});
    CAllPresentationsHandling clAll;
    clAll.vInit(&m_clDatabase, &m_clInterface);
    CResourceLinkListCtrl clList;
    // Names the link table and the template whose links are shown; it has to come before the rows
    // are loaded.
    clList.vInit(&m_clDatabase, &m_clInterface, &clAll, DBD_TResource, lTemplate);
    clList.vLoadListEntrys();
    ASSERT_EQ(clList.topLevelItemCount(), 1);
    EXPECT_EQ(clList.headerItem()->text(0), QStringLiteral("Bezeichnung"));
    EXPECT_EQ(clList.topLevelItem(0)->text(0), QStringLiteral("Logo Über"));
    EXPECT_EQ(clList.topLevelItem(0)->toolTip(0), QStringLiteral("logo.gif"));

    m_clUser.m_alChoose = {lStyle};
    clList.vAddResourcesFromDlg(nullptr);
    EXPECT_EQ(m_clUser.m_alLeftOut, (QList<long>{lLogo})) << "what is linked is not offered";
    // The new row appears without another call of vLoadListEntrys.
    ASSERT_EQ(clList.topLevelItemCount(), 2);
    EXPECT_EQ(lCount(QStringLiteral("SELECT Count(*) FROM TRESOURCE WHERE TemplateId=%1").arg(lTemplate)), 2);

    // Row 0 is the logo, as the checks before the addition showed; what remains afterwards is
    // "Stil".
    clList.fSelectSingleItem(0);
    clList.vDeleteAllSelected();
    ASSERT_EQ(clList.topLevelItemCount(), 1);
    EXPECT_EQ(clList.topLevelItem(0)->text(0), QStringLiteral("Stil"));
    EXPECT_EQ(clList.iGetFirstSelected(), 0) << "the first remaining row is selected";
    // Counted over the whole link table, so the link itself is gone and not just its row in the
    // list.
    EXPECT_EQ(lCount(QStringLiteral("SELECT Count(*) FROM TRESOURCE WHERE ResourceId=%1").arg(lLogo)), 0);
    EXPECT_EQ(lCount(QStringLiteral("SELECT Count(*) FROM RESOURCE")), 2) << "the resources stay";
}
