/*
 * Words the hint that tells the user how many entries to choose and decides whether the present
 * choice may be confirmed. Both answers depend only on the counts passed in, and for options a
 * maximum of 0 stands for no upper limit.
 */
#include "UiTools/PropertyList/FieldSelectionRules.h"

#include <QtGlobal>

namespace FieldSelectionRules {

namespace {

QString cStrOptionsRule(int iEntries, int iMinimum, int iMaximum)
{
    // The text never promises more than there is: a maximum of 5 with 3 entries reads as 3. The 0
    // for no limit is kept apart, as qMin would not tell it from a real count.
    const int iMost = iMaximum == 0 ? 0 : qMin(iMaximum, iEntries);
    const QString clStrEntries = iMost == 1 ? QStringLiteral("Eintrag") : QStringLiteral("Einträge");
    if (iMinimum == 0 && iMaximum == 0)
        return QStringLiteral("Sie können keine oder beliebig viele Einträge selektieren.");
    // Must precede the range texts below: with 2 entries and a minimum of 3 they would ask for
    // more than the list holds.
    if (iMinimum > 0 && iEntries < iMinimum)
        return QStringLiteral("Sie müssen alle Einträge selektieren ( Nur %1 vorhanden, die Mindestanzahl ist aber %2).")
            .arg(QString::number(iEntries), QString::number(iMinimum));
    if (iMaximum == 0)
        return QStringLiteral("Sie müssen mindestens %1 oder beliebig mehr Einträge selektieren.").arg(iMinimum);
    if (iMinimum == 0)
        return QStringLiteral("Sie können %1 oder maximal %2 %3 selektieren.")
            .arg(iMost == 1 ? QStringLiteral("keinen") : QStringLiteral("keine"), QString::number(iMost), clStrEntries);
    if (iMinimum == iMaximum)
        return QStringLiteral("Sie müssen %1 %2 selektieren.").arg(QString::number(iMost), clStrEntries);
    return QStringLiteral("Sie müssen zwischen %1 und %2 Einträge selektieren.").arg(QString::number(iMinimum), QString::number(iMost));
}

} // namespace

QString cStrRuleText(bool fOptions, int iEntries, int iMinimum, int iMaximum)
{
    if (fOptions)
        return QStringLiteral("Selektieren Sie die gewünschte Auswahl der Einträge.\r\n")
               + cStrOptionsRule(iEntries, iMinimum, iMaximum);
    return QStringLiteral("Markieren/demarkieren Sie die gewünschten Felder der Datensicht. Die getroffene Auswahl "
                          "muss zwischen %1 und %2 Feld(ern) beinhalten.")
        .arg(QString::number(iMinimum), QString::number(iMaximum));
}

bool fIsOkAllowed(int iChosen, int iEntries, int iMinimum, int iMaximum)
{
    // The minimum counts only when it can be reached. With 10 entries, minimum 2 and maximum 4, a
    // choice of 1 or 5 is refused; with 1 entry the minimum no longer applies.
    return !((iChosen < iMinimum && iEntries >= iMinimum) || (iMaximum > 0 && iChosen > iMaximum));
}

} // namespace FieldSelectionRules
