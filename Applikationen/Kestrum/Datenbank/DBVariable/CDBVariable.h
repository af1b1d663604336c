// The record class of the action labels placed in documents (table
// VARIABLE): per document and declared label, the action bound there,
// whether the page gets an anchor at the label, and the generator's cached
// output. Bindings are copied between labels over the clipboard.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

#include <QStringList>

class CClipboard;
class CDBTVariable;

class CDBVariable : public CDB {
public:
    explicit CDBVariable(CDaoDatabase* pclDatabase);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // Labels need nothing before deletion; their parameter values go with them.
    void vProDelete(MyCArray<long, long>* pclIds) override;
    // The generator rebuilds every label of the set's query.
    void vUpdateAll() override;
    QString toString() override;
    using CDB::toString;
    bool CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate) override;
    // "&referenzierbar", "Daten&basis ändern...", pasting and copying the
    // binding, and the jumps to the bound action.
    std::unique_ptr<CMenu> GetContextMenu(bool fProbe) override;
    void DoContextMenuFunction(int iCommand, QObject* pclParent) override;

    // Appends a label of the document and answers its id.
    long lAddVariable(long lDocumentId, const QString& clStrName);
    // The document's labels in the order of their declarations in the template
    // (each list may be null; they are emptied first).
    void vReadAllVariablenFromDocument(long lDocumentId, MyCArray<long, long>* pclIds, QStringList* pclNames,
                                       MyCArray<long, long>* pclCodingIds);
    // Appends the document's label of the declaration, bound to the
    // declaration's default action when that action exists, with a value per
    // parameter of that action; else bound to "(Keine)", without values.
    void vCreateVariableByDefaults(long lDocumentId, CDBTVariable& clDeclaration);
    // Before an action goes: the labels of the condition ("CodingId = n")
    // are bound to "(Keine)" (the placeholder id, 0 to look it up), their
    // pages marked for regeneration, and their parameter values collected
    // (as Int64Key) for the caller to remove. In test mode nothing changes
    // but the list.
    void SetToKeineCoding(const QString& clStrCondition, CTextOutEdit* pclProtocol, QList<qint64>* pclCollected, bool fSimulate,
                          long lPlaceholderId);
    // Whether the label's page is an HTML page, where an anchor can stand.
    bool fCanCreateAnchor();

    // The current label's binding onto the clipboard.
    void vCopyBindingToClipboard(CClipboard& clClipboard);
    // The clipboard names another label that still exists.
    bool bCanInsertBinding(const CClipboard& clClipboard);
    // The current label takes the action and the parameter values of the
    // label on the clipboard, all or nothing, and its page is generated anew;
    // a label that is gone changes nothing.
    void vReplaceBindingByClipboard(const CClipboard& clClipboard);
    // Switches the anchor at the current label; switched off, links of
    // document parameters to the anchor are cleared. The pages are generated anew.
    void vToggleNamedAnchor();

    long m_lID = 0;
    long m_lCodingId = 0;
    QString m_clStrName;
    long m_lDocumentId = 0;
    long m_lTVariableId = 0;
    bool m_fCreatesNamedAnchor = false;
    bool m_fValidCache = false;
    QString m_clStrCache;   // flag character, then eleven output texts each ended by 0x01

private:
    bool fLabelExists(long lId);
    // The parameter values of the label; null without their record class.
    std::unique_ptr<CDB> pclOpenParameterValues(long lVariableId);
};
