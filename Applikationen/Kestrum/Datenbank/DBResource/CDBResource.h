// The record class of resources (table RESOURCE): one file in the resource
// folder that pages use (an image, an applet, a library, a sound or movie, a
// text). The row keeps only the file's name (Source). The class answers what
// uses a resource, moves references between resources, deletes resources
// only when nothing needs them, reads image sizes, takes part in the object
// import, and gives the navigation its menu, the properties pane its
// information and the check its repairs (CDBResourceCommands.cpp).
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CResourceListing.h"

// The resource types; valid ones lie strictly between RST_First and RST_Last.
enum OP_RESOURCETYPE : long {
    RST_First = 0,
    RST_Image = 1,
    RST_Applet = 2,
    RST_Other = 3,
    RST_Media = 4,
    RST_Library = 5,
    RST_Text = 6,
    RST_Last = 7
};

class CDBResource : public CDB, public CResourceListing {
public:
    using CIdList = MyCArray<long, long>;

    explicit CDBResource(CDaoDatabase* pclDatabase);
    ~CDBResource() override;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // The row first, then its file.
    void Delete() override;
    // An id stands once for each link to it that the caller removes: a
    // resource goes only when every link to it goes and no action-label
    // parameter value names it.
    void vDelete(CIdList* pclIds) override;
    using CDB::vDelete;
    long lNew(QObject* pclParent) override;
    std::unique_ptr<CMenu> GetContextMenu(bool fProbe) override;
    void DoContextMenuFunction(int iCommand, QObject* pclParent) override;
    void vGetRecordInfo(CVarDatumArray* pclInfo) override;
    // The resource folder joined with Source.
    QString cStrSourcePath() override;
    // The resource server's address of Source, percent-encoded.
    QString cStrSourceUrl() override;
    QString toString() override;
    using CDB::toString;
    bool CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate) override;
    void vFileRenamed(CQKArchive& clArchive, const QString& clStrOldName, const QString& clStrNewName) override;
    int fHasFiles() override { return 1; }
    std::unique_ptr<CFileCollection> pcFCGetFileCollection() override;
    int fFileNameConflict() override { return 0; }
    QString cStrGetConflictCriteria() override;
    void vDecideAbout(CDB* pclExisting) override;

    // ---- Creating and editing.
    // A new resource through the edit dialog; its id, 0 when cancelled.
    long lNew(QObject* pclParent, long lGroupId, OP_RESOURCETYPE eType);
    void vChange(long lId);
    // Appends a row with only Name and Source, stands on it and answers its id.
    long lAddResource(const QString& clStrName, const QString& clStrSource);

    // ---- Choosing.
    // The resources chosen in the selection dialog (this set then holds
    // exactly them); empty when none was chosen.
    CIdList lSelect(bool fMultiple, QObject* pclParent, CIdList* pclLeaveOut, OP_RESOURCETYPE eType);
    // One resource; its id or 0.
    long lSelect(QObject* pclParent, CIdList* pclLeaveOut, OP_RESOURCETYPE eType);

    // ---- Files and names.
    // The text after the last separator ("\" or "/"); the whole text without one.
    static QString clStrGetFileNameFromPath(const QString& clStrPath);
    // The display name of a type; "Ungültiger Typ" outside 0 to 6.
    static QString cStrTypeName(long lType);
    // Width, height and kind (0 none, 1 GIF, 2 JPEG, 3 PNG, 4 SWF) of the
    // file's header; always true, the caller looks at the numbers.
    bool fGetImageInfo(const QString& clStrPath, int& iWidth, int& iHeight, int& iKind);
    bool fGetImageInfo(int& iWidth, int& iHeight, int& iKind);
    bool fGetImageInfo(long lId, int& iWidth, int& iHeight, int& iKind);
    QString clGetFirstResourceName() override;
    QString clGetResourceTypeName() override;
    QString clGetResourceGroupName() override;

    // ---- Use and references.
    // Whether anything uses the resource; with a text, also what (all sections).
    bool fIsUsed(long lId, QString* pclStrUsage);
    // Whether any row of the set is used; the set is left after its last row.
    bool fIsUsed();
    // The link rows (PRESOURCE, TRESOURCE, CRESOURCE, SRESOURCE) naming the resource.
    int iGetResourceReferenceCount(long lId);
    // Moves every reference from one resource to the other, in one transaction.
    void ReplaceResourceRefs(long lOldId, long lNewId);

    // ---- Deleting (the flag asks for reports to the user).
    bool fDeleteCurrentRecord(bool fReport);
    bool fDelete(bool fReport);
    bool fDelete(long lId, bool fReport);
    // Whether the set holds resources nothing uses; unless fSimulate they
    // are deleted after the user confirmed (true then when deleted).
    bool fDeleteUnused(bool fSimulate);
    void vCloseAllDaoResources();

    long m_lID = 0;
    QString m_clStrName;
    QString m_clStrDescription;
    long m_lType = 0;
    QString m_clStrSource;
    long m_lResourceGroupId = 0;
    long m_lSystemVersion = 0;

    // The resources of the last batch capture a command of this object started.
    CIdList m_clAryCapturedIds;

private:
    // The working record of lNew, vChange and fDelete(long, bool), on this
    // object's database and interface, opened with the SQL.
    CDBResource* pclOpenWorkRecord(const QString& clStrSql);
    // Appends what the query names to the use text; whether it named anything.
    bool fAddUsage(const QString& clStrSql, const char* pszSection, QString* pclStrUsage);
    // The lines of the action-parameter values that name the resource.
    bool fAddParameterUsage(long lId, QString* pclStrUsage);
    void vChooseAndExport(QObject* pclParent);
    void vChooseAndImport(QObject* pclParent);
    bool fCheckFile(CTextOutEdit* pclProtocol, bool fSimulate);

    std::unique_ptr<CDBResource> m_pclWorkRecord;
};
