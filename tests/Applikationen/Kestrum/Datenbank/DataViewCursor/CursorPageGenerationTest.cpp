// Page generation with an action whose script walks a data view over a real
// SQLite user database through COMMON.GetDataview, and one that loads the
// data view's client-side database into the page's head.
#include "Applikationen/Kestrum/Datenbank/DBDocument/GenerateFixture.h"
#include "CursorDataFixture.h"

class CursorPageGeneration : public CursorDataFixture<GenerateFixture> {};

// The script's column arguments are the fixture's bits: 8 is Preis, 4 is Ort and 2 is Name. The
// filter keeps Otto (Berlin, 220), Hans (Berlin, 150) and Anna (München, 120.5), and the
// descending sort on Preis puts them in that order; Eva in Hamburg and Karl, whose Ort is NULL,
// drop out.
TEST_F(CursorPageGeneration, AnActionScriptWalksTheFilteredSortedRowsOfADataView)
{
    vWriteTemplate("<HTML><HEAD><TITLE>Kunden</TITLE></HEAD><BODY><UL><INPUT TYPE=BUTTON ID=ATV_Liste VALUE=Liste></UL></BODY></HTML>");
    lPageLabel("Liste", lNewAction("Kundenliste", QStringLiteral("<**Set dv = COMMON.GetDataview(\"%1\")\r\n"
                                                                "dv.SortDesc 8\r\n"
                                                                "dv.Filter 4, \"Berlin oder München\"\r\n"
                                                                "dv.Query 0\r\n"
                                                                "Do While dv.Next\r\n"
                                                                "ACTION.Write \"<LI>\" & dv.GetTyped(2) & \" \" & dv.Get(8) & \"</LI>\"\r\n"
                                                                "Loop**>")
                                                     .arg(m_lView)));
    // Must come before fGenerate. With this type GetTyped returns the umlaut as an entity,
    // M&uuml;ller, while the plain Get on the price gives six decimals.
    vSetBindingType(QStringLiteral("Name"), FVT_HtmlText);
    ASSERT_TRUE(fGenerate()) << clStrReports().toStdString();
    EXPECT_EQ(baPage(), QByteArray("<HTML><HEAD><TITLE>Kunden</TITLE><META Name=\"Generator\" Content=\"Borvane Telluvo!\">\r\n</HEAD>"
                                   "<BODY><UL><LI>Otto Schmidt 220.000000</LI><LI>Hans M&uuml;ller 150.000000</LI>"
                                   "<LI>Anna M&uuml;ller 120.500000</LI></UL></BODY></HTML>"))
        << baPage().toStdString();
}

// Checks the loader by position in the page text, without running it: the variable is declared in
// the head, then the data libraries and qkClientDB.js follow, and the body creates the object.
TEST_F(CursorPageGeneration, TheClientDatabaseLoaderGoesIntoTheHead)
{
    vWriteTemplate("<HTML><HEAD><TITLE>Kunden</TITLE></HEAD><BODY><INPUT TYPE=BUTTON ID=ATV_Db VALUE=Db></BODY></HTML>");
    lPageLabel("Db", lNewAction("Datenbank", QStringLiteral("<**Set dv = COMMON.GetDataview(\"%1 Js\")\r\n"
                                                           "ACTION.Write dv.CreateClientDB(\"kdb\", 2, \"\")**>")
                                                 .arg(m_lView)));
    ASSERT_TRUE(fGenerate()) << clStrReports().toStdString();
    const QByteArray baId = QByteArray::number(qlonglong(m_lView));
    const QByteArray baPageText = baPage();
    const QByteArray baHead = "<script language=\"JavaScript1.1\"> var kdb; var qkBaseCurrency=\"";
    const QByteArray baLibrary = "<script language=\"JavaScript1.1\" src=\"qkDB" + baId + "_1.js\" charset=\"windows-1252\"></script>";
    const QByteArray baBody = "<BODY><script language=\"JavaScript1.1\">\r\n kdb=new qkClientDB(); kdb.init(" + baId + ");\r\n</script>\r\n</BODY>";
    const qsizetype iHeadEnd = baPageText.indexOf("</HEAD>");
    ASSERT_GT(iHeadEnd, 0) << baPageText.toStdString();
    // indexOf gives -1 for a text that is absent, which would satisfy the "before the end of the
    // head" check below, so presence is tested first.
    EXPECT_GE(baPageText.indexOf(baHead), 0) << baPageText.toStdString();
    EXPECT_LT(baPageText.indexOf(baHead), iHeadEnd);
    EXPECT_GT(baPageText.indexOf(baLibrary), baPageText.indexOf(baHead));
    EXPECT_LT(baPageText.indexOf(baLibrary), iHeadEnd);
    // The data library has to come before the client code. A page without qkClientDB.js fails here
    // too, since -1 is not greater than the library's position.
    EXPECT_LT(baPageText.indexOf(baLibrary), baPageText.indexOf("qkClientDB.js"));
    EXPECT_GT(baPageText.indexOf(baBody), iHeadEnd) << baPageText.toStdString();
}
