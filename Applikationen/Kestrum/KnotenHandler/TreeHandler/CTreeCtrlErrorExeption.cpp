/*
 * Words the message for an entry that could not be inserted: it climbs from the given parent to
 * the root and names the path it met, or reports a main entry when there is none.
 */
#include "Applikationen/Kestrum/KnotenHandler/TreeHandler/CTreeCtrlErrorExeption.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeCtrlNavigationInterface.h"

CTreeCtrlErrorExeption::CTreeCtrlErrorExeption(const QString& clStrEntry, CTreeCtrlNavigationInterface& clTree,
                                               HTREEITEM hParentItem)
{
    // The texts of the entries above the parent, nearest first.
    QString clStrAbove;
    for (HTREEITEM hItem = hParentItem ? clTree.hGetParentItem(hParentItem) : nullptr; hItem;
         hItem = clTree.hGetParentItem(hItem))
        clStrAbove += clTree.cStrGetItemText(hItem) + QStringLiteral(" |_ ");
    // No parent and a parent at the top level both leave the path empty. With A above B above the
    // parent, it reads "B |_ A |_ ".
    if (clStrAbove.isEmpty())
        m_clStrMessage =
            QStringLiteral("Fehler beim Erstellen des Navigationsbaumes für den Haupteintrag %1.").arg(clStrEntry);
    else
        m_clStrMessage = QStringLiteral("Fehler beim Erstellen des Navigationsbaumes für den Eintrag %1 unter der "
                                        "Baumstruktur %2")
                             .arg(clStrEntry, clStrAbove);
}
