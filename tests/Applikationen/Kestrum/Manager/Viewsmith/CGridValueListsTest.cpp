// The value lists of image and link cells over a project database: the image
// resources by name, every document with its named anchors after it, and a
// document whose presentation is missing stops the list with its message.
#include "Applikationen/Kestrum/Manager/Viewsmith/CGridValueLists.h"

#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/OP_FIELDVALUETYPE.h"
#include "Exception/CKestrumException.h"
#include "../support/ManagerPluginFixture.h"

#include <gtest/gtest.h>

class CGridValueListsTest : public ManagerPluginFixture {
protected:
    void vExecute(const char* pszSql) { m_clDatabase.Execute(QString::fromUtf8(pszSql)); }
};

TEST_F(CGridValueListsTest, ImagesAndDocumentsWithTheirAnchors)
{
    for (const char* pszSql : {
             "INSERT INTO RESOURCE (Name, Source, Type) VALUES ('Logo', 'logo.gif', 1), ('Applet', 'a.class', 2), ('Foto', 'foto.jpg', 1)",
             "INSERT INTO PRESENTATION (Name) VALUES ('Shop')",
             "INSERT INTO DOCUMENT (Name, Source, PresentationId) SELECT 'Start', 'start.htm', ID FROM PRESENTATION",
             "INSERT INTO DOCUMENT (Name, Source, PresentationId) SELECT 'Kontakt', 'kontakt.htm', ID FROM PRESENTATION",
             "INSERT INTO VARIABLE (Name, DocumentId, CreatesNamedAnchor) SELECT 'Oben', ID, True FROM DOCUMENT WHERE Name = 'Start'",
             "INSERT INTO VARIABLE (Name, DocumentId, CreatesNamedAnchor) SELECT 'Bild', ID, False FROM DOCUMENT WHERE Name = 'Start'",
         })
        vExecute(pszSql);
    EXPECT_EQ(CGridValueLists::cStrAryValues(FVT_Image, m_clDatabase), (QStringList{"Logo", "Foto"}));
    EXPECT_EQ(CGridValueLists::cStrAryValues(FVT_Link, m_clDatabase), (QStringList{"Shop.Start", "Shop.Start#Oben", "Shop.Kontakt"}));
    EXPECT_TRUE(CGridValueLists::cStrAryValues(FVT_Text, m_clDatabase).isEmpty());

    vExecute("INSERT INTO DOCUMENT (Name, Source, PresentationId) VALUES ('Waise', 'waise.htm', 999)");
    try {
        CGridValueLists::cStrAryValues(FVT_Link, m_clDatabase);
        FAIL() << "no error";
    } catch (const CKestrumException& e) {
        EXPECT_TRUE(e.cStrGetErrorMessage().startsWith(QStringLiteral("Präsentation #999 konnte icht gefunden werden.")))
            << e.cStrGetErrorMessage().toStdString();
    }
}
