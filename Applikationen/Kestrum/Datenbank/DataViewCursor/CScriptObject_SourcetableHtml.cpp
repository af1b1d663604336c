// The data-view cursor's HTML: field values by their binding's kind (images
// through the data view's linked resources, links through the project's
// documents) and the loader tags of the client-side database. Values and
// names from the data and the project are encoded where they stand in
// attributes or text, so that a value holding a quote or a tag cannot change
// the page's markup.
#include "Applikationen/Kestrum/Datenbank/DataViewCursor/CScriptObject_Sourcetable.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Action.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Common.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPresentation.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Applikationen/Kestrum/Datenbank/DataFiles/CJsDataLibrary.h"
#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/DaoTextCompare.h"

#include <algorithm>

namespace ScriptObjects {

namespace {

// The parameter is taken by value because vEncodeToHTML changes its argument in place. The
// caller's string stays unencoded and can still be used for comparing names.
QString cStrSourcetableEncoded(QString clStrText)
{
    CDBDocument::vEncodeToHTML(clStrText);
    return clStrText;
}

// A NULL or empty column reads as an empty string, so cStrGetText is not called on a variant
// without text, and callers need no NULL check of their own.
QString cStrSourcetableText(CDaoRecordset& clSet, const char* pszColumn)
{
    const COleVariant clValue = clSet.GetFieldValue(QLatin1String(pszColumn));
    return clValue.IsNull() || clValue.IsEmpty() ? QString() : clValue.cStrGetText();
}

// Names compare as the database compares them: without regard to case.
bool fSourcetableSameName(const QString& clStrA, const QString& clStrB)
{
    return DaoTextCompare::iCompare(clStrA, clStrB) == 0;
}

const QString s_clStrSourcetableLanguage = QStringLiteral("language=\"JavaScript1.1\"");

} // namespace

// lField is the index of a field, not its bit; GetTyped turns a bit into this index. A field
// without a binding has no kind to choose by, so its value goes out as GetFieldValue gives it.
QString CScriptObject_Sourcetable::GetFieldValueAsHtml(long lField)
{
    const QString clStrValue = GetFieldValue(lField);
    const SBinding* pclFound = pclBinding(lField);
    if (!pclFound)
        return clStrValue;
    switch (pclFound->lType) {
    case FVT_Amount:
        // The formatting of amounts belongs to the common script object. Without one the amount is
        // written unformatted instead of failing.
        return m_pclCommon ? m_pclCommon->AsHtml(FVT_Amount, clStrValue) : clStrValue;
    case FVT_Image:
        return cStrImageTag(clStrValue);
    case FVT_Link:
        return cStrLinkTag(clStrValue);
    case FVT_HtmlText:
        return cStrSourcetableEncoded(clStrValue);
    default:
        return clStrValue;
    }
}

// The resources are read from the database at the first call and answered from m_aclResources
// after that, so a page with many image fields runs the query once per cursor. Resources linked
// later are not seen by a cursor that has already read its list.
const std::vector<CScriptObject_Sourcetable::SResource>& CScriptObject_Sourcetable::aclLinkedResources()
{
    if (!m_aclResources) {
        std::vector<SResource> aclResources;
        CDaoRecordset clResources(m_pclDatabase);
        clResources.Open(dbOpenSnapshot,
                         QStringLiteral("SELECT * FROM [RESOURCE] WHERE Id=ANY (SELECT ResourceId FROM [SRESOURCE] WHERE SourceTableId=%1)")
                             .arg(m_pclSourceTable->m_lID),
                         dbReadOnly);
        // SResource is filled by position: name, source, description. Changing the order of its
        // members means changing it here as well.
        for (; !clResources.IsEOF(); clResources.MoveNext())
            aclResources.push_back({cStrSourcetableText(clResources, "Name"), cStrSourcetableText(clResources, "Source"),
                                    cStrSourcetableText(clResources, "Description")});
        // The member is set only after the whole walk has succeeded. If a read throws halfway, it
        // stays unset and the next call queries again instead of working with a partial list.
        m_aclResources = std::move(aclResources);
    }
    return *m_aclResources;
}

// The first linked resource of that name, else the first of that source.
QString CScriptObject_Sourcetable::cStrImageTag(const QString& clStrValue)
{
    const std::vector<SResource>& aclResources = aclLinkedResources();
    auto it = std::find_if(aclResources.begin(), aclResources.end(),
                           [&](const SResource& clResource) { return fSourcetableSameName(clResource.clStrName, clStrValue); });
    // The search by source is a second pass, not a second condition of the first, so that a
    // matching name anywhere wins over a matching source further up. With the value "a.gif", a
    // first resource whose source is "a.gif" loses to a second one named "a.gif".
    if (it == aclResources.end())
        it = std::find_if(aclResources.begin(), aclResources.end(),
                          [&](const SResource& clResource) { return fSourcetableSameName(clResource.clStrSource, clStrValue); });
    // When no resource matches, the value itself serves as both address and alternative text.
    const QString clStrSource = it != aclResources.end() ? it->clStrSource : clStrValue;
    const QString clStrAlt = it != aclResources.end() ? it->clStrDescription : clStrValue;
    // Both texts go into one arg call, which fills the places in a single pass. With two chained
    // calls, a "%2" inside the source would be replaced by the description.
    return QStringLiteral("<IMG SRC=\"%1\" ALT=\"%2\">").arg(cStrSourcetableEncoded(clStrSource), cStrSourcetableEncoded(clStrAlt));
}

// Read once and kept, like the linked resources. The order by ID settles duplicates: cStrLinkTag
// takes the first match, so of two presentations with the same name the one with the lower ID is
// linked.
const std::vector<CScriptObject_Sourcetable::SPresentationRow>& CScriptObject_Sourcetable::aclPresentations()
{
    if (!m_aclPresentations) {
        std::vector<SPresentationRow> aclRows;
        CDaoRecordset clPresentations(m_pclDatabase);
        clPresentations.Open(dbOpenSnapshot, QStringLiteral("SELECT ID, Name, Destination FROM [PRESENTATION] ORDER BY ID"), dbReadOnly);
        for (; !clPresentations.IsEOF(); clPresentations.MoveNext())
            aclRows.push_back({long(clPresentations.GetFieldValue(QStringLiteral("ID")).dGetDouble()),
                               cStrSourcetableText(clPresentations, "Name"), cStrSourcetableText(clPresentations, "Destination")});
        m_aclPresentations = std::move(aclRows);
    }
    return *m_aclPresentations;
}

// The documents are kept per presentation and read when a link first needs them. A presentation
// without documents gets an empty entry too, so it is not queried again.
const std::vector<CScriptObject_Sourcetable::SDocumentRow>& CScriptObject_Sourcetable::aclDocumentsOf(long lPresentationId)
{
    const auto it = m_clDocumentsOfPresentation.find(lPresentationId);
    if (it != m_clDocumentsOfPresentation.end())
        return it->second;
    std::vector<SDocumentRow> aclRows;
    CDaoRecordset clDocuments(m_pclDatabase);
    clDocuments.Open(dbOpenSnapshot,
                     QStringLiteral("SELECT Name, Source, Title FROM [DOCUMENT] WHERE PresentationId=%1 ORDER BY ID").arg(lPresentationId),
                     dbReadOnly);
    for (; !clDocuments.IsEOF(); clDocuments.MoveNext())
        aclRows.push_back({cStrSourcetableText(clDocuments, "Name"), cStrSourcetableText(clDocuments, "Source"),
                           cStrSourcetableText(clDocuments, "Title")});
    return m_clDocumentsOfPresentation.emplace(lPresentationId, std::move(aclRows)).first->second;
}

// "presentation.document" links to that document of that presentation;
// anything else is a link on the value itself.
QString CScriptObject_Sourcetable::cStrLinkTag(const QString& clStrValue)
{
    // The fallback for each step below that finds nothing: no dot, no such presentation, no such
    // document. The encoded value is used twice, as address and as visible text.
    const QString clStrPlain = QStringLiteral("<A HREF=\"%1\"> %1 </A>").arg(cStrSourcetableEncoded(clStrValue));
    // The first dot divides the value, so "a.b.c" means document "b.c" of presentation "a". A
    // plain file name such as "index.html" is looked up as document "html" of presentation "index"
    // and, when that is not found, becomes a link on itself.
    const qsizetype iDot = clStrValue.indexOf(u'.');
    if (iDot < 0)
        return clStrPlain;
    const QString clStrPresentation = clStrValue.left(iDot);
    const QString clStrDocument = clStrValue.mid(iDot + 1);

    const std::vector<SPresentationRow>& aclAll = aclPresentations();
    const auto itPresentation = std::find_if(aclAll.begin(), aclAll.end(), [&](const SPresentationRow& clRow) {
        return fSourcetableSameName(clRow.clStrName, clStrPresentation);
    });
    if (itPresentation == aclAll.end())
        return clStrPlain;
    const SPresentationRow clPresentation = *itPresentation;
    const std::vector<SDocumentRow>& aclDocuments = aclDocumentsOf(clPresentation.lID);
    const auto itDocument = std::find_if(aclDocuments.begin(), aclDocuments.end(),
                                         [&](const SDocumentRow& clRow) { return fSourcetableSameName(clRow.clStrName, clStrDocument); });
    if (itDocument == aclDocuments.end())
        return clStrPlain;
    // The attribute carries its own leading space, so that a document without a title leaves no
    // gap and no empty TITLE in the tag.
    const QString clStrTitleAttribute =
        itDocument->clStrTitle.isEmpty() ? QString() : QStringLiteral(" TITLE=\"%1\"").arg(cStrSourcetableEncoded(itDocument->clStrTitle));
    const QString clStrSource = cStrSourcetableEncoded(itDocument->clStrSource);
    const QString clStrName = cStrSourcetableEncoded(itDocument->clStrName);
    // Within the cursor's own presentation the document's source is enough as a relative address.
    // Without a current presentation the longer form below is used.
    if (m_pclPresentation && m_pclPresentation->m_lID == clPresentation.lID)
        return QStringLiteral("<A HREF=\"%1\"%2> %3 </A>").arg(clStrSource, clStrTitleAttribute, clStrName);
    // Another presentation is reached by going up one folder and down into its destination:
    // destination "shop" and source "cart.htm" give "../shop/cart.htm".
    return QStringLiteral("<A HREF=\"../%1/%2\"%3> %4 </A>")
        .arg(cStrSourcetableEncoded(clPresentation.clStrDestination), clStrSource, clStrTitleAttribute, clStrName);
}

// The result comes in two parts: the declarations and script files are appended to the action's
// HEAD output, and the markup that creates or connects the database is returned to the caller. The
// variable declared in the head is the one the returned script assigns, so both must use the same
// name.
QString CScriptObject_Sourcetable::CreateClientDB(const QString& clStrVariable, long lFieldMask, const QString& clStrAppletParameters)
{
    // This test stands before the one for the action, so that a cursor without a client database
    // gives an empty string even outside an action.
    if (m_eClientDBKind == ClientDB_None)
        return QString();
    if (!m_pclAction)
        throw CKestrumException(QStringLiteral("CreateClientDB ist nur in einer Aktion einer Seite möglich."));
    CDefaultSettingsAccess* pclSettings = m_pclApplicationInterface ? m_pclApplicationInterface->m_pclSettings : nullptr;
    // "DEM" applies only when no settings object can be reached; a stored setting is used as it is
    // read.
    const QString clStrCurrency = pclSettings ? pclSettings->cStrGetString(DBSetting::BaseCurrency) : QStringLiteral("DEM");
    const long lId = m_pclSourceTable->m_lID;
    // A reference, so that what follows is appended to the action's output itself, behind whatever
    // the head already holds.
    QString& clStrHead = m_pclAction->m_clStrOutput[CScriptObject_Action::WriteMode_HEAD];
    // Both currency variables start with the base currency, as "%3" is used twice.
    clStrHead += QStringLiteral("<script %1> var %2; var qkBaseCurrency=\"%3\"; var qkCurrCurrency=\"%3\"; </script>\r\n")
                     .arg(s_clStrSourcetableLanguage, clStrVariable, clStrCurrency);
    if (m_eClientDBKind == ClientDB_Js) {
        // The libraries are Windows-1252 whatever the page's own encoding: the
        // tag says so, or a UTF-8 page would read their umlauts and separators
        // as UTF-8.
        for (int i = 0; i < 32; ++i) {
            // Bit i stands for field i, so a mask of 5 loads the libraries of fields 0 and 2. The
            // shift is done on the unsigned value, which keeps bit 31 an ordinary bit.
            if ((uint32_t(lFieldMask) >> i) & 1u)
                clStrHead += QStringLiteral("<script %1 src=\"%2\" charset=\"%3\"></script>\r\n")
                                 .arg(s_clStrSourcetableLanguage, CDBSourceTable::GetJsLibFileName(lId, i),
                                      QLatin1String(CJsDataLibrary::s_pszCharset));
        }
        clStrHead += QStringLiteral("<script %1 src=\"qkClientDB.js\"></script>\r\n").arg(s_clStrSourcetableLanguage);
        // The constructor used here comes from qkClientDB.js, which is why that script is already
        // named in the head.
        return QStringLiteral("<script %1>\r\n %2=new qkClientDB(); %2.init(%3);\r\n</script>\r\n")
            .arg(s_clStrSourcetableLanguage, clStrVariable, QString::number(lId));
    }
    // No browser runs applets any more: the page connects to the applet only
    // when it is there, and never waits for it (a waiting loop would hold the
    // page's renderer for good).
    const QString clStrInterface =
        QStringLiteral("<script %1>\r\n if (typeof(document.applets[\"qkClientDB\"]) != \"undefined\""
                       " && typeof(document.applets[\"qkClientDB\"].getInterface) != \"undefined\") {"
                       " %2=document.applets[\"qkClientDB\"].getInterface(); %2.init(%3); }\r\n</script>\r\n")
            .arg(s_clStrSourcetableLanguage, clStrVariable, QString::number(lId));
    // With the applet already on the page, only the connecting script is returned; a second applet
    // of the same name is not written.
    if (m_pclDocument && m_pclDocument->m_fClientDbOnPage)
        return clStrInterface;
    // Noted on the action only when this call writes the applet tag itself.
    m_pclAction->m_fClientDBApplet = true;
    // The applet tag stands before the script, because the script looks the applet up in
    // document.applets as soon as it runs.
    return QStringLiteral("<applet archive=\"qkClientDB.jar\" code=\"qkClientDB.class\" Name=\"qkClientDB\" width=0 height=0> %1 </applet>\r\n")
               .arg(clStrAppletParameters)
           + clStrInterface;
}

} // namespace ScriptObjects
