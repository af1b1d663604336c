// One open record object for each table of the presentation tree, answering
// the list questions of trees, lists and dialogs: the presentations, the
// resources of a type or group, the resources linked to an object, the
// actions, templates and data views of a group, the templates and documents
// of a presentation. Answers are parallel lists: each output that is given
// (none is required unless said) is emptied and gets one entry per row, in
// the order the record set yields the rows. The application keeps one
// instance and brings it up to date after changes with vRequeryChangedTables.
// The members are made by the table factory; a table without a record class
// has none and lists nothing.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CDBGetDocumentInPresentation.h"
#include "BasicTools/MyCArray.h"

#include <QStringList>

#include <memory>

class CAllPresentationsHandling {
public:
    using CIdList = MyCArray<long, long>;

    CAllPresentationsHandling();
    CAllPresentationsHandling(const CAllPresentationsHandling&) = delete;
    CAllPresentationsHandling& operator=(const CAllPresentationsHandling&) = delete;
    virtual ~CAllPresentationsHandling();

    // Binds every member and opens them on their whole tables (the data
    // views without the built-in one over the documents); the documents
    // with their presentation and the link listing are only bound.
    void vInit(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface);

    void vGetPresentations(CIdList* pclIds, QStringList* pclNames, QStringList* pclUploadDirectories,
                           QStringList* pclDefaultDocumentUrls = nullptr, CIdList* pclPublicationIds = nullptr);
    // Of one type; with a group, only that group's.
    void vGetResourcesOfType(long lType, const long* plGroupId, CIdList* pclIds, QStringList* pclNames, QStringList* pclFirstNames);
    // The resources linked to an owner through the link table of the type
    // (5 presentations, 18 data views, 19 actions, 20 templates). The ids
    // are those of the link rows, which a caller needs to delete a link.
    void vGetLinkedResources(long lLinkTableType, long lOwnerId, CIdList* pclLinkIds, QStringList* pclNames, QStringList* pclSources,
                             CIdList* pclTypes, CIdList* pclGroupIds, QStringList* pclTypeNames, QStringList* pclGroupNames);
    void vGetPresentationResources(long lPresentationId, CIdList* pclLinkIds, QStringList* pclNames, QStringList* pclSources,
                                   CIdList* pclTypes, CIdList* pclGroupIds, QStringList* pclTypeNames, QStringList* pclGroupNames);
    void vGetTemplateResources(long lTemplateId, CIdList* pclLinkIds, QStringList* pclNames, QStringList* pclSources, CIdList* pclTypes,
                               CIdList* pclGroupIds, QStringList* pclTypeNames, QStringList* pclGroupNames);
    void vGetCodingResources(long lCodingId, CIdList* pclLinkIds, QStringList* pclNames, QStringList* pclSources, CIdList* pclTypes,
                             CIdList* pclGroupIds, QStringList* pclTypeNames, QStringList* pclGroupNames);
    void vGetSourceTableResources(long lSourceTableId, CIdList* pclLinkIds, QStringList* pclNames, QStringList* pclSources,
                                  CIdList* pclTypes, CIdList* pclGroupIds, QStringList* pclTypeNames, QStringList* pclGroupNames);
    // The presentation links of a resource: table id 5 and the link's id per
    // link. With fAppend the outputs keep what they hold.
    void vGetLinksOfResource(long lResourceId, bool fAppend, CIdList* pclTableIds, CIdList* pclLinkIds);
    void vGetResourcesOfGroup(long lGroupId, CIdList* pclIds, QStringList* pclNames, CIdList* pclTypes);
    // The i… operations answer 0 for an empty table, else non-zero.
    int iGetResourceGroups(CIdList* pclIds, QStringList* pclNames, QStringList* pclDescriptions);
    // The read-only flags as 1 or 0.
    void vGetCodingsOfGroup(long lGroupId, CIdList* pclIds, QStringList* pclNames, CIdList* pclReadOnly);
    int iGetCodingGroups(CIdList* pclIds, QStringList* pclNames, QStringList* pclDescriptions);
    // The HTML-conform flags as 1 or 0.
    void vGetTemplatesOfGroup(long lGroupId, CIdList* pclIds, QStringList* pclNames, QStringList* pclSources, QStringList* pclDescriptions,
                              CIdList* pclHtmlConform);
    int iGetTemplateGroups(CIdList* pclIds, QStringList* pclNames, QStringList* pclDescriptions);
    // The ids are required; the validity bits are 1 for a valid database plus 2 for a valid statement.
    int iGetSourceTables(CIdList& clIds, QStringList* pclNames, QStringList* pclDatabasePaths, CIdList* pclValidity = nullptr);
    // The templates the presentation's documents use, each once, in the
    // order of the first document that uses it.
    void vGetTemplatesOfPresentation(long lPresentationId, CIdList* pclIds, QStringList* pclNames, QStringList* pclSources,
                                     CIdList* pclHtmlConform);
    // The start-document flags as 1 or 0.
    void vGetDocumentsOfTemplate(long lTemplateId, long lPresentationId, CIdList* pclIds, QStringList* pclNames, QStringList* pclSources,
                                 CIdList* pclTemplateIds, CIdList* pclIsStartdocument);

    bool fIsDocumentOfPresentation(long lPresentationId, long lDocumentId);
    // The presentation of a presentation-resource link (type 5); -1 for
    // other types or an unknown link.
    long lGetPresentationOfLink(long lLinkTableType, long lLinkId);
    // A new record object of the table, bound like the members: unopened for
    // id -1; else opened on the id, or for id 0 on the list (then marked as
    // opened on a list), an empty list giving no rows. Null for a table
    // without a record class.
    std::unique_ptr<CDB> pclGetRecordById(En_DbDataType eTableId, long lId, const CIdList* pclIds);
    // Requeries the members of the tables queued as changed in the
    // application interface, each once.
    void vRequeryChangedTables();
    // The column of a link table (type 5, 18, 19 or 20) that names the
    // linked object; null for other types.
    static const char* pszLinkOwnerColumn(long lLinkTableType);
    // Appends to the target each value of the source it does not hold yet, in source order.
    static void vAddMissing(const CIdList& clSource, CIdList* pclLoArySingleEntrysOut);

    std::unique_ptr<CDB> m_clDBPresentationen;
    std::unique_ptr<CDB> m_clDBDocument;
    std::unique_ptr<CDB> m_clDBTemplate;
    std::unique_ptr<CDB> m_clDBTemplateGroup;
    std::unique_ptr<CDB> m_clDBCoding;
    std::unique_ptr<CDB> m_clDBCodingGroup;
    std::unique_ptr<CDB> m_clDBResource;
    std::unique_ptr<CDB> m_clResourceGroup;
    std::unique_ptr<CDB> m_clDBVariable;
    std::unique_ptr<CDB> m_clDBTVariable;
    // Without the built-in data view "Dokumente".
    std::unique_ptr<CDB> m_clDBSourceTable;
    std::unique_ptr<CDB> m_clDBPublication;
    std::unique_ptr<CDB> m_clDBPResource;
    // Bound, not opened: for callers that open it with their own filter.
    CDBGetDocumentInPresentation m_clDBGetDocumentInPresentation{nullptr};
    // Bound, not opened: each link listing opens it with its own query.
    std::unique_ptr<CDB> m_clDBResourceInResourcLink;

private:
    // The member of a table id the change queue names; null for the others.
    CDB* pclMemberOfTable(long lTableId) const;

    CDaoDatabase* m_pclDatabase = nullptr;
    CApplikationInterface* m_pclApplicationInterface = nullptr;
};
