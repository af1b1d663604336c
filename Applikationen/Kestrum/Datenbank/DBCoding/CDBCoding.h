// The record class of actions (table CODING): reusable snippets that the page
// generator inserts at action labels. The body names its typed parameters
// between the action's two marker characters ("%%Titel%%"); the parameter
// rows follow the body whenever it is stored. One action, "(Keine)", stands
// for the absence of an action: new labels are bound to it, it is never
// deleted as unused and an imported one always gives way to the existing one.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBArchiv/CUnusedObjects.h"
#include "Platform/Dao/COleDateTime.h"

#include <QStringList>

class CDBCoding : public CDB, public CUnusedObjects {
public:
    explicit CDBCoding(CDaoDatabase* pclDatabase);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // The row first, then the action's help folder.
    void Delete() override;
    // Actions have no output of their own.
    void vUpdateAll() override {}
    QString toString() override;
    using CDB::toString;
    int fHasFiles() override { return true; }
    // The help folder (below the help folder's "Aktionen"), when there is one.
    std::unique_ptr<CFileCollection> pcFCGetFileCollection() override;
    // The import gave the help folder another name.
    void vFileRenamed(CQKArchive& clArchive, const QString& clStrOldName, const QString& clStrNewName) override;
    QString cStrGetConflictCriteria() override;
    // "(Keine)" always gives way; of two actions of one producer the newer
    // version stays. Each decision but the placeholder's is reported.
    void vDecideAbout(CDB* pclExisting) override;

    // ---- Context menu, record information, consistency check.
    std::unique_ptr<CMenu> GetContextMenu(bool fProbe) override;
    void DoContextMenuFunction(int iCommand, QObject* pclParent) override;
    void vGetRecordInfo(CVarDatumArray* pclInfo) override;
    bool CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate) override;

    // ---- The body and its parameters.
    // Appends the parameter names the body refers to (names already in the
    // array count as found); with fFull every reference whole, with its
    // qualifier, and the generator's constants.
    void GetParamNamesFromCode(QStringList* pclStrAryNames, bool fFull);
    // Stores the body; with fUpdateParameters the parameter rows follow it
    // in the same transaction, and a failure there restores the old body.
    void vSetCode(const QString& clStrBody, bool fUpdateParameters);
    QString cStrGetCode() const { return m_clStrBodyFormat; }

    // ---- Creating and deleting.
    // A new action of the group; its id, 0 after a failure (shown to the user).
    long lNew(const QString& clStrName, long lGroupId);
    // The new-action dialog, proposing the group.
    long lNew(QObject* pclParent, long lGroupId);
    long lNew(QObject* pclParent) override { return lNew(pclParent, 0); }
    using CDB::lNew;
    bool fDeleteUnused(bool fSimulate) override;

    // ---- Help folder, resource names, usage.
    // HelpDir, or a free folder name made from the action's name (not stored).
    QString cStrHelpSubdir();
    // The action help folder of a HelpDir; empty for a text that is no plain folder name.
    QString cStrHelpFolder(const QString& clStrSubdir) const;
    // The resource file name where it stands as a whole word, without case.
    static void vReplaceResourceReferences(QString& clStrText, const QString& clStrOldName, const QString& clStrNewName);
    void vReplaceResourceReferences(const QString& clStrOldName, const QString& clStrNewName);
    void vReplaceResourceReferences(long lCodingId, const QString& clStrOldName, const QString& clStrNewName);
    // Whether action labels use the action; the text then lists them by
    // presentation and document.
    bool fIsUsed(long lCodingId, QString& clStrUsage);
    QString clGetCodingGroupName();
    // The version as "31.12.2024 10:30".
    QString cStrVersion() const;

    static const QString s_clStrPlaceholderName;   // "(Keine)"
    // The placeholder's description and its body: a red button that names the unbound label.
    static const QString s_clStrPlaceholderDescription;
    static const QString s_clStrPlaceholderBody;

    long m_lID = 0;
    QString m_clStrName;
    QString m_clStrDescription;
    QString m_clStrBodyFormat;
    long m_lCodingGroupId = 0;
    bool m_fIsReadOnly = false;
    QString m_clStrParameterMarker;
    QString m_clStrProducer;
    COleDateTime m_clVersion;
    QString m_clStrHelpDir;
    QString m_clStrLegalContext;
    bool m_fDependsOnActionLabelAttributes = false;
    QString m_clStrLanguage;

private:
    // Brings the action's parameter rows in line with its body; false when
    // a finding was written to the protocol. In test mode nothing changes.
    bool UpdateCParams(CTextOutEdit* pclProtocol, QList<qint64>* pclToDelete, bool fTestOnly);
    // Writes the body and its attribute flag into the current record.
    void vStoreBody(const QString& clStrBody);
    void vExportActions(QObject* pclParent);
    void vImportActions(QObject* pclParent);
};
