// The record class of presentations (table PRESENTATION): one web site, a
// named set of documents with its output folder, its publication target and
// the resources published with it. It gives the navigation tree its context
// menu, renames a presentation with its folder, deletes it with its documents
// and resource links, checks the table and takes part in the object import.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CPresentationListing.h"

#include <QStringList>

#include <functional>

class CDBPresentation : public CDB, public CPresentationListing {
public:
    explicit CDBPresentation(CDaoDatabase* pclDatabase);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // The row first, then the output folder with everything in it.
    void Delete() override;
    // Before a listed deletion: the resource links and the documents of
    // the listed presentations go too.
    void vProDelete(MyCArray<long, long>* pclIds) override;
    // The presentation wizard; the new presentation's id, 0 when it made none.
    long lNew(QObject* pclParent) override;
    using CDB::lNew;
    std::unique_ptr<CMenu> GetContextMenu(bool fProbe) override;
    void DoContextMenuFunction(int iCommand, QObject* pclParent) override;
    void vGetRecordInfo(CVarDatumArray* pclInfo) override;
    // The output folder.
    QString cStrSourcePath() override;
    // "http://host:port/Destination" of the local preview server.
    QString cStrSourceUrl() override;
    QString toString() override;
    using CDB::toString;
    bool CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate) override;
    // Imported presentations get the default publication target.
    void vModifyImportedRecords(CQKArchive& clArchive) override;
    QString cStrGetConflictCriteria() override;
    // A taken Destination is counted up (name1, name2, …) until it is free.
    void vDecideAbout(CDB* pclExisting) override;

    // Appends a presentation, stands on it and answers its id.
    long lAddPresentation(const QString& clStrName, const QString& clStrDestination);
    // Renames the presentation with that id; an unknown id is reported.
    void vChange(long lId, QObject* pclParent);
    // Renames the current presentation through the rename dialog, moving
    // its output folder along.
    void vChange(QObject* pclParent);

    // The output folder: Destination itself when it is absolute ("C:…",
    // "\…"), else the document folder joined with Destination; created
    // when missing. A Destination that would lead out of the document
    // folder raises a CKestrumException.
    QString clGetUploadDirectory() override;
    // Opens the document object (read-only) on this presentation's start document.
    void vGetStartDocument(CDB* pclDocument);
    // The start document's address and name; empty without one.
    QString clStrGetStartDocumentUrl();
    QString clStrGetStartDocumentName();
    // The start document's address, or the presentation's own without one.
    QString cStrDefaultDocumentUrl() override;
    // True when the presentation has no document.
    bool bIsEmptyPresentation();

    long m_lID = 0;
    long m_lPublicationId = 0;
    QString m_clStrName;
    QString m_clStrDescription;
    QString m_clStrDestination;
    bool m_fFastMode = false;
    long m_lRecordCountLimit = 0;
    long m_lLimitationType = 0;

private:
    // The Destination a rename gives: the name as a web file name, unique
    // among the other presentations and free in the document folder.
    QString cStrNewDestination(const QString& clStrName);
    // Moves (or creates) the output folder after a rename; failures are reported.
    void vMoveOutputFolder(const QString& clStrOldDestination);
    // The output folders of the presentations but the one of the id that lie inside the folder.
    QStringList aclStrOtherFoldersInside(const QString& clStrFolder, long lOwnId);
    // Calls the function on each entry of the folder that is this
    // presentation's own: every entry but the other presentations' folders
    // and the folders on the way to them, whose own entries are walked in
    // turn (relative path, full path). True when none leads to another's.
    static bool fForOwnEntries(const QString& clStrFolder, const QStringList& aclStrOthers,
                               const std::function<void(const QString&, const QString&)>& fnEntry,
                               const QString& clStrRelative = QString());
    void vChooseAndExport(QObject* pclParent);
    void vChooseAndImportDocuments(QObject* pclParent);
    void vRefreshAllDocuments();
};
