/*
 * Splits the Properties text into the limits and option names that COptionRow works with.
 */
#include "Applikationen/Kestrum/Manager/Taglinker/CMultiSelectionRow.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDBNameNumbering.h"

CMultiSelectionRow::CMultiSelectionRow(const SParameterRowArgs& clArgs) : COptionRow(clArgs, 13, IPC_BUTTON)
{
    QStringList clStrAryItems;
    CDBNameNumbering::ParseString(clArgs.clStrProperties, &clStrAryItems, ';');
    // "1;3;Rot;Blau" gives minimum 1, maximum 3 and two names; a missing limit reads as 0.
    m_iMinimum = clStrAryItems.value(0).toInt();
    m_iMaximum = clStrAryItems.value(1).toInt();
    m_clStrAryNames = clStrAryItems.mid(2);
    pGetValue()->vSetDisplayText(cStrJoinNames(clGetValue().iGetInt()));
}
