// Evaluation of the parameter references of an action body.
#include "Applikationen/Kestrum/Datenbank/DBCoding/CActionParameterEvaluation.h"

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObject.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/OP_CODINGPARAMETERTYPE.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPresentation.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariable.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariableParameter.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <QDateTime>

#include <algorithm>
#include <utility>

namespace {

// One function serves all evaluators of the process. It stays null until pfnRegisterSelectionValue
// is called, and cStrParameterValue checks for that before the call.
CActionParameterEvaluation::FnSelectionValue s_pfnSelectionValue = nullptr;

long lEvaluationLong(const COleVariant& clValue)
{
    // Null and empty variants count as 0. Other values pass through double, and the cast cuts the
    // fraction off: 3.9 gives 3.
    return clValue.IsNull() || clValue.IsEmpty() ? 0 : static_cast<long>(clValue.dGetDouble());
}

// A column value as the detail references show it.
QString cStrEvaluationColumnText(const COleVariant& clValue)
{
    // The variant's type tag decides the form: a double 1.5 gives "1.500" with a point as
    // separator, a true boolean gives "Ja". Null and the types not listed give an empty text.
    switch (clValue.vt) {
    case VT_I2: return QString::number(clValue.iVal);
    case VT_I4: return QString::number(clValue.lVal);
    case VT_R4: return QString::number(double(clValue.fltVal), 'f', 3);
    case VT_R8: return QString::number(clValue.dblVal, 'f', 3);
    case VT_DATE: return clValue.cStrGetText();
    case VT_BSTR: return clValue.bstrVal;
    case VT_BOOL: return clValue.boolVal ? QStringLiteral("Ja") : QStringLiteral("Nein");
    default: return QString();
    }
}

// Table names come from the action body: only a plain name may reach the statement.
bool fEvaluationIsTableName(const QString& clStrName)
{
    // The empty name has to be refused as well: a path segment of two characters or fewer leaves
    // nothing once cStrParameterDetail has cut its last two characters off.
    if (clStrName.isEmpty())
        return false;
    // isLetterOrNumber also accepts letters outside ASCII, hence the limit of 128. "Resource_2"
    // passes, while a bracket, blank or quote, which could end the bracketed name in the
    // statement, does not.
    for (const QChar c : clStrName)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_')
            return false;
    return true;
}

// The first parameter of the name (without regard to case, as the database
// compares), read row by row: the action has a few, and a search would
// prepare a query of its own for every name.
bool fEvaluationFindParameter(CDBCodingParameter& clParameters, const QString& clStrName)
{
    // MoveFirst on an empty DAO record set is an error, so emptiness is tested before the loop and
    // before the move after a miss.
    if (clParameters.IsEmpty())
        return false;
    for (clParameters.MoveFirst(); !clParameters.IsEOF(); clParameters.MoveNext())
        if (clParameters.m_clStrName.compare(clStrName, Qt::CaseInsensitive) == 0)
            return true;
    // After a miss the set goes back to its first row instead of staying behind the last one. The
    // result alone tells whether the name was found, not the position.
    clParameters.MoveFirst();
    return false;
}

} // namespace

CActionParameterEvaluation::FnSelectionValue CActionParameterEvaluation::pfnRegisterSelectionValue(FnSelectionValue pfnValue)
{
    // The previous function is handed back, so a caller can register its own for a while and put
    // the old one in place again.
    return std::exchange(s_pfnSelectionValue, pfnValue);
}

// The document is held by reference and the other two by pointer, so the document must live as
// long as the evaluator does.
CActionParameterEvaluation::CActionParameterEvaluation(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                                                       CDBDocument& clDocument)
    : m_pclDatabase(pclDatabase), m_pclApplicationInterface(pclApplicationInterface), m_clDocument(clDocument)
{
}

QString CActionParameterEvaluation::cStrEvaluate(CDBPresentation* pclPresentation, CDBVariable* pclVariable,
                                                 CDBVariableParameter* pclVariableParameter, CDBCodingParameter* pclCodingParameter,
                                                 const QString& clStrReference, CHTMLObject& clTag)
{
    // A leading underscore alone decides for the constants, so a parameter whose name begins with
    // one cannot be reached by a reference.
    if (clStrReference.startsWith(u'_'))
        return cStrConstant(pclPresentation, pclVariable, pclVariableParameter, pclCodingParameter, clStrReference, clTag);
    // The name ends at the first dot or, without a dot, at the question mark: "Title.html" and
    // "Title?+[x]y" both give "Title". With neither, the whole reference is the name.
    qsizetype iNameEnd = clStrReference.indexOf(u'.');
    if (iNameEnd < 0)
        iNameEnd = clStrReference.indexOf(u'?');
    const QString clStrName = iNameEnd < 0 ? clStrReference : clStrReference.left(iNameEnd);
    // The search leaves the record set on the parameter found, and the steps below read its id,
    // type and default from there.
    if (!fEvaluationFindParameter(*pclCodingParameter, clStrName))
        THROW_KESTRUM(QStringLiteral("Codingparameter (ID=%1) nicht vorhanden").arg(pclCodingParameter->IsRecord() ? pclCodingParameter->m_lID : 0));
    // Indexed values are read by index while the script runs.
    if (pclCodingParameter->m_lIndexedBy != 0)
        return pclCodingParameter->m_clStrName;
    // A label need not have a value row for the parameter yet. One is then stored with the
    // parameter's default and type, so evaluating a reference can write to the database. The
    // second search is needed because the record set does not stand on the new row after Update,
    // while the helpers below read the current row.
    if (!pclVariableParameter->fFindValueRow(pclVariable->m_lID, pclCodingParameter->m_lID)) {
        pclVariableParameter->AddNew();
        pclVariableParameter->m_clStrValue = pclCodingParameter->m_clStrDefaultValue;
        pclVariableParameter->m_lType = pclCodingParameter->m_lType;
        pclVariableParameter->m_lCodingParameterId = pclCodingParameter->m_lID;
        pclVariableParameter->m_lVariableId = pclVariable->m_lID;
        pclVariableParameter->m_lResourceId = 0;
        pclVariableParameter->m_lSystemId = 0;
        pclVariableParameter->m_lSourceTableId = 0;
        pclVariableParameter->Update();
        if (!pclVariableParameter->fFindValueRow(pclVariable->m_lID, pclCodingParameter->m_lID))
            THROW_KESTRUM(QStringLiteral("Codingparameter (ID=%1) nicht vorhanden").arg(pclCodingParameter->m_lID));
    }
    // This comes after the value row was made sure of, so a .null reference yields no text but
    // still leaves the label with a row for the parameter.
    if (clStrReference.contains(QStringLiteral(".null")))
        return QString();
    // The forms are looked for anywhere in the reference and can be combined: "Title.html.jscript"
    // sets two flags, and cStrParameterValue applies both.
    const bool fHtml = clStrReference.contains(QStringLiteral(".html"));
    const bool fJScript = clStrReference.contains(QStringLiteral(".jscript"));
    const bool fVBScript = clStrReference.contains(QStringLiteral(".vbscript"));
    // The output forms are ruled out first, because otherwise "Title.html" would be taken for a
    // path to a column named html. Another dot leads to the columns of the record the value points
    // to.
    if (clStrReference.contains(u'.') && !fHtml && !fJScript && !fVBScript)
        return cStrDetail(pclVariableParameter, clStrReference);
    if (clStrReference.contains(u'?'))
        return cStrConditional(pclVariableParameter, clStrReference);
    return cStrParameterValue(pclVariableParameter, fHtml, fJScript, fVBScript);
}

QString CActionParameterEvaluation::cStrAsJScript(const QString& clStrText)
{
    // Backslashes and double quotes are escaped too, so that the value stays
    // one string literal whatever it holds.
    QString clStr;
    // The extra room covers the two quotes and a few escapes. It saves reallocations and is no
    // limit, as the string grows when needed.
    clStr.reserve(clStrText.size() + 8);
    clStr += u'"';
    for (qsizetype i = 0; i < clStrText.size(); ++i) {
        // Working character by character in a single pass keeps the backslashes written here from
        // being escaped again. The text a"b\c comes out as "a\"b\\c" with the outer quotes.
        switch (clStrText[i].unicode()) {
        case u'\\': clStr += QStringLiteral("\\\\"); break;
        case u'"': clStr += QStringLiteral("\\\""); break;
        case u'\r': clStr += QStringLiteral("\\r"); break;
        case u'\n': clStr += QStringLiteral("\\n"); break;
        case u'\t': clStr += QStringLiteral("\\x09"); break;
        default: clStr += clStrText[i]; break;
        }
    }
    clStr += u'"';
    return clStr;
}

QString CActionParameterEvaluation::cStrAsVBScript(const QString& clStrText)
{
    // VBScript strings know no backslash escapes, so special characters are joined in as
    // expressions: a"b becomes "a"+chr(34)+"b". The quotes must be replaced first, since the later
    // replacements write quotes of their own. The pair of carriage return and line feed must come
    // before the single characters, or it would be split into vbCr and vbLf.
    QString clStr = clStrText;
    clStr.replace(u'"', QStringLiteral("\"+chr(34)+\""));
    clStr.replace(QStringLiteral("\r\n"), QStringLiteral("\"+vbCrLf+\""));
    clStr.replace(u'\r', QStringLiteral("\"+vbCr+\""));
    clStr.replace(u'\n', QStringLiteral("\"+vbLf+\""));
    clStr.replace(u'\t', QStringLiteral("\"+vbTab+\""));
    return u'"' + clStr + u'"';
}

QString CActionParameterEvaluation::cStrParameterValue(CDBVariableParameter* pclVariableParameter, bool fHtml, bool fJScript,
                                                       bool fVBScript)
{
    // The value row must already be positioned. Its own stored type picks the case, not the type
    // of the parameter, and the output flags act on the first group of types alone.
    CDBVariableParameter& clRow = *pclVariableParameter;
    switch (clRow.m_lType) {
    case CPT_Text:
    case CPT_Zahl:
    case CPT_Farbe:
    case CPT_Index: {
        QString clStrText = clRow.m_clStrValue;
        // A system id takes precedence over the text stored in the row. When its row is missing or
        // holds null the result is empty, without falling back to the stored text.
        if (clRow.m_lSystemId != 0) {
            CDaoRecordset clConstant(m_pclDatabase);
            clConstant.Open(dbOpenSnapshot, QStringLiteral("SELECT Value FROM [SYSTEM] WHERE ID=%1").arg(clRow.m_lSystemId), dbReadOnly);
            clStrText = clConstant.IsEOF() || clConstant.GetFieldValue(0).IsNull() ? QString() : clConstant.GetFieldValue(0).cStrGetText();
        }
        // The order matters: the HTML encoding works on the bare text, before the script forms put
        // quotes and escapes around it. The other way round it would work on the script syntax
        // too.
        if (fHtml)
            CDBDocument::vEncodeToHTML(clStrText);
        if (fJScript)
            clStrText = cStrAsJScript(clStrText);
        if (fVBScript)
            clStrText = cStrAsVBScript(clStrText);
        return clStrText;
    }
    case CPT_Auswahl: {
        // A value without the version marker of the selection settings is taken as it is.
        if (!s_pfnSelectionValue || !clRow.m_clStrValue.startsWith(QStringLiteral("-:#")))
            return clRow.m_clStrValue;
        // The value row holds just the chosen value, while the settings belong to the parameter.
        // They are therefore read from its definition and handed to the registered function
        // together with the value, or as an empty text when there are none.
        CDaoRecordset clParameter(m_pclDatabase);
        clParameter.Open(dbOpenSnapshot, QStringLiteral("SELECT Properties FROM [CODINGPARAMETER] WHERE ID = %1").arg(clRow.m_lCodingParameterId),
                         dbReadOnly);
        const QString clStrProperties =
            clParameter.IsEOF() || clParameter.GetFieldValue(0).IsNull() ? QString() : clParameter.GetFieldValue(0).cStrGetText();
        return s_pfnSelectionValue(m_pclDatabase, m_pclApplicationInterface, clStrProperties, clRow.m_clStrValue);
    }
    case CPT_Ressource:
        // With an id the id alone is returned. Without one a leading 0 marks the text as no id:
        // resource 17 gives "17", and an unlinked "logo.gif" gives "0 logo.gif". Documents below
        // follow the same pattern.
        return clRow.m_lResourceId ? QString::number(clRow.m_lResourceId) : QStringLiteral("0 ") + clRow.m_clStrValue;
    case CPT_Datensicht:
        // Unlike resources and documents, a data view yields id and text together even when the id
        // is set: 5 and "Customers" give "5 Customers".
        return QString::number(clRow.m_lSourceTableId) + u' ' + clRow.m_clStrValue;
    case CPT_Dokument:
        return clRow.m_lDocumentId ? QString::number(clRow.m_lDocumentId) : QStringLiteral("0 ") + clRow.m_clStrValue;
    case CPT_Fliesskomma:
    case CPT_Feldmaske:
    case CPT_Mehrfachauswahl:
        return clRow.m_clStrValue;
    case CPT_Ressourcengruppe:
        return QString::number(clRow.m_lResourceGroupId);
    default:
        // A type without a case stops the evaluation with an error instead of putting an empty
        // text into the body. A new parameter type therefore needs a case here.
        THROW_KESTRUM(QStringLiteral("Ungültiger Aktionsparametertyp:%1").arg(clRow.m_lType));
    }
}

QString CActionParameterEvaluation::cStrStyleSize(CHTMLObject& clTag, const QString& clStrKey)
{
    // Example: for the style "{width: 120px; height:40px}" and the key "WIDTH:" the rest after the
    // key is " 120PX; HEIGHT:40PX}". The blank is skipped, the value ends at the semicolon and the
    // unit is removed, which leaves "120".
    QString clStrStyle;
    if (!clTag.fGetAttribute(QStringLiteral("style"), clStrStyle))
        return QString();
    // The style is compared in capitals, so the key must be passed in capitals too, with its
    // colon.
    clStrStyle = clStrStyle.toUpper();
    const qsizetype iKey = clStrStyle.indexOf(clStrKey);
    if (iKey < 0)
        return QString();
    QString clStrRest = clStrStyle.mid(iKey + clStrKey.size());
    qsizetype iBlank = 0;
    while (iBlank < clStrRest.size() && clStrRest[iBlank] == u' ')
        ++iBlank;
    // The label dialog writes the style in braces: the last value ends at the brace.
    qsizetype iEnd = iBlank;
    while (iEnd < clStrRest.size() && clStrRest[iEnd] != u';' && clStrRest[iEnd] != u'}')
        ++iEnd;
    clStrRest = clStrRest.mid(iBlank, iEnd - iBlank);
    // Pixels are the one unit taken off. A value such as "50%" keeps its sign.
    clStrRest.remove(QStringLiteral("PX"));
    return clStrRest;
}

void CActionParameterEvaluation::vStartDocument(long& lId, QString& clStrSource)
{
    CDaoRecordset clStart(m_pclDatabase);
    clStart.Open(dbOpenSnapshot,
                 QStringLiteral("SELECT ID, Source FROM [DOCUMENT] WHERE IsStartdocument=True AND PresentationId=%1").arg(m_clDocument.m_lPresentationId),
                 dbReadOnly);
    // Both outputs are set in either case: without a start document the id is 0 and the source
    // empty, and callers tell the two cases apart by the id. If several rows carry the mark, the
    // first one delivered counts.
    lId = clStart.IsEOF() ? 0 : lEvaluationLong(clStart.GetFieldValue(0));
    clStrSource = clStart.IsEOF() || clStart.GetFieldValue(1).IsNull() ? QString() : clStart.GetFieldValue(1).cStrGetText();
}

QString CActionParameterEvaluation::cStrConstant(CDBPresentation* pclPresentation, CDBVariable* pclVariable,
                                                 CDBVariableParameter* pclVariableParameter, CDBCodingParameter* pclCodingParameter,
                                                 const QString& clStrReference, CHTMLObject& clTag)
{
    // The form is _NAME(argument)_. For "_F(x)_" the bracket opens at 2 and closes at 4, so the
    // function is "F" and the argument "x". Every path through this block ends in an error, and
    // one raised by the argument itself is reported before the one about the function.
    if (const qsizetype iOpen = clStrReference.indexOf(u'('); iOpen >= 0) {
        const qsizetype iClose = clStrReference.indexOf(QStringLiteral(")_"), iOpen);
        if (iClose < 0)
            THROW_KESTRUM(QStringLiteral("Ungültige Konstantfunktion:'%1'").arg(clStrReference));
        const QString clStrFunction = clStrReference.mid(1, iOpen - 1);
        // The argument is evaluated first; no constant function has a meaning yet.
        cStrEvaluate(pclPresentation, pclVariable, pclVariableParameter, pclCodingParameter, clStrReference.mid(iOpen + 1, iClose - iOpen - 1),
                     clTag);
        THROW_KESTRUM(QStringLiteral("Ungültige Konstantfunktion:'%1'").arg(clStrFunction));
    }
    // The constants are compared exactly, in capitals, whereas parameter names are found without
    // regard to case.
    if (clStrReference == QLatin1String("_PRESENTATION_"))
        return pclPresentation->m_clStrName;
    if (clStrReference == QLatin1String("_ACTIONLABELNAME_"))
        return pclVariable->m_clStrName;
    if (clStrReference == QLatin1String("_ACTIONLABELID_"))
        return QString::number(pclVariable->m_lID);
    // The size comes from the style of the tag on the page and not from the stored label, which is
    // why the tag is passed down to here.
    if (clStrReference == QLatin1String("_ACTIONLABELWIDTH_"))
        return cStrStyleSize(clTag, QStringLiteral("WIDTH:"));
    if (clStrReference == QLatin1String("_ACTIONLABELHEIGHT_"))
        return cStrStyleSize(clTag, QStringLiteral("HEIGHT:"));
    if (clStrReference == QLatin1String("_ACTIONID_"))
        return QString::number(pclVariable->m_lCodingId);
    if (clStrReference == QLatin1String("_DOCUMENTID_"))
        return QString::number(m_clDocument.m_lID);
    if (clStrReference == QLatin1String("_DOCUMENTSOURCE_"))
        return m_clDocument.m_clStrSource;
    if (clStrReference == QLatin1String("_DOCUMENTNAME_"))
        return m_clDocument.m_clStrName;
    // One query serves both constants. Without a start document both fall back to qkDefault.htm,
    // and the id form puts "0 " before it, as cStrParameterValue does for a document without an
    // id.
    if (clStrReference == QLatin1String("_STARTDOCUMENTID_") || clStrReference == QLatin1String("_STARTDOCUMENTSOURCE_")) {
        long lId = 0;
        QString clStrSource;
        vStartDocument(lId, clStrSource);
        if (clStrReference == QLatin1String("_STARTDOCUMENTID_"))
            return lId ? QString::number(lId) : QStringLiteral("0 qkDefault.htm");
        return lId ? clStrSource : QStringLiteral("qkDefault.htm");
    }
    // The names and aiParts below are matched by index: "_DAY_" at index 3 picks the day. A new
    // part has to be added at the same place in both lists, and the loop bound of 6 raised with
    // them.
    static const char* const s_apszTimeParts[] = {"_SECOND_", "_MINUTE_", "_HOUR_", "_DAY_", "_MONTH_", "_YEAR_"};
    for (int i = 0; i < 6; ++i)
        if (clStrReference == QLatin1String(s_apszTimeParts[i])) {
            // The local time is read anew for each reference, so two time constants in one body
            // can come from different moments. The numbers are not padded: five past nine gives
            // "9" and "5".
            const QDateTime clNow = QDateTime::currentDateTime();
            const int aiParts[] = {clNow.time().second(), clNow.time().minute(), clNow.time().hour(),
                                   clNow.date().day(), clNow.date().month(), clNow.date().year()};
            return QString::number(aiParts[i]);
        }
    if (clStrReference == QLatin1String("_HELPPORT_")) {
        // A port of 0 or 80 gives an empty text, and others come with their colon, such as
        // ":8080", so the result can be put straight behind a host name. Without an application
        // interface the port counts as 0.
        const long lPort = m_pclApplicationInterface ? m_pclApplicationInterface->lGetPort('H') : 0;
        return lPort == 0 || lPort == 80 ? QString() : u':' + QString::number(lPort);
    }
    THROW_KESTRUM(QStringLiteral("Ungültiger Konstantparameter:'%1'").arg(clStrReference));
}

QString CActionParameterEvaluation::cStrConditional(CDBVariableParameter* pclVariableParameter, const QString& clStrReference)
{
    // The parts sit at fixed distances from the question mark: the sign at 1, the opening bracket
    // at 2 and the prefix from 3 up to the closing bracket. A reference too short for this finds
    // no closing bracket and fails the check below.
    const qsizetype iQuestion = clStrReference.indexOf(u'?');
    const QChar cSign = iQuestion + 1 < clStrReference.size() ? clStrReference[iQuestion + 1] : QChar();
    const qsizetype iPrefixEnd = clStrReference.indexOf(u']', iQuestion + 3);
    if ((cSign != u'+' && cSign != u'-') || iQuestion + 2 >= clStrReference.size() || clStrReference[iQuestion + 2] != u'['
        || iPrefixEnd < 0)
        THROW_KESTRUM(QStringLiteral("Fehlerhafter bedingter Parameter:%1").arg(clStrReference));
    // Example: "Link?+[doc:]Open [*]" with the stored value "doc:a.htm" has the prefix "doc:" and
    // the rest "Open [*]". The value begins with the prefix, the part after it is "a.htm", and the
    // result is "Open a.htm". For the value "x" the result is empty, but with a minus sign it
    // would be "Open x".
    const QString clStrPrefix = clStrReference.mid(iQuestion + 3, iPrefixEnd - iQuestion - 3);
    const QString clStrRest = clStrReference.mid(iPrefixEnd + 1);
    const QString& clStrValue = pclVariableParameter->m_clStrValue;
    bool fHolds = false;
    QString clStrPart = clStrValue;
    if (clStrPrefix.isEmpty()) {
        // Any text begins with an empty prefix, so [] has a meaning of its own: plus holds when
        // the value is empty, minus when it is not.
        fHolds = (cSign == u'+') == clStrValue.isEmpty();
    } else if (cSign == u'+') {
        fHolds = clStrValue.startsWith(clStrPrefix);
        // Just the plus form cuts the prefix off. In the minus form the value does not begin with
        // it, so the whole value stands for [*].
        clStrPart = clStrValue.mid(clStrPrefix.size());
    } else {
        fHolds = !clStrValue.startsWith(clStrPrefix);
    }
    if (!fHolds)
        return QString();
    QString clStrResult = clStrRest;
    // A part that itself contains [*] ends in the error for circular replacement.
    Replace(&clStrResult, QStringLiteral("[*]"), clStrPart);
    return clStrResult;
}

QString CActionParameterEvaluation::cStrDetail(CDBVariableParameter* pclVariableParameter, const QString& clStrReference)
{
    const CDBVariableParameter& clRow = *pclVariableParameter;
    QString clStrTable;
    long lId = 0;
    QString clStrAppended;
    // The type decides in which table the stored id is looked up. The types without a table here
    // leave the name empty and get their stored text back below.
    switch (clRow.m_lType) {
    case CPT_Ressource: clStrTable = QStringLiteral("RESOURCE"); lId = clRow.m_lResourceId; break;
    case CPT_Datensicht: clStrTable = QStringLiteral("SOURCETABLE"); lId = clRow.m_lSourceTableId; break;
    case CPT_Dokument:
        clStrTable = QStringLiteral("DOCUMENT");
        lId = clRow.m_lDocumentId;
        // For the source of a document the row's own text is put behind the column's value: a
        // Source of "a.htm" and a stored text of "#top" give "a.htm#top".
        if (clStrReference.contains(QStringLiteral(".Source")))
            clStrAppended = clRow.m_clStrValue;
        break;
    default: break;
    }
    // Without a record to read from, the stored text is returned and the path after the dot has no
    // effect.
    if (clStrTable.isEmpty() || lId == 0)
        return clRow.m_clStrValue;
    // The path begins after the first dot: "Pic.TemplateId.Name" passes on "TemplateId.Name".
    return cStrParameterDetail(clStrTable, clStrReference.mid(clStrReference.indexOf(u'.') + 1), lId) + clStrAppended;
}

QString CActionParameterEvaluation::cStrParameterDetail(const QString& clStrTable, const QString& clStrPath, long lId)
{
    // Table and segment are declared outside the try block so that the message in the handler can
    // name the place where the path broke off.
    QString clStrCurrentTable = clStrTable;
    QString clStrSegment;
    try {
        QString clStrRest = clStrPath;
        long lCurrentId = lId;
        // One pass per segment. Example: table RESOURCE, id 7 and path "TemplateId.Name". The
        // first pass reads TemplateId of resource 7, say 3, and goes on with table "Template", id
        // 3 and path "Name". The second pass finds no further dot and returns that record's Name.
        for (;;) {
            const qsizetype iDot = clStrRest.indexOf(u'.');
            clStrSegment = iDot < 0 ? clStrRest : clStrRest.left(iDot);
            // The check belongs inside the loop, because from the second pass on the table name is
            // cut from the reference itself. The segment needs none, as it is used to look up a
            // field and does not enter the statement.
            if (!fEvaluationIsTableName(clStrCurrentTable))
                THROW_KESTRUM(QStringLiteral("Ungültiger Tabellenname"));
            CDaoRecordset clRecord(m_pclDatabase);
            clRecord.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM [%1] WHERE ID=%2").arg(clStrCurrentTable, QString::number(lCurrentId)),
                          dbReadOnly);
            if (clRecord.IsEOF())
                THROW_KESTRUM(QStringLiteral("Datensatz nicht vorhanden"));
            const COleVariant clValue = clRecord.GetFieldValue(clStrSegment);
            if (iDot >= 0) {
                // A reference column names the record of the table its name gives ("TemplateId": "Template").
                if (clValue.vt != VT_I4)
                    THROW_KESTRUM(QStringLiteral("Keine Referenzspalte"));
                lCurrentId = clValue.lVal;
                // The last two characters are cut by count, without a check that they are "Id".
                clStrCurrentTable = clStrSegment.left(clStrSegment.size() - 2);
                clStrRest = clStrRest.mid(iDot + 1);
                continue;
            }
            // The size of a resource is measured from its image file and not taken from the
            // column. The column must still exist, since its value was read above. Both sizes
            // start at 0, which is the result when fGetImageInfo sets nothing.
            if (clStrCurrentTable == QLatin1String("RESOURCE") && (clStrSegment == QLatin1String("Width") || clStrSegment == QLatin1String("Height"))) {
                CDBResource clResource(m_pclDatabase);
                clResource.vInit(m_pclDatabase, m_pclApplicationInterface);
                int iWidth = 0, iHeight = 0, iKind = 0;
                QString clStrFile = CDB::pcGetKPH()->cStrGetResourceDirectory();
                CPathTools::vAppendPath(clStrFile, clRecord.GetFieldValue(QStringLiteral("Source")).cStrGetText());
                clResource.fGetImageInfo(clStrFile, iWidth, iHeight, iKind);
                return QString::number(clStrSegment == QLatin1String("Width") ? iWidth : iHeight);
            }
            if (clStrCurrentTable == QLatin1String("DOCUMENT") && clStrSegment == QLatin1String("Source")) {
                const QString clStrSource = clValue.IsNull() ? QString() : clValue.cStrGetText();
                const long lPresentation = lEvaluationLong(clRecord.GetFieldValue(QStringLiteral("PresentationId")));
                // Within the presentation of the current document the bare source is enough. For
                // another one the path goes up a level and into its destination: "shop" and
                // "a.htm" give "../shop/a.htm". This relies on the presentations' directories
                // lying side by side.
                if (lPresentation == m_clDocument.m_lPresentationId)
                    return clStrSource;
                CDaoRecordset clOther(m_pclDatabase);
                clOther.Open(dbOpenSnapshot, QStringLiteral("SELECT Destination FROM [PRESENTATION] WHERE ID=%1").arg(lPresentation), dbReadOnly);
                const QString clStrDestination = clOther.IsEOF() || clOther.GetFieldValue(0).IsNull() ? QString() : clOther.GetFieldValue(0).cStrGetText();
                return QStringLiteral("../") + clStrDestination + u'/' + clStrSource;
            }
            QString clStrText = cStrEvaluationColumnText(clValue);
            // The statement is brought onto one line. A pair of carriage return and line feed
            // becomes one blank, so it is replaced before the loop, which turns each remaining
            // character from 1 to 31 into a blank of its own.
            if (clStrSegment.compare(QLatin1String("SqlCommand"), Qt::CaseInsensitive) == 0) {
                clStrText.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
                for (QChar& c : clStrText)
                    if (c.unicode() >= 1 && c.unicode() <= 31)
                        c = u' ';
            }
            return clStrText;
        }
    } catch (const CException&) {
        // The cause says no more than this message does.
        THROW_KESTRUM(QStringLiteral("Fehler beim Auflösen des Parameterdetails \"%1\" aus der Tabelle \"%2\"").arg(clStrSegment, clStrCurrentTable));
    }
}

void CActionParameterEvaluation::ReplaceAllParameterInFormat(const QString& clStrName, const QString& clStrValue, QString* pclStrBody,
                                                             const QString& clStrOpen, const QString& clStrClose)
{
    // The markers are part of the token, so replacing the name "A" does not touch a reference to
    // "AB". The search is case-sensitive, so the name must be passed as the body spells it.
    Replace(pclStrBody, clStrOpen + clStrName + clStrClose, clStrValue);
}

void CActionParameterEvaluation::Replace(QString* pclStrText, const QString& clStrToken, const QString& clStrValue)
{
    // An empty token would be found at every position, and the loop below would not end.
    if (clStrToken.isEmpty())
        return;
    // A value holding the token would bring it back with each replacement. This is checked before
    // the text is touched, so it is unchanged when the error is raised.
    if (clStrValue.contains(clStrToken))
        THROW_KESTRUM(QStringLiteral("Zirkuläre Parameterersetzung: Von %1 nach %2").arg(clStrToken, clStrValue));
    // A replacement can form a new token only with text that overlaps its
    // start, so the search goes on from just before it.
    qsizetype iFrom = 0;
    for (qsizetype i; (i = pclStrText->indexOf(clStrToken, iFrom)) >= 0;) {
        pclStrText->replace(i, clStrToken.size(), clStrValue);
        // Example: token "ab", an empty value and the text "aabb". The hit at 1 leaves "ab", and
        // the search resumes at 1 - 2 + 1 = 0, where it finds the token just formed. Going on from
        // 1 would miss it. The lower bound of 0 covers hits near the start of the text.
        iFrom = std::max<qsizetype>(0, i - clStrToken.size() + 1);
    }
}
