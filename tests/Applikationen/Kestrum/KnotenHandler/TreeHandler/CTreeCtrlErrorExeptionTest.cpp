// The message of a refused insertion names the entry and the entries above
// the place it was to go, nearest first; at the top level it names the entry
// as a main entry.
#include "Applikationen/Kestrum/Applikation/TreeView/CTrCtrlNavigation.h"
#include "Applikationen/Kestrum/KnotenHandler/TreeHandler/CTreeCtrlErrorExeption.h"

#include <gtest/gtest.h>

TEST(CTreeCtrlErrorExeptionTest, TheMessageNamesTheEntryAndWhereInTheTreeItWasToGo)
{
    CTrCtrlNavigation clTree;
    HTREEITEM hPresentation = clTree.hInsertChildItemImg(nullptr, TVI_LAST, QStringLiteral("Auftritt"), 0, QString(), QString());
    HTREEITEM hTemplate = clTree.hInsertChildItemImg(hPresentation, TVI_LAST, QStringLiteral("Seite"), 0, QString(), QString());
    HTREEITEM hDocument = clTree.hInsertChildItemImg(hTemplate, TVI_LAST, QStringLiteral("index"), 0, QString(), QString());
    const struct {
        HTREEITEM hParent;
        const char* pszMessage;
    } aclCases[] = {
        {nullptr, "Fehler beim Erstellen des Navigationsbaumes für den Haupteintrag Neu."},
        {hPresentation, "Fehler beim Erstellen des Navigationsbaumes für den Haupteintrag Neu."},
        {hTemplate, "Fehler beim Erstellen des Navigationsbaumes für den Eintrag Neu unter der Baumstruktur Auftritt |_ "},
        {hDocument,
         "Fehler beim Erstellen des Navigationsbaumes für den Eintrag Neu unter der Baumstruktur Seite |_ Auftritt |_ "},
    };
    for (const auto& clCase : aclCases)
        EXPECT_EQ(CTreeCtrlErrorExeption(QStringLiteral("Neu"), clTree, clCase.hParent).cStrGetErrorMessage(),
                  QString::fromUtf8(clCase.pszMessage));
}
