// The COMMON script object: maps, cursors, record details, page attributes
// and the rendering of field values, amounts in the chosen currency.
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Common.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/LeadingNumber.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Map.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/JavascriptText.h"
#include "BasicTools/CVarDatum.h"
#include "BasicTools/CVarDatumArray.h"
#include "BasicTools/HtmlEntities.h"
#include "Platform/Script/CScriptError.h"
#include "Platform/Script/CScriptMemberTable.h"
#include "Platform/Script/ScriptConvert.h"
#include "Platform/System/CWorkerThreadScope.h"

#include <cmath>

namespace ScriptObjects {

namespace {

// Serves script calls by member id: iGetMemberId turns a name into an id, and vInvoke reads the
// arguments, runs the member and wraps its result as a script value. The currency state ties much
// of the rest together: vInit fetches the rate table, vReset sets the default attributes,
// SetAttribute derives the factor from the rates, and AsHtml and AsJavascript read symbol, point
// and factor back when they render an amount. Cursors and maps handed to scripts stay owned by
// this object as dependents. The detail members pass a table name, a detail name and an id to the
// document.
enum ECommonMember { CommonGetDataview, CommonAsJavascript, CommonAsHtml, CommonGetAttribute, CommonSetAttribute,
                     CommonGetResourceDetail, CommonGetResourceGroupDetail, CommonGetDocumentDetail, CommonGetDataviewDetail,
                     CommonGetMap, CommonGetResourcesDetails };

// The position of a name here is its member id, and vInvoke casts that id to ECommonMember. Both
// lists must therefore keep the same order, and a new member goes to the same place in each.
const CScriptMemberTable s_clCommonMembers{"GetDataview",        "AsJavascript",           "AsHtml",
                                           "GetAttribute",       "SetAttribute",           "GetResourceDetail",
                                           "GetResourceGroupDetail", "GetDocumentDetail",  "GetDataviewDetail",
                                           "GetMap",             "GetResourcesDetails"};

// One maker for the whole process, not one per object. While it is null, GetDataview raises an
// error.
CScriptObject_Common::FnMakeDataview s_pfnCommonMakeDataview = nullptr;

// The keys are in capitals because SetAttribute and GetAttribute put names into capitals, while
// some inserts below use these constants directly.
const QString s_clStrCommonSymbol = QStringLiteral("CURRSYMBOL");
const QString s_clStrCommonPoint = QStringLiteral("CURRPOINTSYMBOL");
const QString s_clStrCommonFactor = QStringLiteral("CURRFACTOR");

constexpr long s_lCommonKindAmount = 3;
constexpr long s_lCommonKindImage = 4;
constexpr long s_lCommonKindLink = 5;

// The decimal number a text starts with (point as separator); 0 without one.
double dCommonLeadingDecimal(const QString& clStrText)
{
    // Reads optional spaces, a sign, digits, and a point with more digits, and ignores what
    // follows: " -12.5 EUR" gives -12.5. There is no exponent, so "1e3" gives 1.
    qsizetype i = 0;
    while (i < clStrText.size() && clStrText[i].isSpace())
        ++i;
    const qsizetype iStart = i;
    if (i < clStrText.size() && (clStrText[i] == u'-' || clStrText[i] == u'+'))
        ++i;
    bool fDigits = false;
    for (; i < clStrText.size() && clStrText[i].isDigit(); ++i)
        fDigits = true;
    if (i < clStrText.size() && clStrText[i] == u'.')
        for (++i; i < clStrText.size() && clStrText[i].isDigit(); ++i)
            fDigits = true;
    // A lone sign or point has no digit and counts as 0, as does a text that starts with a letter.
    return fDigits ? clStrText.mid(iStart, i - iStart).toDouble() : 0.0;
}

// An amount as data and scripts write it: with a comma, the dots group
// thousands and the comma is the decimal point ("1.234,50 EUR"); without
// one, the last of several dots is ("1.234.50"), a single dot is the point.
double dCommonAmountOf(QString clStrText)
{
    if (clStrText.contains(u',')) {
        clStrText.remove(u'.');
        clStrText.replace(u',', u'.');
    } else if (clStrText.count(u'.') > 1) {
        // For "1.234.50" the last dot is at index 5: "1.234" loses its dot and becomes "1234",
        // ".50" is appended unchanged, and the result reads as 1234.5.
        const qsizetype iLast = clStrText.lastIndexOf(u'.');
        clStrText = clStrText.left(iLast).remove(u'.') + clStrText.mid(iLast);
    }
    return dCommonLeadingDecimal(clStrText);
}

// A text as a single-quoted JavaScript literal.
QString cStrCommonJsLiteral(const QString& clStrText)
{
    return u'\'' + cStrJavascriptEscaped(clStrText) + u'\'';
}

// Code the page evaluates: eval("...") of the code, which holds the script
// author's expression exactly, whatever quotes or backslashes it contains.
QString cStrCommonEval(const QString& clStrCode)
{
    // Literals inside the code are already escaped for single quotes. This second escaping, for
    // the double quotes outside, is the layer the browser removes before eval sees the code.
    return QStringLiteral("eval(\"") + cStrJavascriptDoubleQuoted(clStrCode) + QStringLiteral("\")");
}

} // namespace

CScriptObject_Common::FnMakeDataview CScriptObject_Common::pfnRegisterDataview(FnMakeDataview pfnMake)
{
    // Handing back the previous maker lets a caller install its own for a while and then restore
    // the old one.
    return std::exchange(s_pfnCommonMakeDataview, pfnMake);
}

int CScriptObject_Common::iGetMemberId(const QString& clStrName)
{
    return s_clCommonMembers.iFind(clStrName);
}

void CScriptObject_Common::vInvoke(int iMemberId, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult)
{
    vRequireGet(eKind);
    const auto cStrArg = [&](int i) { return ScriptConvert::cStrOf(rArgument(rArgs, i)); };
    const auto lArg = [&](int i) { return long(ScriptConvert::lOf(rArgument(rArgs, i))); };
    // Arguments are read in the script's order before the member runs.
    switch (ECommonMember(iMemberId)) {
    case CommonGetDataview:
        // A data view opens other databases and writes data files: the main thread's work.
        CWorkerThreadScope::vRefuseOnWorker();
        rResult = GetDataview(cStrArg(0))->clValue();
        return;
    case CommonAsJavascript: {
        // The first argument goes into a local because C++ leaves open in which order the
        // arguments of one call are evaluated. Reading both inside the call could convert the
        // second before the first.
        const long lKind = lArg(0);
        rResult = CScriptValue::clString(AsJavascript(lKind, cStrArg(1)));
        return;
    }
    case CommonAsHtml: {
        const long lKind = lArg(0);
        rResult = CScriptValue::clString(AsHtml(lKind, cStrArg(1)));
        return;
    }
    case CommonGetAttribute:
        rResult = CScriptValue::clString(GetAttribute(cStrArg(0)));
        return;
    case CommonSetAttribute: {
        const QString clStrName = cStrArg(0);
        SetAttribute(clStrName, cStrArg(1));
        return;
    }
    case CommonGetResourceDetail:
    case CommonGetResourceGroupDetail:
    case CommonGetDocumentDetail:
    case CommonGetDataviewDetail: {
        const QString clStrValue = cStrArg(0);
        const QString clStrDetail = cStrArg(1);
        QString clStrResult;
        if (iMemberId == CommonGetResourceDetail)
            clStrResult = GetResourceDetail(clStrValue, clStrDetail);
        else if (iMemberId == CommonGetResourceGroupDetail)
            clStrResult = GetResourceGroupDetail(clStrValue, clStrDetail);
        else if (iMemberId == CommonGetDocumentDetail)
            clStrResult = GetDocumentDetail(clStrValue, clStrDetail);
        else
            clStrResult = GetDataviewDetail(clStrValue, clStrDetail);
        rResult = CScriptValue::clString(clStrResult);
        return;
    }
    case CommonGetMap:
        rResult = GetMap()->clValue();
        return;
    case CommonGetResourcesDetails: {
        const long lGroup = lArg(0);
        const long lType = lArg(1);
        // The list counts from 0, but scripts expect the first text at index 1, so the conversion
        // puts an empty element in front.
        rResult = clArrayFromOne(GetResourcesDetails(lGroup, lType, cStrArg(2)));
        return;
    }
    }
    CScriptObject::vInvoke(iMemberId, eKind, rArgs, rResult);
}

void CScriptObject_Common::vInit(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                                 CDBPresentation* pclPresentation, CDBDocument* pclDocument)
{
    CScriptObject::vInit(pclDatabase, pclApplicationInterface, pclPresentation, pclDocument);
    // Cleared first, so that after an init without an application interface no pointers of an
    // earlier one remain. dRateOf then answers 0 for every code.
    m_pclCurrencyCodes = nullptr;
    m_pclCurrencyRates = nullptr;
    if (!pclApplicationInterface)
        return;
    CVarDatumArray clRequest;
    // Slot 0 carries the request number; slots 1 and 2 are places for the answer, read back below
    // as the code list and the rate list. The casts must match the types the application stores
    // there.
    clRequest.iAddInt(8);
    clRequest.iAddPointer(nullptr);
    clRequest.iAddPointer(nullptr);
    pclApplicationInterface->iRequest(&clRequest);
    m_pclCurrencyCodes = static_cast<QStringList*>(clRequest.GetAt(1)->pvGetPointer());
    m_pclCurrencyRates = static_cast<QList<double>*>(clRequest.GetAt(2)->pvGetPointer());
}

void CScriptObject_Common::vReset()
{
    CScriptObject::vReset();
    // The symbol must come first: setting it can recalculate the factor, and the fixed factor
    // below then has the last word. Until these attributes exist, the factor reads as an empty
    // text and amounts come out as 0.
    SetAttribute(s_clStrCommonSymbol, cStrBaseCurrency());
    SetAttribute(s_clStrCommonPoint, QStringLiteral(","));
    SetAttribute(s_clStrCommonFactor, QStringLiteral("1.0"));
}

QString CScriptObject_Common::cStrBaseCurrency() const
{
    if (m_pclApplicationInterface && m_pclApplicationInterface->m_pclSettings)
        return m_pclApplicationInterface->m_pclSettings->cStrGetString(DBSetting::BaseCurrency);
    return QStringLiteral("DEM");
}

double CScriptObject_Common::dRateOf(const QString& clStrCode) const
{
    // The value 0 means "no rate" to SetAttribute, which also keeps it from dividing by zero. The
    // two lists are matched by index, and the size check covers a rate list shorter than the code
    // list.
    if (!m_pclCurrencyCodes || !m_pclCurrencyRates)
        return 0.0;
    const qsizetype i = m_pclCurrencyCodes->indexOf(clStrCode);
    return i >= 0 && i < m_pclCurrencyRates->size() ? m_pclCurrencyRates->at(i) : 0.0;
}

CScriptDispatch* CScriptObject_Common::GetDataview(const QString& clStrSpec)
{
    if (!s_pfnCommonMakeDataview)
        throw CScriptError(438, QStringLiteral("GetDataview"));
    std::unique_ptr<CScriptObject> pclCursor = s_pfnCommonMakeDataview(*this, clStrSpec);
    // The dispatch pointer is taken before the move empties pclCursor. From then on the dependent
    // chain owns the cursor, so the pointer is good only until the chain goes in vReset.
    CScriptDispatch* pclDispatch = pclCursor->GetIDispatch();
    vAddDependent(std::move(pclCursor));
    return pclDispatch;
}

CScriptDispatch* CScriptObject_Common::GetMap()
{
    auto pclMap = std::make_unique<CScriptObject_Map>();
    // The map gets the same four pointers as COMMON, and like a cursor it belongs to the dependent
    // chain.
    pclMap->vInit(m_pclDatabase, m_pclApplicationInterface, m_pclPresentation, m_pclDocument);
    CScriptDispatch* pclDispatch = pclMap->GetIDispatch();
    vAddDependent(std::move(pclMap));
    return pclDispatch;
}

void CScriptObject_Common::SetAttribute(const QString& clStrName, const QString& clStrValue)
{
    const QString clStrKey = clStrName.toUpper();
    // The value is stored as given, even when it is the symbol and no rate exists for it.
    // Attributes other than the symbol end here, so a script can set point and factor itself.
    m_clMapAttributes.insert(clStrKey, clStrValue);
    if (clStrKey != s_clStrCommonSymbol)
        return;
    // "SYS" in any case of letters means the base currency: its code replaces the stored text, and
    // point and factor return to their defaults.
    if (clStrValue.compare(QLatin1String("SYS"), Qt::CaseInsensitive) == 0) {
        m_clMapAttributes.insert(s_clStrCommonSymbol, cStrBaseCurrency());
        m_clMapAttributes.insert(s_clStrCommonPoint, QStringLiteral(","));
        m_clMapAttributes.insert(s_clStrCommonFactor, QStringLiteral("1.0"));
        return;
    }
    const double dRate = dRateOf(clStrValue);
    const double dBaseRate = dRate != 0.0 ? dRateOf(cStrBaseCurrency()) : 0.0;
    // Needs both rates; otherwise the factor stays as it was. With a rate of 2 and a base rate of
    // 4 the factor is stored as "0.500000", so it is exact to six decimals only. It is written
    // with a point, as dCommonLeadingDecimal expects.
    if (dRate != 0.0 && dBaseRate != 0.0)
        m_clMapAttributes.insert(s_clStrCommonFactor, QString::asprintf("%f", dRate / dBaseRate));
}

QString CScriptObject_Common::GetAttribute(const QString& clStrName) const
{
    // A name that was never set gives an empty text, not an error.
    return m_clMapAttributes.value(clStrName.toUpper());
}

// An amount below zero keeps its sign before the digits. Images and links
// get the encoded value in their attributes too: a data value holding a
// quote must not end the attribute (a browser decodes "&amp;" back).
QString CScriptObject_Common::AsHtml(long lKind, const QString& clStrValue)
{
    QString clStrText = clStrValue;
    // Kind 1 is the one that passes the value through as markup; the others work on the encoded
    // text.
    if (lKind != 1)
        vEncodeHtmlEntities(clStrText);
    switch (lKind) {
    case s_lCommonKindAmount: {
        // "1.234,50" with a factor of 0.5 gives 617.25, hence 61725 hundredths and, with a comma
        // and EUR, "617,25 EUR".
        const double dAmount = dCommonAmountOf(clStrText) * dCommonLeadingDecimal(GetAttribute(s_clStrCommonFactor));
        const long long llCents = std::llround(std::fabs(dAmount) * 100.0);
        // The sign is made separately because the digits come from the absolute value. An amount
        // that rounds to zero, such as -0.004, gets none and shows as "0,00", not "-0,00".
        const QString clStrSign = dAmount < 0 && llCents != 0 ? QStringLiteral("-") : QString();
        return QStringLiteral("%1%2%3%4 %5")
            .arg(clStrSign, QString::number(llCents / 100), GetAttribute(s_clStrCommonPoint),
                 QStringLiteral("%1").arg(llCents % 100, 2, 10, QLatin1Char('0')), GetAttribute(s_clStrCommonSymbol));
    }
    case s_lCommonKindImage:
        // Both values go in through one arg call, which does not search inserted text again. With
        // two chained calls a "%2" inside the value would itself be replaced.
        return QStringLiteral("<IMG SRC=\"%1\" ALT=\"%2\">").arg(clStrText, clStrText);
    case s_lCommonKindLink:
        return QStringLiteral("<A HREF=\"%1\"> %2 </A>").arg(clStrText, clStrText);
    default:
        return clStrText;
    }
}

// The amount is rounded to hundredths as AsHtml does (so both give the same
// digits) and keeps its sign.
QString CScriptObject_Common::AsJavascript(long lKind, const QString& clStrExpression)
{
    switch (lKind) {
    case s_lCommonKindAmount: {
        // The factor, point and symbol are fixed in the text as it is generated; a later
        // SetAttribute does not change expressions already written.
        const double dFactor = dCommonLeadingDecimal(GetAttribute(s_clStrCommonFactor));
        const QString clStrValue = dFactor == 1.0 ? QStringLiteral("parseFloat(%1)").arg(clStrExpression)
                                                  : QStringLiteral("parseFloat(%1)*%2").arg(clStrExpression, QString::asprintf("%f", dFactor));
        // The browser computes the text: -1234.5 gives c=123450, w=1234 and h=50, hence "-1234,50
        // EUR", and h below 10 gets a leading zero. The remainder "%100" also looks like a place
        // marker to arg, but three arguments fill only the three lowest numbers. A fourth argument
        // would replace it.
        return cStrCommonEval(QStringLiteral("(function(v){var c=Math.round(Math.abs(v)*100),w=Math.floor(c/100),h=c%100;"
                                             "return (v<0&&c>0?'-':'')+w+%1+(h<10?'0':'')+h+%2;})(%3)")
                                  .arg(cStrCommonJsLiteral(GetAttribute(s_clStrCommonPoint)),
                                       cStrCommonJsLiteral(u' ' + GetAttribute(s_clStrCommonSymbol)), clStrValue));
    }
    case s_lCommonKindImage:
        return cStrCommonEval(QStringLiteral("'<IMG SRC='+%1+' ALT='+%2+'>'").arg(clStrExpression, clStrExpression));
    case s_lCommonKindLink:
        return cStrCommonEval(QStringLiteral("'<A HREF='+%1+'>'+%2+'</A>'").arg(clStrExpression, clStrExpression));
    default:
        return clStrExpression;
    }
}

QString CScriptObject_Common::cStrObjectValueDetail(const QString& clStrTable, const QString& clStrValue, const QString& clStrDetail)
{
    // A value starting with a number other than 0 names a record by its id, so the document looks
    // it up. With id 0, "0 bild.gif" gives "bild.gif" for Source and an empty text for other
    // details.
    const long lId = lLeadingLong(clStrValue);
    if (lId != 0)
        return m_pclDocument->cStrParameterDetail(clStrTable, clStrDetail, lId);
    // "0 " and an address outside the project: only its Source is known.
    return clStrDetail == QLatin1String("Source") ? clStrValue.mid(2) : QString();
}

QString CScriptObject_Common::GetDocumentDetail(const QString& clStrDocumentValue, const QString& clStrDetail)
{
    return cStrObjectValueDetail(QStringLiteral("DOCUMENT"), clStrDocumentValue, clStrDetail);
}

QString CScriptObject_Common::GetResourceDetail(const QString& clStrResourceValue, const QString& clStrDetail)
{
    return cStrObjectValueDetail(QStringLiteral("RESOURCE"), clStrResourceValue, clStrDetail);
}

QString CScriptObject_Common::GetResourceGroupDetail(const QString& clStrResourceGroupId, const QString& clStrDetail)
{
    // Groups have no address form, so the leading number goes to the lookup even when it is 0.
    return m_pclDocument->cStrParameterDetail(QStringLiteral("RESOURCEGROUP"), clStrDetail, lLeadingLong(clStrResourceGroupId));
}

QString CScriptObject_Common::GetDataviewDetail(const QString& clStrDataviewId, const QString& clStrDetail)
{
    return m_pclDocument->cStrParameterDetail(QStringLiteral("SOURCETABLE"), clStrDetail, lLeadingLong(clStrDataviewId));
}

QStringList CScriptObject_Common::GetResourcesDetails(long lResourceGroupId, long lResourceType, const QString& clStrDetail)
{
    const std::unique_ptr<CDB> pclResources = CDB::GetInstanceFromId(DBD_Resource, m_pclDatabase, m_pclApplicationInterface);
    pclResources->Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM %1 WHERE ResourceGroupID=%2 AND Type=%3 ORDER BY Name")
                                           .arg(pclResources->GetDefaultSQL(), QString::number(lResourceGroupId), QString::number(lResourceType)));
    // The ids are collected and the record set closed before any detail is looked up, so no lookup
    // runs while it is open. The order by name carries over, and no match gives an empty list.
    QList<long> alIds;
    for (; !pclResources->IsEOF(); pclResources->MoveNext())
        alIds << pclResources->GetID();
    pclResources->Close();
    QStringList clStrAryDetails;
    for (const long lId : alIds)
        clStrAryDetails << m_pclDocument->cStrParameterDetail(QStringLiteral("RESOURCE"), clStrDetail, lId);
    return clStrAryDetails;
}

} // namespace ScriptObjects
