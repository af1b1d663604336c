// The services the record base offers every record class and plug-in beyond
// one table: the process-wide build-on-demand service and application
// interface, invalidation of generated output with the pass that regenerates
// it, the built-in default objects of a project, the jumps from a context menu
// to the managers, external programs, and the dialogs the record classes ask
// for through the interaction. CDB inherits them, so they are called as CDB's.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"

#include <QString>

class CApplikationInterface;
class CBOD;
class CDaoDatabase;
class CDB;
class CKestrumPathHandler;
class CMenu;
class CMixedRecordList;
class QObject;

class CDBRecordServices {
public:
    // ---- Process-wide services.
    // The one build-on-demand service, made on first use.
    static CBOD* pcGetBOD();
    // The interface the build-on-demand service was bound to; null before.
    static CApplikationInterface* pcGetApplicationInterface();
    // That interface's path handler, or a built-in default one.
    static CKestrumPathHandler* pcGetKPH();
    // The module exit: the page generator's script host and objects go, then
    // the build-on-demand service (saving its status), then the program output thread.
    static void vExitModule();

    // ---- Invalidation: the process-wide list of records whose output is out of date.
    static CMixedRecordList& clGetInvalidRecords();
    // The current record (a document takes the data view "Dokumente" along).
    void vInvalidate();
    void vInvalidateAll();
    // With everything whose output depends on it (relations of RELATION_INVALIDATE).
    void vInvalidateWithDependents();
    void vInvalidateAllWithDependents();
    // The record of the own table with that id, with its dependents.
    void vInvalidateWithDependents(long lId);
    // The built-in data view over the documents, with its dependents.
    void vInvalidateSTDocument();
    // Regenerates the listed records: data views, then actions, then every
    // table in turn; what an update lists for its own table is dropped.
    void vUpdateInvalideRecords();

    // ---- Data views of action-label parameters.
    // Whether parameter values in the scope (the first non-zero of action
    // label, document, template in a presentation, presentation) use a data
    // view other than "Dokumente".
    bool CheckDataviewMapping(int iPresentationId, int iTemplateId, int iDocumentId, int iVariableId);
    void DoDataviewMapping(int iPresentationId, int iTemplateId, int iDocumentId, int iVariableId, QObject* pclParent);

    // ---- Manager jumps.
    // Appends the jumps that the loaded managers offer for the object, when
    // the set holds at most one record.
    void AddGotoFunctions(CMenu* pclMenu, En_DbDataType eTableId, long lId, const QString& clStrTextPostfix);
    void GotoManager(const QString& clStrManager, En_DbDataType eTableId, long lId, En_DbDataType eParentTableId, long lParentId);

    // ---- External programs.
    // Starts the program with the arguments, "[FILE]" and "[URL]" standing
    // for the current record's file and address. The arguments are split
    // like a command line first, so a file name always stays one argument.
    // The program runs as a child; its output goes to the output window.
    void vExecuteExternalProgram(const QString& clStrProgram, const QString& clStrArguments);

    // ---- Dialogs.
    // The text-edit sheet for the text; true and the edited text on OK.
    static bool fEditTextModal(QString& clStrText, QObject* pclParent, int iStartPage, unsigned uiPageFlags, CDaoDatabase* pclDatabase);
    // The colour picker, starting from "#rrggbb"; on OK the colour in that
    // form, and its value (0x00bbggrr) when asked.
    static bool bChooseColor(QString& clStrColor, const QString& clStrTitle, unsigned long* pulColor = nullptr);

    // ---- The built-in default objects, looked up once per project database.
    long lGetDefaultCodingId();
    // Created when missing.
    long lGetAutomaticResourceGroupId();
    // The next lGetAutomaticResourceGroupId looks the group up again (after a group was deleted).
    void vForgetAutomaticResourceGroupId();
    // Id 0 and an empty name when there is none.
    void vGetDefaultPublication(long& lId, QString& clStrName);
    // 0 when there is none.
    long lGetDocumentSourcetableId();
    // Created when missing.
    long lGetDefaultDocumentGroupId();
    // The group "Allgemein" of a group table (document, template, action or
    // resource groups), which takes what has no group of its own; created
    // with its description when missing. For documents the default group
    // above, looked up again; 0 for a table that is no group table.
    long lGetGeneralGroupId(En_DbDataType eGroupTable);
    static QString cStrGeneralGroupName();

private:
    CDB& clRecord();
};
