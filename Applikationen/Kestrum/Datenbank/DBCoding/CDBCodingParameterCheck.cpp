// The consistency check of action parameters: every row's Properties are
// brought into the form its type allows, invalid defaults are replaced and
// links to other parameters that lead nowhere are removed. In test mode the
// same findings are written and nothing changes.
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"

#include "Applikationen/Kestrum/Datenbank/DB/CSharedValues.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/LeadingNumber.h"
#include "Applikationen/Kestrum/Datenbank/DBSelection/CDBSelectionTypeHandler.h"
#include "BasicTools/CTextOutEdit.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <functional>

namespace {

// The Properties items a type allows, ";"-separated.
const char* pszAllowedKeys(long lType)
{
    // These lists must agree with the keys cStrNormalisedProperties writes for the same type. A
    // key written there but absent here would be reported as invalid at the next check.
    switch (lType) {
    case CPT_Text: return "maxlen;case;exclusion;multiline";
    case CPT_Zahl: return "minvalue;maxvalue;percent";
    case CPT_Ressource: return "resourcetype";
    case CPT_Datensicht: return "clientdb;onlydocuments";
    case CPT_Fliesskomma: return "decimaldivider;minvalue;maxvalue";
    case CPT_Index: return "minamount;maxamount";
    case CPT_Feldmaske: return "minfields;maxfields";
    default: return "";
    }
}

// Selections and multiple selections keep their own formats: no item check.
bool fHasKeyValueItems(long lType)
{
    // Their items are not "key=value" pairs, so GetRemainingProperties would have nothing sensible
    // to compare with the allowed keys.
    return lType != CPT_Auswahl && lType != CPT_Mehrfachauswahl;
}

// A lower and an upper bound: the lower one not below 0, the upper one not
// below the lower one ("minamount=%d;maxamount=%d").
QString cStrCountRange(const QString& clStrProperties, const char* pszMin, const char* pszMax, const char* pszBelowZero,
                       const char* pszMaxBelowMin, QString& clStrMessage)
{
    // A bound that is absent reads as 0. The lower bound is put right first and the upper one is
    // then compared with the corrected value: -2 and -5 become 0 and 0, with both messages.
    int iMin = CDBCodingParameter::GetPropertyAsInt(clStrProperties, QLatin1String(pszMin));
    int iMax = CDBCodingParameter::GetPropertyAsInt(clStrProperties, QLatin1String(pszMax));
    if (iMin < 0) {
        iMin = 0;
        clStrMessage += QString::fromUtf8(pszBelowZero);
    }
    if (iMax < iMin) {
        iMax = iMin;
        clStrMessage += QString::fromUtf8(pszMaxBelowMin);
    }
    return QStringLiteral("%1=%2;%3=%4").arg(QLatin1String(pszMin), QString::number(iMin), QLatin1String(pszMax), QString::number(iMax));
}

// The text holds the minimum count, the maximum count and then the options. "2;5;A;B;C" has three
// options, so the maximum drops to 3 and the result is "2;3;A;B;C".
QString cStrMultipleChoice(const QString& clStrProperties, QString& clStrMessage)
{
    QStringList clStrAryItems;
    CDB::ParseString(clStrProperties, &clStrAryItems, ';');
    // The -1 for a missing count never reaches the result, because a text with fewer than three
    // items is replaced as a whole below.
    long lMin = clStrAryItems.size() > 0 ? lLeadingLong(clStrAryItems[0]) : -1;
    long lMax = clStrAryItems.size() > 1 ? lLeadingLong(clStrAryItems[1]) : -1;
    QString clStrFound;
    // Fewer than three items means that there is no option at all. Counts and options are then
    // replaced together by "0;1;Auswahl".
    if (clStrAryItems.size() < 3) {
        clStrAryItems = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("Auswahl")};
        lMin = 0;
        lMax = 1;
        clStrFound += QStringLiteral("Mehrfachauswahl enthält keine Auswahl. Die Mehrfachauswahl wird auf eine Auswahl gesetzt.\r\n");
    }
    // The first two items are the counts, the rest are options. The list has at least three items
    // by now, so this is at least 1.
    const long lOptions = clStrAryItems.size() - 2;
    // Here the minimum gives way to the maximum, whereas cStrCountRange raises the maximum. Once
    // the minimum is no larger than the maximum, the two limits below keep it so: "4;6;A;B" ends
    // as "2;2;A;B".
    if (lMax < lMin) {
        lMin = lMax;
        clStrFound += QStringLiteral("Die minimale Selektionsanzahl ist grösser als die maximale Selektionsanzahl. Die minimale "
                                     "Selektionsanzahl wird aufdie maximale Selektionsanzahl gesetzt.\r\n");
    }
    if (lMin > lOptions) {
        lMin = lOptions;
        clStrFound += QStringLiteral("Die minimale Selektionsanzahl ist grösser als die Anzahl der Auswahlen. Die minimale "
                                     "Selektionsanzahl wird auf die Anzahl der Auswahlen gesetzt.\r\n");
    }
    if (lMax > lOptions) {
        lMax = lOptions;
        clStrFound += QStringLiteral("Die maximale Selektionsanzahl ist grösser als die Anzahl der Auswahlen. Die maximale "
                                     "Selektionsanzahl wird auf die Anzahl der Auswahlen gesetzt.\r\n");
    }
    // Without a finding the text goes back exactly as it was stored.
    if (clStrFound.isEmpty())
        return clStrProperties;
    clStrMessage += clStrFound;
    // The options are carried over unchanged from the third item on; only the counts are written
    // anew.
    return QStringLiteral("%1;%2;").arg(QString::number(lMin), QString::number(lMax)) + clStrAryItems.mid(2).join(u';');
}

// The options of a text-list selection: its text items, which a single
// selection keeps in pairs of text and value. -1 for a selection from a data
// view, whose options are the records of the moment, not its settings.
long lSelectionOptionCount(const QString& clStrSettings)
{
    // Parsing the settings is enough for the count, so the handler gets no database here.
    CDBSelectionTypeHandler clSettings;
    clSettings.vSetCodingPara(&clStrSettings);
    if (clSettings.m_lSourceKind != AQ_Textliste)
        return -1;
    // The items before m_iFirstText are not options. Six texts after them are three options in a
    // single selection, but six in a multiple one.
    const long lTexts = static_cast<long>(clSettings.m_clStrAryItems.size()) - clSettings.m_iFirstText;
    return clSettings.m_fMultiSel ? lTexts : lTexts / 2;
}

} // namespace

// Builds the text afresh from the values it reads and changes neither members nor table;
// CheckTableConsistency decides whether to store the result. Items with foreign keys go into the
// list and drop out of the text because they are not written again.
QString CDBCodingParameter::cStrNormalisedProperties(QString& clStrMessage, QStringList& clStrAryInvalid)
{
    const QString& clStrProperties = m_clStrProperties;
    const auto iProperty = [&](const char* pszKey) { return GetPropertyAsInt(clStrProperties, QLatin1String(pszKey)); };
    if (fHasKeyValueItems(m_lType))
        GetRemainingProperties(QLatin1String(pszAllowedKeys(m_lType)), clStrProperties, &clStrAryInvalid);
    switch (m_lType) {
    case CPT_Text: {
        // A missing maxlen reads as 0 and is therefore raised to 1 like any other value below it.
        int iMaxLen = iProperty("maxlen");
        if (iMaxLen < 1) {
            iMaxLen = 1;
            clStrMessage += QStringLiteral("MaxLen kleiner 1. MaxLen wird auf 1 gesetzt.\r\n");
        } else if (iMaxLen > 65535) {
            iMaxLen = 65535;
            clStrMessage += QStringLiteral("MaxLen grösser 65535. MaxLen wird auf 65535 gesetzt.\r\n");
        }
        int iCase = iProperty("case");
        // The accepted values are -1, 0 and 1; anything else becomes 0, the mixed case named in
        // the message.
        if (iCase < -1 || iCase > 1) {
            iCase = 0;
            clStrMessage += QStringLiteral("Gross/Kleinschreibung enthält ungültigen Wert. Gross/Kleinschreibung wird auf gemischt "
                                           "gesetzt.\r\n");
        }
        // GetProperty returns the exclusion with its ";" restored, so it has to be escaped again.
        // Otherwise a ";" among the excluded characters would end the item and the rest would be
        // read as another one.
        return QStringLiteral("maxlen=%1;case=%2;exclusion=").arg(QString::number(iMaxLen), QString::number(iCase))
               + cStrEscapeValue(GetProperty(clStrProperties, QStringLiteral("exclusion"))) + QStringLiteral(";multiline=")
               + QString::number(iProperty("multiline"));
    }
    case CPT_Zahl: {
        int iMin = iProperty("minvalue");
        const int iMax = iProperty("maxvalue");
        // The maximum stays and the minimum follows it: 10 and 5 become 5 and 5. A missing maximum
        // reads as 0, so a positive minimum without one drops to 0.
        if (iMin > iMax) {
            iMin = iMax;
            clStrMessage += QStringLiteral("Der minimale Wert ist grösser als der maximale Wert. Der minimale Wert wird auf maximal "
                                           "gesetzt.\r\n");
        }
        return QStringLiteral("minvalue=%1;maxvalue=%2;percent=%3").arg(QString::number(iMin), QString::number(iMax), QString::number(iProperty("percent")));
    }
    case CPT_Auswahl: {
        CDBSelectionTypeHandler clSettings;
        clSettings.vInit(m_pDatabase, pcGetApplicationInterfaceOfRecord());
        clSettings.vSetCodingPara(&clStrProperties);
        // The handler judges its own format. Its reason goes into the message, and m_fDiscard
        // selects the text that says whether the settings are dropped or adapted.
        if (!clSettings.fCheckTableConsistency())
            clStrMessage += clSettings.m_clStrReason
                            + (clSettings.m_fDiscard ? QStringLiteral("\r\nDie Parameter werden verworfen und auf Defaultwerte für die "
                                                                      "Standard-Textauswahl gesetzt.\r\n")
                                                     : QStringLiteral("\r\nDie fehlerhaften Parameter werden angepasst und "
                                                                      "gegebenenfalls durch Defaultwerte korigiert.\r\n"));
        // Read after the check, so that corrections the handler made to its settings are part of
        // the result.
        return clSettings.clStrGetCodingPara();
    }
    case CPT_Ressource: {
        int iResourceType = iProperty("resourcetype");
        // Valid types are 0 to 6. A missing item reads as 0 and passes without a finding.
        if (iResourceType < 0 || iResourceType > 6) {
            iResourceType = 3;
            clStrMessage += QStringLiteral("Der RessourcenTyp ist ungültig. Er wird auf Sonstige Ressource gesetzt.\r\n");
        }
        return QStringLiteral("resourcetype=%1").arg(iResourceType);
    }
    case CPT_Datensicht: {
        const int iClientDb = iProperty("clientdb");
        int iOnlyDocuments = iProperty("onlydocuments");
        // The two settings exclude each other, and client access wins.
        if (iClientDb != 0 && iOnlyDocuments != 0) {
            iOnlyDocuments = 0;
            clStrMessage += QStringLiteral("Clientseitiger Datenzugriff und Dokumentendatensicht darf nicht zusammen gesetzt sein. "
                                           "Dokumentendatensicht wird deaktiviert.\r\n");
        }
        return QStringLiteral("clientdb=%1;onlydocuments=%2").arg(QString::number(iClientDb), QString::number(iOnlyDocuments));
    }
    case CPT_Fliesskomma: {
        QString clStrDivider = GetProperty(clStrProperties, QStringLiteral("decimaldivider"));
        // A missing divider fails this test too and becomes ".".
        if (clStrDivider != QStringLiteral(".") && clStrDivider != QStringLiteral(",")) {
            clStrDivider = QStringLiteral(".");
            clStrMessage += QStringLiteral("Der Dezimaltrenner ist ungültig. Er wird auf \".\" (Punkt) gesetzt");
        }
        QString clStrMin = GetProperty(clStrProperties, QStringLiteral("minvalue"));
        const QString clStrMax = GetProperty(clStrProperties, QStringLiteral("maxvalue"));
        // The bounds are compared as numbers but kept as texts, so their notation survives. A
        // minimum of "2,5" against a maximum of "1.5" compares as 2.5 > 1.5 and is replaced by the
        // text "1.5".
        if (GetDoubleFromString(clStrMin) > GetDoubleFromString(clStrMax)) {
            clStrMin = clStrMax;
            clStrMessage += QStringLiteral("Der minimale Wert ist grösser als der maximale Wert. Der minimale Wert wird auf maximal "
                                           "gesetzt.\r\n");
        }
        // The values were read unescaped, so they are escaped again before they go back into the
        // item text.
        return QStringLiteral("decimaldivider=%1;minvalue=%2;maxvalue=%3")
            .arg(cStrEscapeValue(clStrDivider), cStrEscapeValue(clStrMin), cStrEscapeValue(clStrMax));
    }
    case CPT_Index:
        return cStrCountRange(clStrProperties, "minamount", "maxamount", "Die minimal-Anzahl ist kleiner 0. Sie wird auf 0 gesetzt.\r\n",
                              "Die maximal-Anzahl ist kleiner als die minimal-Anzahl. Sie wird auf minimal gesetzt.\r\n", clStrMessage);
    case CPT_Feldmaske:
        return cStrCountRange(clStrProperties, "minfields", "maxfields",
                              "Die minimale Feldanzahl ist kleiner 0. Sie wird auf 0 gesetzt.\r\n",
                              "Die maximale Feldanzahl ist kleiner als die minimale Feldanzahl. Sie wird auf minimal gesetzt.\r\n",
                              clStrMessage);
    case CPT_Mehrfachauswahl:
        return cStrMultipleChoice(clStrProperties, clStrMessage);
    default:
        // Colours, documents and resource groups take no properties.
        return QString();
    }
}

// Checks row by row: name and texts, type, Properties, default value and finally the links. The
// order matters, since each repair is the basis of the checks after it. The result is false as
// soon as vReport has noted a finding, even if the row was repaired.
bool CDBCodingParameter::CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate)
{
    bool fConsistent = true;
    // A finding counts even when there is no protocol to write it to.
    const auto vReport = [&](const QString& clStrText) {
        fConsistent = false;
        if (pclProtocol)
            pclProtocol->vAddText(clStrText);
    };
    // Writes the current row; the set stays on it.
    const auto vStore = [&](const std::function<void()>& fnChange) {
        // In test mode the change is not run at all, so the members keep their stored values and
        // the later checks of the row see it unrepaired.
        if (fSimulate)
            return;
        Edit();
        // The change has to run between Edit and Update, because Update writes what the bound
        // members were given after Edit.
        fnChange();
        Update();
    };
    const auto fExists = [&](const QString& clStrCondition) { return !IsEmptyResult(clStrCondition, DBD_CodingParameter); };

    // Unique within the parameter's action only.
    const CSharedValues clNames(m_pDatabase, GetDefaultSQL(), QStringLiteral("Name"), QStringLiteral("CodingId"));
    vOpen();
    for (; !IsEOF(); MoveNext()) {
        // Rows the caller listed are passed over entirely. The key combines table and id, so the
        // list can hold rows of several tables.
        if (pclSkip && pclSkip->contains(Int64Key(DBD_CodingParameter, m_lID)))
            continue;
        EnsureNameIsLegal(pclProtocol, fSimulate, fConsistent, m_clStrName);
        // The values gathered before the loop serve as a first filter: the uniqueness check of the
        // row runs only for names that may clash.
        if (clNames.fMayClash(m_lID, m_lCodingId, m_clStrName)) {
            // Limits the comparison to the same action and leaves out the row itself. The bytes
            // are held in a variable because constData points into them during the call.
            const QByteArray baSameAction = QStringLiteral("CodingId = %1 AND ID <> %2").arg(QString::number(m_lCodingId), QString::number(m_lID)).toUtf8();
            EnsureFieldIsUnique(pclProtocol, fSimulate, fConsistent, m_clStrName, "Name", baSameAction.constData(), "Der Name");
        }
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrToolTip, "Die Beschreibung");
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrProperties, "Die Eigenschaftsbeschreibung");
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrGroup, "Der Gruppenname");
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrDefaultValue, "Der Defaultwert");

        // 7 is no type either: such a row is repaired like any other unknown
        // type instead of ending the check of the whole table.
        if (m_lType < CPT_Text || m_lType > CPT_Mehrfachauswahl || m_lType == 7) {
            vReport(toString() + QStringLiteral("Der Typ ist ungültig. Typ und Eigenschaften werden auf den Default-Wert gesetzt.\r\n\r\n"));
            // In test mode the type stays invalid, and the checks below depend on it, so the row
            // ends here.
            if (fSimulate)
                continue;
            // The row is now a Text parameter and goes through the remaining checks as one.
            vStore([&] { SetDefault(); });
        }

        QString clStrMessage;
        QStringList clStrAryInvalid;
        // The normalised text alone is no finding. It may differ from the stored one in the order
        // of its items or by added keys, and the row is still left as it is unless there is a
        // message or an invalid item.
        const QString clStrNormalised = cStrNormalisedProperties(clStrMessage, clStrAryInvalid);
        if (!clStrMessage.isEmpty() || !clStrAryInvalid.isEmpty()) {
            if (!clStrMessage.isEmpty())
                vReport(toString() + QStringLiteral("Fehler in der Eigenschaftsbeschreibung.\r\n") + clStrMessage);
            // Invalid items get a report of their own, but the single store below settles both
            // kinds, since the normalised text holds allowed keys only.
            if (!clStrAryInvalid.isEmpty()) {
                QString clStrText = toString() + QStringLiteral("Die Eigenschaftsbeschreibung enthält ungültige Eigenschaften für diesen Typ :\r\n");
                for (const QString& clStrItem : clStrAryInvalid)
                    clStrText += clStrItem + QStringLiteral("\r\n");
                vReport(clStrText + QStringLiteral("Die ungültigen Eigenschaftsbeschreibungen werden herausgefiltert\r\n\r\n"));
            }
            vStore([&] { m_clStrProperties = clStrNormalised; });
        }

        // The default value of these types is not checked here. For the others the check follows
        // the repair of the Properties, so the value is measured against the corrected limits; in
        // test mode it is measured against the stored ones.
        if (m_lType != CPT_Auswahl && m_lType != CPT_Datensicht && m_lType != CPT_Index && m_lType != CPT_Ressourcengruppe
            && m_lType != CPT_Mehrfachauswahl) {
            QString clStrWhy;
            if (!fIsValid(m_clStrDefaultValue, m_clStrProperties, m_lType, &clStrWhy)) {
                vReport(toString() + QStringLiteral("Der Defaultwert ist ungültig (%1). Der Defaultwert wird korrigiert\r\n").arg(clStrWhy));
                // The replacement is derived from the same type and Properties the value has just
                // failed against.
                vStore([&] { m_clStrDefaultValue = GetValidValue(m_lType, m_clStrProperties); });
            }
        }

        // Two queries keep the findings apart: the index parameter is gone, or it exists but is
        // not of type Index. Either way the link is cleared, and lWantedValueRows then asks for
        // one value per label.
        if (m_lIndexedBy != 0) {
            QString clStrFinding;
            if (!fExists(QStringLiteral("ID = %1").arg(m_lIndexedBy)))
                clStrFinding = QStringLiteral("Zugehöriger IndexParameter existiert nicht. Der Indexverweis wird gelöscht\r\n");
            else if (!fExists(QStringLiteral("ID = %1 AND Type = %2").arg(QString::number(m_lIndexedBy), QString::number(long(CPT_Index)))))
                clStrFinding = QStringLiteral("Zugehöriger IndexParameter ist kein Parameter vom Typ Index. Der Indexverweis wird gelöscht\r\n");
            if (!clStrFinding.isEmpty()) {
                vReport(toString() + clStrFinding);
                vStore([&] { m_lIndexedBy = 0; });
            }
        }
        // The query also asks for the type, so a target that exists but is no selection is treated
        // like a missing one.
        if (m_lDependsOn != 0) {
            CDaoRecordset clSelection(m_pDatabase);
            clSelection.Open(dbOpenSnapshot,
                             QStringLiteral("SELECT Properties FROM [CODINGPARAMETER] WHERE ID = %1 AND Type = %2")
                                 .arg(QString::number(m_lDependsOn), QString::number(long(CPT_Auswahl))),
                             dbReadOnly);
            QString clStrFinding;
            if (clSelection.IsEOF()) {
                clStrFinding = QStringLiteral("Der Auswahlparameter, von dem dieser abhängig ist, existiert nicht. Die Abhängigkeit wird "
                                              "gelöscht\r\n");
            } else {
                const COleVariant clSettings = clSelection.GetFieldValue(0);
                const long lOptions = lSelectionOptionCount(clSettings.IsNull() ? QString() : clSettings.cStrGetText());
                // A position equal to the number of options still passes: with three options 3 is
                // accepted and 4 is not. A count of -1, a selection from a data view, skips the
                // test because its options are not known from the settings.
                if (lOptions >= 0 && lOptions < m_lDependsIndex)
                    clStrFinding = QStringLiteral("Die Indexposition, von der dieser Aktionsparameter abhängig ist, existiert nicht. Die "
                                                  "Abhängigkeit wird gelöscht\r\n");
            }
            // The lookup is closed before the row itself is written.
            clSelection.Close();
            if (!clStrFinding.isEmpty()) {
                vReport(toString() + clStrFinding);
                // Both fields go in one write, so no position is left behind without the selection
                // it belongs to.
                vStore([&] {
                    m_lDependsIndex = 0;
                    m_lDependsOn = 0;
                });
            }
        }
        // A field mask needs a data view parameter to refer to. Unlike the two links above, a
        // RelatedTo of 0 is not exempt: it is looked up like any other id, and finding no such
        // parameter counts as an error.
        if (m_lType == CPT_Feldmaske && !fExists(QStringLiteral("ID = %1 AND Type = %2").arg(QString::number(m_lRelatedTo), QString::number(long(CPT_Datensicht))))) {
            vReport(toString()
                    + QStringLiteral("Der Datensichtparameter, auf sich dieser FeldmaskenParameter bezieht, existiert nicht. Er wird auf "
                                     "Text gesetzt.\r\n"));
            // The link is not merely cleared: the whole parameter becomes a Text parameter with
            // default settings, since a field mask cannot stand alone.
            vStore([&] { SetDefault(); });
        }
    }
    // Skipped rows continue the loop instead of leaving it, so the set is closed for them too. The
    // caller gets it back closed.
    Close();
    return fConsistent;
}
