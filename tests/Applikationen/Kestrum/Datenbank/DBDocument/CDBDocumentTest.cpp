// Documents through a real project database: an added document's group,
// what refers to a document (its own labels' values do not, however many
// labels it has), the menu of one document and of several, the record's
// texts, the reference parser, the counted name list and the consistency
// check of file names.
#include "DocumentFixture.h"

#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "BasicTools/CMenu.h"
#include "BasicTools/CTextOutEdit.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <gtest/gtest.h>

namespace {

// Adds only a way to read menus to the shared fixture; the database, the paths and the row helpers
// used below come from DocumentFixture.
class Documents : public DocumentFixture {
protected:
    static QStringList clItems(const CMenu& clMenu)
    {
        // Turns a menu into plain strings, so that a single list comparison checks order, wording
        // and enabled state together. A disabled "&Drucken" becomes "~&Drucken", and the mnemonic
        // ampersands stay in. Check marks are not rendered, so a test has to ask the item itself
        // for those.
        QStringList clStrAry;
        for (int i = 0; i < clMenu.GetMenuItemCount(); ++i) {
            const CMenu::CItem* pcl = clMenu.pclGetItem(i);
            clStrAry << (pcl->fSeparator ? QStringLiteral("-") : (pcl->fEnabled ? QString() : QStringLiteral("~")) + pcl->clStrText);
        }
        return clStrAry;
    }
};

} // namespace

TEST_F(Documents, AnAddedDocumentGoesIntoTheGeneralGroupMadeOnceWhenMissing)
{
    // With no group left, the first lAddDocument has to make one, and the second has to find that
    // one instead of making another.
    m_clDatabase.Execute(QStringLiteral("DELETE FROM DOCUMENTGROUP"));
    CDBDocument clDocuments(&m_clDatabase);
    clDocuments.vInit(&m_clDatabase, &m_clInterface);
    clDocuments.vOpen();
    const long lFirst = clDocuments.lAddDocument(m_lPresentation, m_lTemplate, QStringLiteral("Eins"), QStringLiteral("eins.htm"));
    const long lSecond = clDocuments.lAddDocument(m_lPresentation, m_lTemplate, QStringLiteral("Zwei"), QStringLiteral("zwei.htm"));
    const long lGroup = pclDocument(lFirst)->m_lDocumentGroupId;
    EXPECT_EQ(pclDocument(lSecond)->m_lDocumentGroupId, lGroup);
    CDaoRecordset clGroups(&m_clDatabase);
    clGroups.Open(dbOpenSnapshot, QStringLiteral("SELECT ID, Name, Description FROM DOCUMENTGROUP"));
    ASSERT_FALSE(clGroups.IsEOF());
    EXPECT_EQ(static_cast<long>(clGroups.GetFieldValue(0).dGetDouble()), lGroup);
    EXPECT_EQ(clGroups.GetFieldValue(1).cStrGetText(), QStringLiteral("Allgemein"));
    EXPECT_EQ(clGroups.GetFieldValue(2).cStrGetText(), QStringLiteral("Allgemeine Dokumentengruppe"));
    // Stepping past the first row must reach the end; a second group made by the second call would
    // show up here.
    clGroups.MoveNext();
    EXPECT_TRUE(clGroups.IsEOF());
}

TEST_F(Documents, OnlyOtherDocumentsLabelsAndDataViewsReferToADocument)
{
    const long lTarget = lDocument("Ziel", "ziel.htm");
    const long lOther = lDocument("Andere", "andere.htm");
    const long lAction = lNewAction("Link");
    const long lTargetParameter = lParameter(lAction, "Ziel", CPT_Dokument, "");
    // Two labels of the document itself point at it: still not referred to.
    for (const char* pszLabel : {"Eins", "Zwei"}) {
        const long lOwn = lLabel(lAction, lTarget, pszLabel);
        // VariableId names the label that holds the value and DocumentId the document the value
        // points at. Here both lead to the target, which is what makes the reference its own.
        lInsert(DBD_VariableParameter, {{"VariableId", lOwn}, {"CodingParameterId", lTargetParameter}, {"DocumentId", lTarget}, {"Type", 8}});
    }
    EXPECT_FALSE(pclDocument(lTarget)->fIsReferred());
    // The value added for this label differs from the two above only in its owner, so the change
    // from false to true comes from the owner alone.
    const long lForeign = lLabel(lAction, lOther, "Fremd");
    lInsert(DBD_VariableParameter, {{"VariableId", lForeign}, {"CodingParameterId", lTargetParameter}, {"DocumentId", lTarget}, {"Type", 8}});
    EXPECT_TRUE(pclDocument(lTarget)->fIsReferred());
    QString clStrText;
    EXPECT_TRUE(pclDocument(lTarget)->fIsUsed(lTarget, &clStrText));
    EXPECT_TRUE(clStrText.contains(QStringLiteral("\r\n\t\"Ziel\" in Aktionsmarke \"Fremd\" im Dokument \"Andere\" in der Präsentation \"Shop\"")))
        << clStrText.toStdString();
    // The old text is put in on purpose: finding it empty afterwards proves that the call clears
    // its output when nothing refers to the document. The other document holds a reference but is
    // not the target of one.
    clStrText = QStringLiteral("alt");
    EXPECT_FALSE(pclDocument(lOther)->fIsUsed(lOther, &clStrText));
    EXPECT_TRUE(clStrText.isEmpty());
}

TEST_F(Documents, TheMenuOfOneDocumentAndOfSeveral)
{
    const long lFirst = lDocument("Eins", "eins.htm", true);
    lDocument("Zwei", "zwei.htm");
    auto pclOne = pclDocument(lFirst);
    ASSERT_TRUE(pclOne->GetContextMenu(true));
    std::unique_ptr<CMenu> pclMenu = pclOne->GetContextMenu(false);
    const QStringList clStrAryOne = clItems(*pclMenu);
    // Just the first five entries are compared in order; of the rest, only the print entry is
    // looked at further down.
    EXPECT_EQ(clStrAryOne.mid(0, 5), (QStringList{QStringLiteral("&Löschen..."), QStringLiteral("&Umbenennen..."),
                                                  QStringLiteral("D&okumentenvorlage austauschen..."),
                                                  QStringLiteral("~Daten&basis ändern..."), QStringLiteral("&Startdokument")}));
    // An assertion that stops the test, because the next line dereferences the item found.
    ASSERT_TRUE(pclMenu->pclFindCommand(40439));
    EXPECT_TRUE(pclMenu->pclFindCommand(40439)->fChecked);
    EXPECT_TRUE(clStrAryOne.contains(QStringLiteral("~&Drucken"))) << "no print verb for a page that does not exist";

    auto pclBoth = pclOpened<CDBDocument>(QStringLiteral("SELECT * FROM DOCUMENT"));
    // Set by hand, since the plain SELECT carries no ID list. The menu then offers actions for the
    // whole set and none for a single document, such as renaming.
    pclBoth->m_fOpenedOnIdList = true;
    // The whole list is compared, so an extra, missing or disabled entry fails. The temporary menu
    // lives until the end of this statement, and clItems returns copies of the texts.
    EXPECT_EQ(clItems(*pclBoth->GetContextMenu(false)),
              (QStringList{QStringLiteral("&Aktualisieren"), QStringLiteral("&Neu..."), QStringLiteral("-"), QStringLiteral("&Exportieren..."),
                           QStringLiteral("-"), QStringLiteral("Dokumente &löschen")}));
}

TEST_F(Documents, TextsReferencesAndCountedNames)
{
    const long lId = lDocument("Start", "start.htm");
    auto pcl = pclDocument(lId);
    EXPECT_EQ(pcl->toString(), QStringLiteral("Dokument \"Start\" (ID : %1 / Datei : \"start.htm\" / Titel : \"\")\r\n").arg(lId));
    EXPECT_EQ(pcl->cStrSourceUrl(), QStringLiteral("http://localhost%1/Shop/start.htm").arg(m_clInterface.cStrGetPortSuffix('P')));
    EXPECT_TRUE(pcl->cStrSourcePath().endsWith(QStringLiteral("/Shop/start.htm")));
    // Moves past the last row, so there is no current document; toString must still give a text.
    // The same record is used again below for the name list, which therefore may not depend on a
    // current row.
    pcl->MoveNext();
    EXPECT_EQ(pcl->toString(), QStringLiteral("Dokument \"???\" (ungültig)\r\n"));

    struct Case {
        const char* pszReference;
        const char* pszParts;
    };
    // The expected parts are joined by "|". A dot separates the first two parts like an arrow
    // does, but only when there is no arrow: "a->b.c" keeps "b.c" whole. Without a "#" the third
    // part is empty.
    const Case aCases[] = {{"a->b#c", "a|b|c"}, {"a.b#c", "a|b|c"}, {"a.b", "a|b|"}, {"a->b.c", "a|b.c|"}};
    for (const Case& c : aCases) {
        QString cl1, cl2, cl3;
        CDBDocument::vParseFullDocument(QString::fromUtf8(c.pszReference), &cl1, &cl2, &cl3);
        EXPECT_EQ(QStringList({cl1, cl2, cl3}).join(u'|'), QString::fromUtf8(c.pszParts)) << c.pszReference;
    }
    // Here the "#" comes before the dot, the reverse of the cases above; such a reference is
    // refused with an exception and not split.
    EXPECT_THROW(CDBDocument::vParseFullDocument(QStringLiteral("a#b.c"), nullptr, nullptr, nullptr), CKestrumException);

    lDocument("x", "x1.htm");
    lDocument("x", "x2.htm");
    lDocument("y", "y.htm");
    QString clStrList = QStringLiteral("Liste: ");
    // The names are appended, so the prefix "Liste: " survives. The two rows named x fold into one
    // entry with its count, while y, found once, gets no count.
    EXPECT_TRUE(pcl->fAddTableNamesWithCount(QStringLiteral("SELECT Name FROM DOCUMENT WHERE Name IN ('x', 'y')"), &clStrList));
    EXPECT_EQ(clStrList, QStringLiteral("Liste: \"x\" (2 mal),   \"y\""));
    EXPECT_FALSE(pcl->fAddTableNamesWithCount(QStringLiteral("SELECT Name FROM DOCUMENT WHERE Name = 'z'"), &clStrList));
}

TEST_F(Documents, TheCheckNumbersFileNamesTakenTwiceWithinAPresentation)
{
    const long lFirst = lDocument("Eins", "seite.htm");
    // Differs from the first name only in case, which must still count as the same file name.
    const long lSecond = lDocument("Zwei", "SEITE.htm");
    const long lElsewhere = lInsert(DBD_Document, {{"Name", "Drei"}, {"Source", "seite.htm"}, {"PresentationId", 99}});
    CTextOutEdit clProtocol;
    // The last argument turns on test mode: the clash makes the result false, but no row may
    // change.
    EXPECT_FALSE(pclOpened<CDBDocument>()->CheckTableConsistency(&clProtocol, nullptr, true));
    EXPECT_EQ(clStrSource(lSecond), QStringLiteral("SEITE.htm")) << "test mode";
    // A run that repairs also returns false, because it found something to repair. The number goes
    // before the extension, "seite.htm" becoming "seite2.htm", and it is the earlier row that
    // gives way.
    EXPECT_FALSE(pclOpened<CDBDocument>()->CheckTableConsistency(&clProtocol, nullptr, false));
    EXPECT_EQ(clStrSource(lFirst), QStringLiteral("seite2.htm"));
    EXPECT_EQ(clStrSource(lSecond), QStringLiteral("SEITE.htm"));
    EXPECT_EQ(clStrSource(lElsewhere), QStringLiteral("seite.htm")) << "another presentation's name stays";
    EXPECT_TRUE(clProtocol.cStrGetProtocol().contains(QStringLiteral("Der Dateiname ist nicht eindeutig.")));
    // The repaired table passes, so the new name neither clashes again nor gets another number.
    EXPECT_TRUE(pclOpened<CDBDocument>()->CheckTableConsistency(&clProtocol, nullptr, false));
}

TEST_F(Documents, AFileNameTheCheckMakesLegalIsNumberedWhenAnotherDocumentHasIt)
{
    // Two steps meet here. The illegal name first becomes "Ueber_uns.htm", which ignoring case
    // equals the second document's name, and only then gets its number: "Ueber_uns2.htm". The
    // clash does not exist in the stored names, so a check that compared only those would miss it.
    const long lIllegal = lDocument("Eins", "Über uns.htm");
    const long lLegal = lDocument("Zwei", "ueber_uns.htm");
    CTextOutEdit clProtocol;
    EXPECT_FALSE(pclOpened<CDBDocument>()->CheckTableConsistency(&clProtocol, nullptr, false));
    EXPECT_EQ(clStrSource(lIllegal), QStringLiteral("Ueber_uns2.htm"));
    EXPECT_EQ(clStrSource(lLegal), QStringLiteral("ueber_uns.htm"));
    EXPECT_TRUE(clProtocol.cStrGetProtocol().contains(QStringLiteral("Der Dateiname ist nicht eindeutig.")));
}
