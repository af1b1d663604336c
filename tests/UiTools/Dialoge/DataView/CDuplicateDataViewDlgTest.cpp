// "Datensicht duplizieren" through the data view's context command with the
// window requests: the proposed free name, a taken name refused in any case
// with the dialog left open, and the copy.
#include "DataViewDialogFixture.h"

#include "UiTools/CWindowInteractionDataViews.h"

#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class CDuplicateDataViewDlgTest : public DataViewDialogFixture {
protected:
    void SetUp() override
    {
        // The base set-up opens the project database, so it has to run before the first row is
        // added.
        DataViewDialogFixture::SetUp();
        m_lKunden = lAddRow(DBD_SourceTable, {{"Name", QStringLiteral("Kunden")}, {"DatabasePath", QStringLiteral("kunden.db")},
                                              {"SqlCommand", QStringLiteral("SELECT * FROM Kunden")}, {"ReadOnly", COleVariant(true)}});
        // A second data view, so that a typed "kunden süd" hits a name that belongs to neither the
        // source nor the copy.
        lAddRow(DBD_SourceTable, {{"Name", QStringLiteral("Kunden Süd")}});
        lAddRow(DBD_FieldBinding, {{"SourceTableId", m_lKunden}, {"Name", QStringLiteral("Straße")}, {"Position", 0L}});
        lAddRow(DBD_FieldBinding, {{"SourceTableId", m_lKunden}, {"Name", QStringLiteral("Ort")}, {"Position", 1L}});
    }
    void vDuplicate()
    {
        // The context command is handed no request object, so the window requests are installed
        // around it. Declared first, the guard is destroyed last and puts the previous requests
        // back after the record has gone.
        const CInstalledDataViewRequests clInstalled(&m_clRequests);
        CDBSourceTable clView(&m_clDatabase);
        clView.vInit(&m_clDatabase, &m_clInterface);
        clView.vOpen(QStringLiteral("SELECT * FROM SOURCETABLE WHERE ID = %1").arg(m_lKunden));
        clView.DoContextMenuFunction(DB_PopUpId_Duplicate, nullptr);
        clView.Close();
    }

    CWindowDataViewRequests m_clRequests;
    long m_lKunden = 0;
};

} // namespace

TEST_F(CDuplicateDataViewDlgTest, ATakenNameIsRefusedAndAFreeOneMakesTheCopy)
{
    const long lBefore = lCount(QStringLiteral("SELECT ID FROM SOURCETABLE"));
    const QString clStrTaken = QStringLiteral("Der von Ihnen gewählte Datensichtname ist schon vergeben.\r\nBitte wählen Sie einen anderen Namen.");
    // The steps are queued before vDuplicate() because the command blocks while its dialog is
    // open. Capturing by reference works since the locals outlive that call.
    vInNextDialog([&](QDialog& clDialog) {
        EXPECT_EQ(clDialog.windowTitle(), QStringLiteral("Datensicht duplizieren"));
        EXPECT_EQ(clDialog.findChild<QLineEdit*>(QStringLiteral("1017"))->text(), QStringLiteral("Kunden (2)"));
        // Both names differ from the stored rows only in case. "KUNDEN" is the source's own name,
        // which counts as taken for a copy.
        for (const QString& clStrName : {QStringLiteral("kunden süd"), QStringLiteral("KUNDEN")}) {
            vRetype(clDialog, "1017", clStrName);
            vClick(clDialog, "1");
            EXPECT_TRUE(clDialog.isVisible()) << clStrName.toStdString();
            ASSERT_FALSE(m_clUser.m_aclReports.isEmpty());
            EXPECT_EQ(m_clUser.m_aclReports.constLast().clStrText, clStrTaken);
            EXPECT_EQ(m_clUser.m_aclReports.constLast().clStrCaption, QStringLiteral("Neue Datensicht"));
        }
        vRetype(clDialog, "1017", QStringLiteral("Kunden Übersee"));
        vClick(clDialog, "1");
    });
    vDuplicate();
    EXPECT_EQ(lCount(QStringLiteral("SELECT ID FROM SOURCETABLE WHERE Name = \"Kunden Übersee\"")), 1);
    // The join counts the field bindings that point at the copy: Straße and Ort make 2.
    EXPECT_EQ(lCount(QStringLiteral("SELECT FIELDBINDING.ID FROM FIELDBINDING, SOURCETABLE WHERE SOURCETABLE.ID = FIELDBINDING.SourceTableId "
                                    "AND SOURCETABLE.Name = \"Kunden Übersee\"")),
              2);
    // One more row than before also proves that the two refused attempts left nothing behind.
    EXPECT_EQ(lCount(QStringLiteral("SELECT ID FROM SOURCETABLE")), lBefore + 1);
}

TEST_F(CDuplicateDataViewDlgTest, CancelMakesNoCopy)
{
    const long lBefore = lCount(QStringLiteral("SELECT ID FROM SOURCETABLE"));
    vInNextDialog([](QDialog& clDialog) { vClick(clDialog, "2"); });
    vDuplicate();
    EXPECT_EQ(lCount(QStringLiteral("SELECT ID FROM SOURCETABLE")), lBefore);
}
