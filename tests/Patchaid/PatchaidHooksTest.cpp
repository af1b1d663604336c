// The table hooks on the product table, the version text, and the plug-in
// rows the post-update hook brings.
#include "PatchaidFixture.h"

#include "BasicTools/CScriptedInteraction.h"
#include "Patchaid/PatchaidExports.h"
#include "Platform/Dao/COleDateTime.h"

#include <gtest/gtest.h>

using PatchaidHooksTest = PatchaidFixture;

TEST_F(PatchaidHooksTest, TheTableHooksReadAndWriteTheFirstRowAndAnswerZeroWithoutOne)
{
    COleDateTime clDate(2001, 2, 3, 4, 5, 6);
    int iVersion = 42;
    for (const bool fTable : {false, true}) {
        if (fTable)
            vCreateTable("Telluvo", {"UpdateDate:date", "UpdateVersion:long"});
        EXPECT_EQ(fGetUpdateDate(m_pclDatabase.get(), &clDate), 0) << fTable;
        EXPECT_EQ(clDate, COleDateTime(2001, 2, 3, 4, 5, 6)) << "the out value stays";
        EXPECT_EQ(fGetUpdateVersion(m_pclDatabase.get(), &iVersion), 0) << fTable;
        EXPECT_EQ(iVersion, 42);
    }
    vExecute("INSERT INTO Telluvo (UpdateVersion) VALUES (0)");
    vExecute("INSERT INTO Telluvo (UpdateVersion) VALUES (99)");
    EXPECT_EQ(fGetUpdateDate(m_pclDatabase.get(), &clDate), 1);
    EXPECT_EQ(clDate.GetStatus(), COleDateTime::null) << "no update yet";
    int iSeven = 7;
    COleDateTime clNew(2026, 12, 1, 12, 0, 0);
    EXPECT_EQ(fSetUpdateVersion(m_pclDatabase.get(), &iSeven), 1);
    EXPECT_EQ(fSetUpdateDate(m_pclDatabase.get(), &clNew), 1);
    EXPECT_EQ(fGetUpdateVersion(m_pclDatabase.get(), &iVersion), 1);
    EXPECT_EQ(iVersion, 7);
    EXPECT_EQ(fGetUpdateDate(m_pclDatabase.get(), &clDate), 1);
    EXPECT_EQ(clDate, clNew);
    EXPECT_EQ(clValues("SELECT UpdateVersion FROM Telluvo ORDER BY ID"), QStringList({"7", "99"}));

    // A database made before the product table gets it, with its row, when an update records itself.
    m_pclDatabase->DeleteTableDef("Telluvo");
    EXPECT_EQ(fSetUpdateVersion(m_pclDatabase.get(), &iSeven), 1);
    EXPECT_EQ(fSetUpdateDate(m_pclDatabase.get(), &clNew), 1);
    EXPECT_EQ(clValues("SELECT UpdateVersion FROM Telluvo"), QStringList{"7"});
}

TEST_F(PatchaidHooksTest, TheVersionIsTheDataModelLibrarysOrUnknown)
{
    char acVersion[256];
    EXPECT_EQ(fGetVersion(m_pclDatabase.get(), acVersion), 1);
    EXPECT_STREQ(acVersion, "Unbekannte Version");
    vInstallDbLibrary("2.0.0.0");
    EXPECT_EQ(fGetVersion(m_pclDatabase.get(), acVersion), 1);
    EXPECT_STREQ(acVersion, "Version 2.0.0.0");
}

TEST_F(PatchaidHooksTest, AfterUpdateNineTheGridTabIsRenamedAndTheRecordFormListedOnce)
{
    struct Case {
        const char* pszName;
        int iUpdate;
        bool fGridRow;
        bool fArchiv;
        bool fColumnlinkShipped;
        QStringList clManagers;   // Bezeichnung|FileName|Type|Reihenfolge, by ID
        QStringList clLinks;      // KnotenHandlerId|ManagerId
    };
    const Case aCases[] = {
        {"update 8 changes nothing", 8, true, true, false, {"Vorschau/Editieren|Viewsmith|18|30"}, {}},
        {"the grid tab gets a record form beside it", 9, true, true, false,
         {"Datenblatt|Viewsmith|18|30", "Datensatz|Columnlink|18|31"}, {"1|2"}},
        {"without the grid tab the record form gets type 6 and place 21", 9, false, true, false,
         {"Andere|Sonst|3|5", "Datensatz|Columnlink|6|21"}, {"1|2"}},
        {"without the archive tree it is not linked", 9, true, false, false,
         {"Datenblatt|Viewsmith|18|30", "Datensatz|Columnlink|18|31"}, {}},
        {"a shipped record form is only renamed beside", 9, true, true, true,
         {"Datenblatt|Viewsmith|18|30", "Datensatz|Columnlink|18|21"}, {}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        TearDown();
        QFile::remove(path("Kestrum.mdb"));
        SetUp();
        vCreateTable("Manager", {"Bezeichnung:255", "Name:255", "FileName:255", "Type:long", "Reihenfolge:long"});
        vCreateTable("MainKnotenHandler", {"Bezeichnung:255", "FileName:255", "Reihenfolge:long"});
        vCreateTable("ManagerInKnotenHandler", {"KnotenHandlerId:long", "ManagerId:long"});
        vExecute(c.fGridRow ? "INSERT INTO Manager (Bezeichnung, FileName, Type, Reihenfolge) VALUES ('Vorschau/Editieren', 'Viewsmith', 18, 30)"
                            : "INSERT INTO Manager (Bezeichnung, FileName, Type, Reihenfolge) VALUES ('Andere', 'Sonst', 3, 5)");
        if (c.fColumnlinkShipped)
            vExecute("INSERT INTO Manager (Bezeichnung, FileName, Type, Reihenfolge) VALUES ('Datensatz', 'Columnlink', 18, 21)");
        if (c.fArchiv)
            vExecute("INSERT INTO MainKnotenHandler (Bezeichnung, FileName, Reihenfolge) VALUES ('Archiv', 'Archiv', 2)");
        int aiVersions[2] = {c.iUpdate - 1, c.iUpdate};
        CScriptedInteraction clInteraction;
        // Twice: the second run renames what is left to rename and adds nothing.
        for (int iRun = 0; iRun < 2; ++iRun)
            EXPECT_EQ(fPostUpdate(m_pclDatabase.get(), aiVersions), 1);
        EXPECT_TRUE(clInteraction.m_aclReports.isEmpty());
        EXPECT_EQ(clValues("SELECT Bezeichnung & '|' & FileName & '|' & Type & '|' & Reihenfolge FROM Manager ORDER BY ID"), c.clManagers);
        EXPECT_EQ(clValues("SELECT KnotenHandlerId & '|' & ManagerId FROM ManagerInKnotenHandler ORDER BY ID"), c.clLinks);
    }
}
