#include "Patchaid/PostUpdateManagers.h"

#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <QList>
#include <QPair>

namespace {

long lLong(CDaoRecordset& clRows, const char* pszColumn)
{
    const COleVariant clValue = clRows.GetFieldValue(QLatin1String(pszColumn));
    return clValue.IsNull() ? 0 : long(clValue.dGetDouble());
}

void vAddManagerRows(CDaoDatabase& clDatabase)
{
    CDaoRecordset clManagers(&clDatabase);
    clManagers.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Manager"));
    if (clManagers.IsEOF())
        return;
    QList<QPair<long, long>> aclNoted;   // Type, Reihenfolge
    for (bool fFound = clManagers.FindFirst(QStringLiteral("Bezeichnung = 'Vorschau/Editieren'")); fFound;
         fFound = clManagers.FindNext(QStringLiteral("Bezeichnung = 'Vorschau/Editieren'"))) {
        aclNoted.append({lLong(clManagers, "Type"), lLong(clManagers, "Reihenfolge")});
        clManagers.Edit();
        clManagers.SetFieldValue(QStringLiteral("Bezeichnung"), COleVariant(QStringLiteral("Datenblatt")));
        clManagers.Update();
    }
    if (aclNoted.isEmpty())
        aclNoted.append({6, 20});
    if (clManagers.FindFirst(QStringLiteral("FileName = 'Columnlink'")))
        return;
    long lAddedId = 0;
    for (const auto& [lType, lOrder] : aclNoted) {
        clManagers.AddNew();
        clManagers.SetFieldValue(QStringLiteral("Bezeichnung"), COleVariant(QStringLiteral("Datensatz")));
        clManagers.SetFieldValue(QStringLiteral("FileName"), COleVariant(QStringLiteral("Columnlink")));
        clManagers.SetFieldValue(QStringLiteral("Type"), COleVariant(lType));
        clManagers.SetFieldValue(QStringLiteral("Reihenfolge"), COleVariant(lOrder + 1));
        clManagers.Update();
        CDaoRecordset clLast(&clDatabase);
        clLast.Open(dbOpenSnapshot, QStringLiteral("SELECT MAX(ID) FROM Manager"));
        lAddedId = long(clLast.GetFieldValue(0).dGetDouble());
    }
    CDaoRecordset clArchiv(&clDatabase);
    clArchiv.Open(dbOpenSnapshot, QStringLiteral("SELECT ID FROM MainKnotenHandler WHERE FileName = 'Archiv'"));
    const long lArchivId = clArchiv.IsEOF() ? 0 : lLong(clArchiv, "ID");
    if (lArchivId == 0)
        return;
    CDaoRecordset clLinks(&clDatabase);
    clLinks.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM ManagerInKnotenHandler"));
    clLinks.AddNew();
    clLinks.SetFieldValue(QStringLiteral("KnotenHandlerId"), COleVariant(lArchivId));
    clLinks.SetFieldValue(QStringLiteral("ManagerId"), COleVariant(lAddedId));
    clLinks.Update();
}

} // namespace

void vAddRecordFormManager(CDaoDatabase& clDatabase)
{
    try {
        vAddManagerRows(clDatabase);
    } catch (const CException& e) {
        CKestrumException(QStringLiteral("Fehler beim Hinzufügen des Managers Datensatz"), e).ReportError(MB_OK);
    }
}
