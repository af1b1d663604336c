// Constants against the contexts they are used in: the consistency check that
// repairs action-label parameters a constant does not fit, the information
// text of the constants manager and the check of the value editor. The rules
// of a context come from the registered action-parameter rules.
#include "Applikationen/Kestrum/Datenbank/DBSystem/CDBSystem.h"

#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/DBSystem/CActionParameterRules.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CheckEveryRecord.h"
#include "BasicTools/CTextOutEdit.h"

#include <algorithm>
#include <optional>

namespace {

// Without registered rules every value is valid.
bool fIsValidIn(const QString& clStrValue, const QString& clStrProperties, long lType)
{
    CActionParameterRules* pclRules = CActionParameterRules::pclGet();
    return !pclRules || pclRules->fIsValid(clStrValue, clStrProperties, lType, nullptr);
}

// A named number of a context; none without rules or without the property.
std::optional<long> olGetNumber(const QString& clStrProperties, const QString& clStrName)
{
    // An absent property gives no number rather than 0, so that callers can tell a missing limit
    // from a limit of 0.
    CActionParameterRules* pclRules = CActionParameterRules::pclGet();
    if (!pclRules || !pclRules->bPropertyExist(clStrProperties, clStrName))
        return std::nullopt;
    return pclRules->GetPropertyAsInt(clStrProperties, clStrName);
}

long lLong(CDB& clRecord, const char* pszColumn)
{
    const COleVariant clValue = clRecord.GetFieldValue(QString::fromUtf8(pszColumn));
    // Null reads as 0, the same number that stands for "no constant" in SystemId. The way through
    // double loses nothing, since it holds every 32-bit whole number exactly.
    return clValue.IsNull() ? 0 : static_cast<long>(clValue.dGetDouble());
}

// The properties and type of the action parameter an action-label parameter
// follows; a missing one has no properties and the parameter's own type.
struct CContext {
    QString clStrProperties;
    long lType;
};

CContext clGetContext(CDB* pclActionParameters, CDB& clParameter)
{
    // Starts with the fallback, which is returned unchanged when there is no action-parameter set
    // or no record with the CodingParameterId.
    CContext clContext{QString(), lLong(clParameter, "Type")};
    if (!pclActionParameters)
        return clContext;
    // The callers pass the same set for one parameter after another, so the query of the previous
    // call has to be closed before the next is opened.
    if (pclActionParameters->IsOpen())
        pclActionParameters->Close();
    pclActionParameters->Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM %1 WHERE ID = %2")
                                                  .arg(pclActionParameters->GetDefaultSQL(), QString::number(lLong(clParameter, "CodingParameterId"))));
    if (pclActionParameters->IsRecord()) {
        clContext.clStrProperties = pclActionParameters->GetFieldValue(QStringLiteral("Properties")).cStrGetText();
        clContext.lType = lLong(*pclActionParameters, "Type");
    }
    return clContext;
}

// The parameter holds its own value from now on: the given one, or its
// action parameter's default.
void vDetach(CDB& clParameter, const QString* pclStrValue)
{
    // Value and SystemId change within one Edit and Update, so the record is not stored with its
    // reference gone and its own value still missing.
    clParameter.Edit();
    // A null pointer asks for the default. That branch uses the rules without testing them, which
    // holds because both callers pass null only after fIsValidIn answered false, and it does so
    // only when rules are registered. A new caller must keep to this.
    if (pclStrValue)
        clParameter.SetFieldValue(QStringLiteral("Value"), COleVariant(*pclStrValue));
    else
        CActionParameterRules::pclGet()->vSetDefault(clParameter, lLong(clParameter, "VariableId"), lLong(clParameter, "CodingParameterId"));
    clParameter.SetFieldValue(QStringLiteral("SystemId"), COleVariant(0L));
    clParameter.Update();
}

} // namespace

bool CDBSystem::CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate)
{
    // The order of the two parameter checks matters. In a real run the type check detaches the
    // parameters of another type, so the value check meets only the remaining ones. In a
    // simulation nothing is detached, and a parameter with both a wrong type and an invalid value
    // is reported by both checks.
    return fCheckEveryRecord(*this, m_lID, pclSkip, [&](bool& fConsistent) {
        EnsureNameIsLegal(pclProtocol, fSimulate, fConsistent, m_clStrName);
        vCheckParameterTypes(pclProtocol, fSimulate, fConsistent);
        vCheckParameterValues(pclProtocol, fSimulate, fConsistent);
    });
}

void CDBSystem::vCheckParameterTypes(CTextOutEdit* pclProtocol, bool fSimulate, bool& fConsistent)
{
    std::unique_ptr<CDB> pclParameters = GetInstanceFromId(DBD_VariableParameter);
    if (!pclParameters)
        return;
    std::unique_ptr<CDB> pclActionParameters = GetInstanceFromId(DBD_CodingParameter);
    // Only parameters whose own Type differs from the constant's are fetched. It is a dynaset
    // because vDetach edits its rows.
    pclParameters->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM %1 WHERE SystemId = %2 AND Type <> %3")
                                           .arg(pclParameters->GetDefaultSQL(), QString::number(m_lID), QString::number(m_lType)));
    if (pclParameters->IsEmpty())
        return;
    // Set only after a mismatch was found; the early returns leave the flag as the earlier checks
    // left it. The message is written once per constant, however many parameters are affected.
    fConsistent = false;
    if (pclProtocol)
        pclProtocol->vAddText(toString() + QStringLiteral(
                                               "Der Typ der Konstante stimmt nicht mit allen Aktionsparametern die sie benutzen überein.\r\n"
                                               "Diejenigen Aktionsmarkenparameter, die auf diese Konstante verweisen werden verändert und zwar\r\n"
                                               "entweder in den Wert der Konstante sofern dieser innerhalb des Aktionsmarkenparameterkontexts\r\n"
                                               "gültig ist oder in den Defaultwert des zugehörigen Aktionsparameters\r\n\r\n"));
    // Reporting is complete at this point, so a simulation ends before the first write.
    if (fSimulate)
        return;
    for (; !pclParameters->IsEOF(); pclParameters->MoveNext()) {
        const CContext clContext = clGetContext(pclActionParameters.get(), *pclParameters);
        // The value is kept where it still fits. For a number constant "12345" used by a text
        // parameter, the value is tested as text in that parameter's context: if valid, the
        // parameter takes "12345" as its own value, otherwise its action parameter's default.
        vDetach(*pclParameters, fIsValidIn(m_clStrValue, clContext.clStrProperties, clContext.lType) ? &m_clStrValue : nullptr);
    }
}

void CDBSystem::vCheckParameterValues(CTextOutEdit* pclProtocol, bool fSimulate, bool& fConsistent)
{
    std::unique_ptr<CDB> pclParameters = GetInstanceFromId(DBD_VariableParameter);
    if (!pclParameters)
        return;
    std::unique_ptr<CDB> pclActionParameters = GetInstanceFromId(DBD_CodingParameter);
    pclParameters->Open(dbOpenDynaset,
                        QStringLiteral("SELECT * FROM %1 WHERE SystemId = %2").arg(pclParameters->GetDefaultSQL(), QString::number(m_lID)));
    for (; !pclParameters->IsEOF(); pclParameters->MoveNext()) {
        const CContext clContext = clGetContext(pclActionParameters.get(), *pclParameters);
        // Tested with the type of the action parameter, not that of the constant, because the
        // context decides what is admissible. Without registered rules this passes for every
        // parameter and nothing is changed.
        if (fIsValidIn(m_clStrValue, clContext.clStrProperties, clContext.lType))
            continue;
        fConsistent = false;
        if (pclProtocol)
            pclProtocol->vAddText(toString() + QStringLiteral(
                                                   "Der Wert der Konstante ist innerhalb eines Aktionsmarkenparameterkontexts ungültig. Der Wert\r\n"
                                                   "dieses Aktionsmarkenparameters wird auf den DefaultWert des zugehörigen Aktionsparameters gesetzt.\r\n\r\n"));
        // The constant's value has just proved invalid here, so it cannot be handed over and null
        // selects the default. Unlike the type check, the message above is written for each
        // affected parameter.
        if (!fSimulate)
            vDetach(*pclParameters, nullptr);
    }
}

QStringList CDBSystem::clStrAryGetContexts()
{
    QStringList clStrAryContexts;
    std::unique_ptr<CDB> pclParameters = GetInstanceFromId(DBD_VariableParameter);
    std::unique_ptr<CDB> pclActionParameters = GetInstanceFromId(DBD_CodingParameter);
    if (!pclParameters || !pclActionParameters)
        return clStrAryContexts;
    // The IN condition yields each action parameter once, even when several action-label
    // parameters with the same CodingParameterId refer to the constant. Three labels using one
    // action parameter give one context.
    pclActionParameters->Open(dbOpenSnapshot,
                              QStringLiteral("SELECT * FROM %1 WHERE ID IN (SELECT CodingParameterId FROM %2 WHERE SystemId = %3) ORDER BY ID")
                                  .arg(pclActionParameters->GetDefaultSQL(), pclParameters->GetDefaultSQL(), QString::number(m_lID)));
    for (; !pclActionParameters->IsEOF(); pclActionParameters->MoveNext())
        clStrAryContexts << pclActionParameters->GetFieldValue(QStringLiteral("Properties")).cStrGetText();
    return clStrAryContexts;
}

// Puts the text together from the current record: the kind of value with its length, then letter
// case and exclusions for a text or bounds for a number, and finally the usage. A colour gets only
// its word and the usage, as no context limits are shown for it.
QString CDBSystem::cStrGetInformation()
{
    const QStringList clStrAryContexts = clStrAryGetContexts();
    CActionParameterRules* pclRules = CActionParameterRules::pclGet();
    QString clStrInfo;
    if (m_lType == TypeColor) {
        clStrInfo = QStringLiteral("Farbwert");
    } else {
        clStrInfo = m_lType == TypeText ? QStringLiteral("Text ") : QStringLiteral("Ganzzahl ");
        std::optional<long> olMaxLength;
        for (const QString& clStrContext : clStrAryContexts)
            if (const std::optional<long> ol = olGetNumber(clStrContext, QStringLiteral("maxlen")))
                olMaxLength = std::max(olMaxLength.value_or(*ol), *ol);
        clStrInfo += olMaxLength ? QStringLiteral("mit einer Maximallänge von %1 Zeichen").arg(*olMaxLength)
                                 : QStringLiteral("ohne Längenbeschränkung");
    }
    if (m_lType == TypeText) {
        long lCase = 0;
        // The first context with a case rule other than 0 decides, and a missing property counts
        // as 0. Values 0, -1, 1 stop at -1 and give "nur Kleinbuchstaben".
        for (const QString& clStrContext : clStrAryContexts)
            if ((lCase = olGetNumber(clStrContext, QStringLiteral("case")).value_or(0)) != 0)
                break;
        // Each of the three texts opens a parenthesis that stays open for the exclusions and is
        // closed after them.
        clStrInfo += lCase < 0 ? QStringLiteral(" (nur Kleinbuchstaben")
                               : lCase > 0 ? QStringLiteral(" (nur Großbuchstaben") : QStringLiteral(" (Groß-/Kleinbuchstaben");
        bool fExclusions = false;
        QString clStrExcluded;
        for (const QString& clStrContext : clStrAryContexts) {
            if (!pclRules || !pclRules->bPropertyExist(clStrContext, QStringLiteral("exclusion")))
                continue;
            fExclusions = true;
            // Each exclusion adds its leading part up to a character collected already.
            for (const QChar c : pclRules->GetProperty(clStrContext, QStringLiteral("exclusion"))) {
                if (clStrExcluded.contains(c))
                    break;
                clStrExcluded += c;
            }
        }
        if (fExclusions)
            clStrInfo += QStringLiteral(" mit Ausnahme von ") + clStrExcluded;
        clStrInfo += u')';
    } else if (m_lType == TypeNumber) {
        // A value must fit every context: the largest lower and the smallest upper bound.
        std::optional<long> olMin;
        std::optional<long> olMax;
        for (const QString& clStrContext : clStrAryContexts) {
            // value_or makes the first bound found its own starting point, so no artificial limit
            // can show up in the text. Contexts with 0 to 100 and 10 to 50 give max(0, 10) = 10
            // and min(100, 50) = 50, shown as "(10 <= Zahl <= 50)".
            if (const std::optional<long> ol = olGetNumber(clStrContext, QStringLiteral("minvalue")))
                olMin = std::max(olMin.value_or(*ol), *ol);
            if (const std::optional<long> ol = olGetNumber(clStrContext, QStringLiteral("maxvalue")))
                olMax = std::min(olMax.value_or(*ol), *ol);
        }
        // A context without a bound leaves the others' bounds standing; when no context has one,
        // nothing is added.
        if (olMin && olMax)
            clStrInfo += QStringLiteral("(%1 <= Zahl <= %2)").arg(QString::number(*olMin), QString::number(*olMax));
        else if (olMin)
            clStrInfo += QStringLiteral("(Zahl >= %1)").arg(*olMin);
        else if (olMax)
            clStrInfo += QStringLiteral("(Zahl <= %1)").arg(*olMax);
    }
    return clStrInfo + QStringLiteral("\r\n") + cStrGetUsage();
}

QString CDBSystem::cStrGetUsage()
{
    static const QString s_clStrUnused = QStringLiteral("\r\nDie Konstante wird nicht benutzt");
    std::unique_ptr<CDB> pclParameters = GetInstanceFromId(DBD_VariableParameter);
    std::unique_ptr<CDB> pclLabels = GetInstanceFromId(DBD_Variable);
    if (!pclParameters || !pclLabels)
        return s_clStrUnused;
    // Kept as query text, not as a list of ids, and nested into the statements below. The database
    // thus follows the chain from parameters to labels, to their documents, to those documents'
    // presentations.
    const QString clStrLabelIds =
        QStringLiteral("SELECT VariableId FROM %1 WHERE SystemId = %2").arg(pclParameters->GetDefaultSQL(), QString::number(m_lID));
    pclLabels->Open(dbOpenSnapshot,
                    QStringLiteral("SELECT * FROM %1 WHERE ID IN (%2) ORDER BY DocumentId").arg(pclLabels->GetDefaultSQL(), clStrLabelIds));
    // Parameters whose VariableId matches no label do not count as a use.
    if (pclLabels->IsEmpty())
        return s_clStrUnused;
    CMixedRecordList clUsers;
    clUsers.vAddDBObjects(pclLabels.get());
    const QString clStrDocumentIds =
        QStringLiteral("SELECT DocumentId FROM %1 WHERE ID IN (%2)").arg(pclLabels->GetDefaultSQL(), clStrLabelIds);
    if (std::unique_ptr<CDB> pclDocuments = GetInstanceFromId(DBD_Document)) {
        pclDocuments->Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM %1 WHERE ID IN (%2)").arg(pclDocuments->GetDefaultSQL(), clStrDocumentIds));
        clUsers.vAddDBObjects(pclDocuments.get());
        // Nested within the document branch because its query needs the document table's name for
        // the inner SELECT.
        if (std::unique_ptr<CDB> pclPresentations = GetInstanceFromId(DBD_Presentation)) {
            pclPresentations->Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM %1 WHERE ID IN (SELECT PresentationId FROM %2 WHERE ID IN (%3))")
                                                       .arg(pclPresentations->GetDefaultSQL(), pclDocuments->GetDefaultSQL(), clStrDocumentIds));
            clUsers.vAddDBObjects(pclPresentations.get());
        }
    }
    return QStringLiteral("\r\nDie Konstante wird in folgenden Kontexten verwendet:\r\n") + clUsers.cStrInfo();
}

bool CDBSystem::fIsAcceptedValue(const QString& clStrText, long lType, const QStringList& clStrAryContexts)
{
    // Text constants are accepted here without looking at their contexts, as is any type other
    // than number and colour.
    if (lType != TypeNumber && lType != TypeColor)
        return true;
    CActionParameterRules* pclRules = CActionParameterRules::pclGet();
    if (!pclRules)
        return true;
    // Gives the rules the range of a 32-bit long even when no context names one. The lower end is
    // written as -2147483647L - 1 because 2147483648 does not fit a 32-bit long before the minus
    // is applied. A colour has no properties.
    const QString clStrProperties = lType == TypeNumber ? QStringLiteral("maxvalue=%1;minvalue=%2").arg(QString::number(2147483647L), QString::number(-2147483647L - 1)) : QString();
    const QString clStrLegal = pclRules->cStrGetLegalChars(clStrProperties, lType);
    // An empty text has no character to reject and passes this step; whether it is accepted is up
    // to fIsValid below.
    if (std::any_of(clStrText.begin(), clStrText.end(), [&](QChar c) { return !clStrLegal.contains(c); }))
        return false;
    if (!pclRules->fIsValid(clStrText, clStrProperties, lType, nullptr))
        return false;
    // One refusing context is enough to refuse the value, so the order of the contexts does not
    // affect the result. With an empty list the general check above decides alone.
    for (qsizetype i = clStrAryContexts.size() - 1; i >= 0; --i)
        if (!pclRules->fIsValid(clStrText, clStrAryContexts[i], lType, nullptr))
            return false;
    return true;
}
