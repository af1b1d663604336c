// The copy of an action with its parameters and resource links, in one
// transaction: a failure leaves no half copy behind.
#include "Applikationen/Kestrum/Datenbank/DBCoding/CActionDuplication.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCResource.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCoding.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"

#include <QHash>

namespace {

// The parameters of the source, copied to the copy; the source's id of
// each copy's parameter to its new id.
QHash<long, long> clDuplicateActionParameters(CDaoDatabase* pclDatabase, CApplikationInterface* pclInterface, long lSourceId,
                                              long lCopyId)
{
    // Maps a source parameter id to the id of its copy. An empty map tells the caller that the
    // source has no parameters, so the relinking can be skipped.
    QHash<long, long> clNewIds;
    CDBCodingParameter clSource(pclDatabase);
    clSource.vInit(pclDatabase, pclInterface);
    // The snapshot is a fixed picture of the source's rows, so the rows added to the same table
    // further down cannot turn up in this loop.
    clSource.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM %1 WHERE CodingId=%2").arg(clSource.GetDefaultSQL(), QString::number(lSourceId)),
                  dbReadOnly);
    if (clSource.IsEmpty()) {
        clSource.Close();
        return clNewIds;
    }
    CDBCodingParameter clCopies(pclDatabase);
    clCopies.vInit(pclDatabase, pclInterface);
    // The condition on ID 0 together with dbAppendOnly loads no existing rows: the set serves just
    // to add new ones.
    clCopies.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE ID = 0"), dbAppendOnly);
    for (; !clSource.IsEOF(); clSource.MoveNext()) {
        clCopies.AddNew();
        clCopies.m_lType = clSource.m_lType;
        clCopies.m_clStrName = clSource.m_clStrName;
        clCopies.m_clStrGroup = clSource.m_clStrGroup;
        clCopies.m_clStrToolTip = clSource.m_clStrToolTip;
        clCopies.m_clStrProperties = clSource.m_clStrProperties;
        clCopies.m_clStrDefaultValue = clSource.m_clStrDefaultValue;
        // The three links DependsOn, IndexedBy and RelatedTo are taken over as they are and still
        // hold ids of the source's parameters. They can be translated only when the map is
        // complete, since a link may name a parameter that is copied later in the loop.
        clCopies.m_lDependsOn = clSource.m_lDependsOn;
        clCopies.m_lIndexedBy = clSource.m_lIndexedBy;
        clCopies.m_lRelatedTo = clSource.m_lRelatedTo;
        clCopies.m_lDependsIndex = clSource.m_lDependsIndex;
        clCopies.m_lPosition = clSource.m_lPosition;
        clCopies.m_lFixedSourceTableId = clSource.m_lFixedSourceTableId;
        // This is the one field written here that differs from the source: it hangs the parameter
        // on the new action.
        clCopies.m_lCodingId = lCopyId;
        clCopies.Update();
        // After Update a DAO record set does not stand on the added row. The bookmark moves it
        // there, and without that m_lID below would not be the id the database gave to the new
        // row.
        clCopies.SetBookmark(clCopies.GetLastModifiedBookmark());
        clNewIds.insert(clSource.m_lID, clCopies.m_lID);
    }
    clCopies.Close();
    clSource.Close();
    return clNewIds;
}

// The copies still name the source's parameters in their links: each link
// goes to the copy's parameter that was made from the one it named.
void vRelinkDuplicatedActionParameters(CDaoDatabase* pclDatabase, CApplikationInterface* pclInterface, long lCopyId,
                                       const QHash<long, long>& clNewIds)
{
    CDBCodingParameter clLinked(pclDatabase);
    clLinked.vInit(pclDatabase, pclInterface);
    // Rows without a link need no change and are left out by the condition. The set is a dynaset
    // because its rows are edited in place.
    clLinked.Open(dbOpenDynaset,
                  QStringLiteral("SELECT * FROM %1 WHERE ((IndexedBy <> 0) OR (DependsOn <> 0) OR (RelatedTo <> 0)) AND CodingId=%2")
                      .arg(clLinked.GetDefaultSQL(), QString::number(lCopyId)));
    for (; !clLinked.IsEOF(); clLinked.MoveNext()) {
        clLinked.Edit();
        // Example: source parameters 11 and 12, with 12 indexed by 11, were copied to 31 and 32.
        // Copy 32 arrives here with IndexedBy 11 and leaves with 31. A link of 0 means none and
        // stays 0, and a link to an id that is not in the map, such as a parameter of another
        // action, also becomes 0.
        for (long* plLink : {&clLinked.m_lIndexedBy, &clLinked.m_lDependsOn, &clLinked.m_lRelatedTo})
            if (*plLink != 0)
                *plLink = clNewIds.value(*plLink, 0);
        clLinked.Update();
    }
    clLinked.Close();
}

} // namespace

// The order of the steps follows the ids: the action row comes first because its new id goes into
// the parameters and resource links, then the parameters, then their links among each other.
long lDuplicateAction(CDBCoding& clSource, const QString& clStrName)
{
    CDaoDatabase* pclDatabase = clSource.m_pDatabase;
    CApplikationInterface* pclInterface = clSource.pcGetApplicationInterfaceOfRecord();
    // The transaction starts before the first write and is committed after the last one, so a new
    // step that writes to the database belongs between the two.
    CDataModelTransaction clTransaction(pclDatabase, pclInterface);
    CDBCoding clCopy(pclDatabase);
    clCopy.vInit(pclDatabase, pclInterface);
    clCopy.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM CODING WHERE ID = 0"), dbAppendOnly);
    clCopy.AddNew();
    clCopy.m_clStrName = clStrName;
    clCopy.m_clStrDescription = clSource.m_clStrDescription;
    clCopy.m_lCodingGroupId = clSource.m_lCodingGroupId;
    clCopy.m_clStrParameterMarker = clSource.m_clStrParameterMarker;
    clCopy.m_clStrProducer = clSource.m_clStrProducer;
    clCopy.m_clVersion = clSource.m_clVersion;
    clCopy.m_clStrLanguage = clSource.m_clStrLanguage;
    clCopy.m_clStrLegalContext = clSource.m_clStrLegalContext;
    // The same body with the same marker depends on the label's attributes alike.
    clCopy.m_clStrBodyFormat = clSource.m_clStrBodyFormat;
    clCopy.m_fDependsOnActionLabelAttributes = clSource.m_fDependsOnActionLabelAttributes;
    // The copy can be edited even when the source is read-only, and it does not take over the
    // source's help directory.
    clCopy.m_fIsReadOnly = false;
    clCopy.m_clStrHelpDir.clear();
    clCopy.Update();
    clCopy.SetBookmark(clCopy.GetLastModifiedBookmark());
    // The id is kept in a local because the record set is closed before the later steps need it.
    const long lCopyId = clCopy.m_lID;
    clCopy.Close();

    const QHash<long, long> clNewIds = clDuplicateActionParameters(pclDatabase, pclInterface, clSource.m_lID, lCopyId);
    if (!clNewIds.isEmpty())
        vRelinkDuplicatedActionParameters(pclDatabase, pclInterface, lCopyId, clNewIds);

    CDBCResource clSourceLinks(pclDatabase);
    clSourceLinks.vInit(pclDatabase, pclInterface);
    clSourceLinks.Open(dbOpenSnapshot,
                       QStringLiteral("SELECT * FROM %1 WHERE CodingId=%2").arg(clSourceLinks.GetDefaultSQL(), QString::number(clSource.m_lID)),
                       dbReadOnly);
    // The resource ids are collected first and the set is closed before any link is added, so
    // reading the source's links and writing the copy's do not overlap. A resource linked twice is
    // linked twice in the copy too.
    QList<long> alResources;
    for (; !clSourceLinks.IsEOF(); clSourceLinks.MoveNext())
        alResources << clSourceLinks.m_lResourceId;
    clSourceLinks.Close();
    CDBCResource clLinks(pclDatabase);
    clLinks.vInit(pclDatabase, pclInterface);
    for (const long lResourceId : alResources)
        clLinks.lNew(lResourceId, lCopyId);
    clTransaction.vCommit();
    return lCopyId;
}
