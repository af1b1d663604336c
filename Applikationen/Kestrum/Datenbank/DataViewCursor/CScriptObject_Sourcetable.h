// The data-view cursor an action script obtains with COMMON.GetDataview:
// read access to one data view (its field bindings, its records, field
// values as HTML or as script expressions), the loader tags of its
// client-side database, and the walk over the records that match filter
// expressions and over a chosen set of fields. Fields are named by index
// (GetFieldValue(n)) or by bit (Get(bit): bit i is the binding at position i).
// The cursor lives in COMMON's dependent chain until the next page; its data
// is opened on first need, quietly (a data view that cannot be opened gives
// the replacement table).
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject.h"
#include "Applikationen/Kestrum/Datenbank/DataViewCursor/CDataViewFilter.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class CDataView;
class CDBSourceTable;

namespace ScriptObjects {

class CScriptObject_Action;
class CScriptObject_Common;

class CScriptObject_Sourcetable : public CScriptObject {
public:
    // The kinds of client-side database the argument of GetDataview asks for.
    enum EClientDBKind { ClientDB_None = 0, ClientDB_Js = 1, ClientDB_Java = 2 };

    CScriptObject_Sourcetable();
    ~CScriptObject_Sourcetable() override;

    // The argument of GetDataview: the data view's id, optionally followed by " Js" or " Java".
    void vInitDataView(const QString& clStrSpec, CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                       CDBPresentation* pclPresentation, CDBDocument* pclDocument);

    int iGetMemberId(const QString& clStrName) override;
    void vInvoke(int iMemberId, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult) override;
    QString cStrTypeName() const override { return QStringLiteral("Dataview"); }

    // ---- Records (each opens the data first when needed).
    long GetRecordCount();
    long GetFieldCount();
    bool IsEOF();
    bool IsBOF();
    void MoveFirst();
    void MoveNext();
    void MoveLast();
    void MovePrev();
    void Move(long lRows);
    QString GetFieldValue(long lField);
    QString GetFieldValueAsHtml(long lField);
    // The index of the field with exactly that name; -1 when there is none
    // (0 would be the first field's index).
    long GetFieldNr(const QString& clStrName);
    // The current record's position (from 0).
    long GetIndex();

    // ---- Bindings (a missing one gives the empty text or 0).
    QString GetFieldName(long lBinding) const;
    long GetFieldType(long lBinding) const;
    long GetFieldID(long lBinding) const;
    QString AsHtml(long lBinding, const QString& clStrValue);
    QString AsJavascript(long lBinding, const QString& clStrExpression);
    QString GetDatafieldJSLib(long lBinding) const;
    QString GetDatafieldJSArray(long lBinding) const;
    // The 1-based position of the k-th set bit of the mask; 0 when there is none.
    static long MaskToIndex(long lMask, long lK);
    static long IndexCount(long lMask);

    // The loader of the client-side database: into the ACTION object's HEAD
    // buffer, and the tags the script writes where it wants them.
    QString CreateClientDB(const QString& clStrVariable, long lFieldMask, const QString& clStrAppletParameters);

    // ---- Queries, filters, sorting and the field walk.
    long GetMask() const;
    void Select(long lMask);
    void SetFields(long lMask);
    bool NextField();
    void Filter(long lFieldBit, const QString& clStrExpression);
    void Query(long lStart);
    bool Next();
    QString Get(long lFieldBit);
    QString GetTyped(long lFieldBit);
    QString GetName(long lFieldBit);
    long GetType(long lFieldBit);
    QString GetHTML(long lFieldBit) const;
    void SortAsc(long lFieldBit);
    void SortDesc(long lFieldBit);

    // The accumulated criterion in Jet's syntax (what the filters select).
    const QString& cStrFilter() const { return m_clStrFilter; }
    EClientDBKind eClientDBKind() const { return m_eClientDBKind; }

    // The page's COMMON object (AsHtml, AsJavascript) and ACTION object
    // (CreateClientDB); not owned.
    CScriptObject_Common* m_pclCommon = nullptr;
    CScriptObject_Action* m_pclAction = nullptr;

private:
    struct SBinding {
        long lID = 0;
        QString clStrName;
        QString clStrFieldName;
        long lType = 0;
        long lFieldType = 0;
        long lPosition = 0;
    };
    struct SResource {
        QString clStrName;
        QString clStrSource;
        QString clStrDescription;
    };
    struct SPresentationRow {
        long lID = 0;
        QString clStrName;
        QString clStrDestination;
    };
    struct SDocumentRow {
        QString clStrName;
        QString clStrSource;
        QString clStrTitle;
    };

    CDataView& clData();
    const SBinding* pclBinding(long lBinding) const;
    // The index the bit argument names (GetMask() for 0); none without a bit.
    std::optional<int> iFieldOfBit(long lFieldBit) const;
    const SBinding* pclBindingOfBit(long lFieldBit) const;
    void vAddOrder(long lFieldBit, const char* pszDirection);
    // Whether the current record matches every filter.
    bool fMatchesFilters();
    // The first matching record from the current one on; unmoved when there is none.
    bool fFindMatching(bool fFromFirst);
    const std::vector<SResource>& aclLinkedResources();
    // The project's presentations and a presentation's documents, read once
    // per cursor: a page's links are resolved against the same rows.
    const std::vector<SPresentationRow>& aclPresentations();
    const std::vector<SDocumentRow>& aclDocumentsOf(long lPresentationId);
    QString cStrImageTag(const QString& clStrValue);
    QString cStrLinkTag(const QString& clStrValue);

    std::unique_ptr<CDBSourceTable> m_pclSourceTable;
    std::vector<SBinding> m_aclBindings;
    std::optional<std::vector<SResource>> m_aclResources;
    std::optional<std::vector<SPresentationRow>> m_aclPresentations;
    std::map<long, std::vector<SDocumentRow>> m_clDocumentsOfPresentation;
    std::unique_ptr<CDataView> m_pclDataView;
    EClientDBKind m_eClientDBKind = ClientDB_None;
    long m_lDataViewId = 0;

    QString m_clStrFilter;
    std::vector<CDataViewFilter> m_aclFilters;
    long m_lFieldBit = 0;
    long m_lFieldMask = 0;
    bool m_fQueryPending = false;
    long m_lQueryStart = 0;
};

} // namespace ScriptObjects
