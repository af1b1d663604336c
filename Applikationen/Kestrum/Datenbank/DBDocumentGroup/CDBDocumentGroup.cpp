// The record class of document groups.
#include "Applikationen/Kestrum/Datenbank/DBDocumentGroup/CDBDocumentGroup.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/ImportReplacement.h"
#include "Exception/CKestrumException.h"

// Creates and changes document groups and settles name clashes on import. lNew works through a
// second record set, so this object's own row and fields stay as they were, while vChange with an
// id reopens this object on that row and goes on to the inherited vChange. The static object
// registers the class under its table id during static initialisation.
static const CDBRecordClassRegistration<CDBDocumentGroup> s_clCDBDocumentGroupRegistration(DBD_DocumentGroup);

CDBDocumentGroup::CDBDocumentGroup(CDaoDatabase* pclDatabase)
    : CDBNamedGroup(pclDatabase, DBD_DocumentGroup, QStringLiteral("DocumentGroup"))
{
}

long CDBDocumentGroup::lNew(const QString& clStrName, const QString& clStrDescription)
{
    CDBDocumentGroup clGroups(m_pDatabase);
    clGroups.vInit(m_pDatabase, m_pclApplicationInterface);
    try {
        clGroups.vOpen();
        clGroups.AddNew();
        clGroups.m_clStrName = clStrName;
        clGroups.m_clStrDescription = clStrDescription;
        clGroups.Update();
        // After Update a DAO record set is not yet on the row that AddNew created; the bookmark
        // moves it there, so that m_lID below is the new row's id.
        clGroups.SetBookmark(clGroups.GetLastModifiedBookmark());
        const long lId = clGroups.m_lID;
        clGroups.Close();
        vSendChangesUnlessInTransaction(m_pclApplicationInterface);
        return lId;
    } catch (const CException& e) {
        if (clGroups.IsOpen())
            clGroups.Close();
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Anlegen der Dokumentengruppe \"%1\"").arg(clStrName), e);
    }
}

void CDBDocumentGroup::vChange(long lId)
{
    if (IsOpen())
        Close();
    Open(dbOpenDynaset, QStringLiteral("SELECT * FROM DocumentGroup WHERE (ID = %1)").arg(lId));
    if (IsEmpty()) {
        // An unknown id is reported here and not thrown, so the caller gets a normal return; the
        // set stays open and empty.
        CKestrumException clError(QStringLiteral("Die Dokumentengruppe mit der ID %1 gibt es nicht.").arg(lId), BORVANE_POSITION);
        clError.ReportError();
        return;
    }
    vChange();
}

void CDBDocumentGroup::vDecideAbout(CDB* pclExisting)
{
    vReplaceImportedByExisting(*this, *pclExisting);
}
