// The built-in default objects of a project, looked up once. The ids are kept
// per project database, so a process that opens another database (an import
// into a second project) never uses the ids of the first.
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBRecordServices.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoDatabase.h"

#include <QHash>

namespace {

// Finds the default records of a project and keeps their ids in one entry per database, which the
// lookups reach through clDefaults. Some lookups just read and answer a missing record with 0 or
// an exception; those for groups go through lFindOrCreate and add the record. The general document
// group is special: lGetGeneralGroupId searches for it anew on each call and refreshes the entry
// that lGetDefaultDocumentGroupId reads.
struct CDefaultObjects {
    // In these fields -1 means not looked up yet. A stored 0 is an answer, no such record, and is
    // not searched for again.
    long lCoding = -1;
    long lResourceGroup = -1;
    long lPublication = -1;
    QString clStrPublication;
    long lDocumentsView = -1;
    long lDocumentGroup = -1;
};

// The first access for a database creates its entry with the -1 defaults. The reference may become
// invalid when an entry for another database is added, so it must not be kept beyond work on the
// same database. Records without a database share one entry.
CDefaultObjects& clDefaults(CDB& clRecord)
{
    static QHash<QString, CDefaultObjects> s_clByDatabase;
    return s_clByDatabase[clRecord.m_pDatabase ? clRecord.m_pDatabase->GetName() : QString()];
}

// The records of the table that satisfy the condition, on the record's database and interface.
std::unique_ptr<CDB> pclSelect(CDB& clRecord, En_DbDataType eTableId, const QString& clStrCondition, int iOptions)
{
    std::unique_ptr<CDB> pclRecords = clRecord.GetInstanceFromId(eTableId);
    if (!pclRecords)
        THROW_KESTRUM(QStringLiteral("Keine Datensatzklasse für ") + CDB::GetNameFromId(eTableId));
    pclRecords->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM %1 WHERE %2").arg(pclRecords->GetDefaultSQL(), clStrCondition), iOptions);
    return pclRecords;
}

// The id of the first record with the name, or of a new one with the name and description.
long lFindOrCreate(CDB& clRecord, En_DbDataType eTableId, const QString& clStrName, const QString& clStrDescription)
{
    // Opened without dbReadOnly, because a missing record is added through the same recordset.
    std::unique_ptr<CDB> pclRecords = pclSelect(clRecord, eTableId, QStringLiteral("Name=") + cStrSqlTextLiteral(clStrName), 0);
    if (pclRecords->IsEmpty()) {
        pclRecords->AddNew();
        pclRecords->SetFieldValue(QStringLiteral("Name"), COleVariant(clStrName));
        pclRecords->SetFieldValue(QStringLiteral("Description"), COleVariant(clStrDescription));
        pclRecords->Update();
        // In DAO a record added by AddNew and Update does not become the current one. Without this
        // step GetID would not read the new record.
        pclRecords->SetBookmark(pclRecords->GetLastModifiedBookmark());
    }
    return pclRecords->GetID();
}

} // namespace

// A project must have this record: it is not created here, and its absence throws. The entry then
// stays at -1, so the next call searches again.
long CDBRecordServices::lGetDefaultCodingId()
{
    CDefaultObjects& clKnown = clDefaults(clRecord());
    if (clKnown.lCoding == -1) {
        std::unique_ptr<CDB> pclCodings = pclSelect(clRecord(), DBD_Coding, QStringLiteral("Name='(Keine)'"), dbReadOnly);
        if (pclCodings->IsEmpty())
            throw CKestrumException(QStringLiteral("Keine Defaultaktion in der Datenbank vorhanden"));
        clKnown.lCoding = pclCodings->GetID();
    }
    return clKnown.lCoding;
}

// Creates the group when the project has none; afterwards the kept id is returned without a look
// at the database, until vForgetAutomaticResourceGroupId resets it.
long CDBRecordServices::lGetAutomaticResourceGroupId()
{
    CDefaultObjects& clKnown = clDefaults(clRecord());
    if (clKnown.lResourceGroup == -1)
        clKnown.lResourceGroup = lFindOrCreate(clRecord(), DBD_ResourceGroup, QStringLiteral("Automatisch erfasste Ressourcen"),
                                               QStringLiteral("Gruppe für automatisch erfasste Ressourcen"));
    return clKnown.lResourceGroup;
}

// Makes the next lGetAutomaticResourceGroupId search again and, if need be, create the group.
// Needed once the kept id may no longer name a record; entries of other databases stay as they
// are.
void CDBRecordServices::vForgetAutomaticResourceGroupId()
{
    clDefaults(clRecord()).lResourceGroup = -1;
}

// Takes the first publication with Protocol=0. When there is none, the caller gets id 0 and an
// empty name, and that answer is kept too.
void CDBRecordServices::vGetDefaultPublication(long& lId, QString& clStrName)
{
    CDefaultObjects& clKnown = clDefaults(clRecord());
    if (clKnown.lPublication == -1) {
        std::unique_ptr<CDB> pclPublications = pclSelect(clRecord(), DBD_Publication, QStringLiteral("Protocol=0"), 0);
        const bool fFound = !pclPublications->IsEmpty();
        // The name is stored before the id, because the id decides whether the entry counts as
        // known. If reading the name throws, the id is still -1 and the next call repeats the
        // lookup.
        clKnown.clStrPublication = fFound ? pclPublications->GetFieldValue(QStringLiteral("Name")).cStrGetText() : QString();
        clKnown.lPublication = fFound ? pclPublications->GetID() : 0;
    }
    lId = clKnown.lPublication;
    clStrName = clKnown.clStrPublication;
}

// Gives 0 when the project has no such view; CheckDataviewMapping then excludes no view from its
// count.
long CDBRecordServices::lGetDocumentSourcetableId()
{
    CDefaultObjects& clKnown = clDefaults(clRecord());
    if (clKnown.lDocumentsView == -1) {
        std::unique_ptr<CDB> pclViews = pclSelect(clRecord(), DBD_SourceTable, QStringLiteral("Name=\"Dokumente\""), dbReadOnly);
        clKnown.lDocumentsView = pclViews->IsEmpty() ? 0 : pclViews->GetID();
    }
    return clKnown.lDocumentsView;
}

long CDBRecordServices::lGetDefaultDocumentGroupId()
{
    CDefaultObjects& clKnown = clDefaults(clRecord());
    // The returned id is not needed: the call writes it into the entry that clKnown refers to.
    if (clKnown.lDocumentGroup == -1)
        lGetGeneralGroupId(DBD_DocumentGroup);
    return clKnown.lDocumentGroup;
}

QString CDBRecordServices::cStrGeneralGroupName()
{
    return QStringLiteral("Allgemein");
}

// Finds or creates the general group of one of four group tables; other tables give 0. Just the
// document group's id is kept, the others cost a query per call.
long CDBRecordServices::lGetGeneralGroupId(En_DbDataType eGroupTable)
{
    // The descriptions the dialogs give the group they make when there is none.
    switch (eGroupTable) {
    case DBD_DocumentGroup:
        // Looked up afresh: it is asked for where groups have gone missing.
        return clDefaults(clRecord()).lDocumentGroup =
                   lFindOrCreate(clRecord(), eGroupTable, cStrGeneralGroupName(), QStringLiteral("Allgemeine Dokumentengruppe"));
    case DBD_TemplateGroup:
        return lFindOrCreate(clRecord(), eGroupTable, cStrGeneralGroupName(), QStringLiteral("Allgemeine Vorlagengruppe"));
    case DBD_CodingGroup:
        return lFindOrCreate(clRecord(), eGroupTable, cStrGeneralGroupName(), QStringLiteral("Allgemeine Aktionsgruppe"));
    case DBD_ResourceGroup:
        return lFindOrCreate(clRecord(), eGroupTable, cStrGeneralGroupName(), QStringLiteral("Allgemeine Ressourcengruppe"));
    default:
        return 0;
    }
}
