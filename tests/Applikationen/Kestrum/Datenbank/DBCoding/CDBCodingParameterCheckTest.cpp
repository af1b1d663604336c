// The consistency check of action parameters through a real project
// database: Properties normalised per type with their findings, selection
// settings checked by the selection side, invalid defaults, dangling links
// to other parameters and to options of a selection, a row without a type,
// and the same findings without a change in test mode.
#include "ActionFixture.h"

#include "Applikationen/Kestrum/Datenbank/DBSelection/CDBSelectionTypeHandler.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/DataViewRecordFixture.h"
#include "BasicTools/CTextOutEdit.h"

#include <gtest/gtest.h>

namespace {

// Writes action parameters with faulty settings, runs the table's consistency check over them, and
// compares the stored columns and the protocol with what is expected. fCheck runs the check,
// either for real or as a simulation that leaves the rows alone, and hands out the protocol;
// clStrColumn then reads a column straight from the database. Most tests follow the same path of
// inserting rows, checking, and looking at each row by its ID. A check returns false when it met
// something to repair, so a further run that returns true shows that the repair holds. A second
// fixture covers selections over a data view, which need a user database.
class CodingParameterCheck : public ActionFixture {
protected:
    // The check over the whole table; the protocol into the text.
    bool fCheck(bool fSimulate, QString* pclStrProtocol = nullptr)
    {
        CTextOutEdit clProtocol;
        // Opened without a condition, so each row in the table is checked and not just those of
        // one action.
        const bool fConsistent = pclOpened<CDBCodingParameter>()->CheckTableConsistency(&clProtocol, nullptr, fSimulate);
        if (pclStrProtocol)
            *pclStrProtocol = clProtocol.cStrGetProtocol();
        return fConsistent;
    }
    QString clStrColumn(long lId, const char* pszColumn)
    {
        // Reads through a new snapshot and not through the record class, so the result is what was
        // stored and not what an open set still holds in its members.
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT %1 FROM CODINGPARAMETER WHERE ID = %2").arg(QLatin1String(pszColumn), QString::number(lId)));
        const COleVariant clValue = clSet.GetFieldValue(0);
        // NULL and an empty text both read as empty, so a comparison with QString() accepts either
        // form of a cleared column.
        return clValue.IsNull() ? QString() : clValue.cStrGetText();
    }
};

// Selection settings over a data view of a small user database.
class SelectionSettingsCheck : public DataViewRecordFixture {
protected:
    // Held as a member so that the registration lasts exactly as long as the fixture of one test.
    const CDBRecordClassRegistration<CDBCodingParameter> m_clParameters{DBD_CodingParameter};
};

} // namespace

TEST_F(CodingParameterCheck, PropertiesAreBroughtIntoTheFormTheirTypeAllows)
{
    const long lAction = lNewAction("Aktion");
    // One row before and after the check. A null finding means that nothing is expected in the
    // protocol for it.
    struct Case {
        long lType;
        const char* pszProperties;
        const char* pszDefault;
        const char* pszRepaired;   // null: unchanged
        const char* pszFinding;    // part of the protocol
    };
    // Values out of range move to the nearest bound: maxlen 0 becomes 1, 70000 becomes 65535, and
    // a minimum of 9 above a maximum of 3 is drawn down to 3. A maximum of 5 choices among the two
    // options A and B becomes 2. Unknown entries such as foo=1 are dropped and named in the
    // protocol. A repaired text row is written out in full with exclusion=, whereas the first row
    // lacks that entry and stays as it is, because it has no finding.
    const Case aCases[] = {
        {CPT_Text, "maxlen=50;case=0;multiline=0", "", nullptr, nullptr},
        {CPT_Text, "maxlen=0;case=0;multiline=1", "", "maxlen=1;case=0;exclusion=;multiline=1", "MaxLen kleiner 1. MaxLen wird auf 1 gesetzt."},
        {CPT_Text, "maxlen=70000;case=3;exclusion=a\xC3\xBE,b", "", "maxlen=65535;case=0;exclusion=a\xC3\xBE,b;multiline=0",
         "Gross/Kleinschreibung enthält ungültigen Wert."},
        {CPT_Text, "maxlen=50;case=0;multiline=0;foo=1", "", "maxlen=50;case=0;exclusion=;multiline=0", "foo=1\r\n"},
        {CPT_Zahl, "minvalue=9;maxvalue=3;percent=0", "3", "minvalue=3;maxvalue=3;percent=0", "Der minimale Wert ist grösser"},
        {CPT_Ressourcengruppe, "resourcetype=1", "", "", "resourcetype=1\r\n"},
        {CPT_Ressource, "resourcetype=9", "", "resourcetype=3", "Der RessourcenTyp ist ungültig."},
        {CPT_Datensicht, "clientdb=1;onlydocuments=1", "", "clientdb=1;onlydocuments=0", "Dokumentendatensicht wird deaktiviert."},
        {CPT_Fliesskomma, "decimaldivider=x;minvalue=5,5;maxvalue=2", "2", "decimaldivider=.;minvalue=2;maxvalue=2",
         "Der Dezimaltrenner ist ungültig."},
        {CPT_Index, "minamount=-1;maxamount=-3", "", "minamount=0;maxamount=0", "Die minimal-Anzahl ist kleiner 0."},
        {CPT_Mehrfachauswahl, "0;5;A;B", "", "0;2;A;B", "Die maximale Selektionsanzahl ist grösser als die Anzahl der Auswahlen."},
        {CPT_Mehrfachauswahl, "1", "", "0;1;Auswahl", "Mehrfachauswahl enthält keine Auswahl."},
        {CPT_Auswahl, "-:#3#:-\u00A01_AQ=4\u00A016_1.Txt\u00A0Ja\u00A0true\u00A0Nein\u00A0false\u00A0", "", nullptr, nullptr},
        {CPT_Auswahl, "-:#3#:-\u00A01_AQ=4\u00A016_1.Txt\u00A0Ja\u00A0true\u00A0",
         "", "-:#3#:-\u00A01_AQ=4\u00A016_1.Txt\u00A0Ja\u00A0true\u00A0Ja_1\u00A0true_1\u00A0",
         "Auswahl enthält weniger als 2 Werte. Die Auswahl wird mit Defaultwerten auf 2 Werte erweitert.\r\nDie fehlerhaften "
         "Parameter werden angepasst und gegebenenfalls durch Defaultwerte korigiert.\r\n"},
    };
    // Runs parallel to aCases: the ID at a position belongs to the case at the same position. The
    // rows all share the name P, so only the ID tells them apart.
    std::vector<long> alIds;
    for (const Case& c : aCases)
        alIds.push_back(lParameter(lAction, "P", c.lType, c.pszProperties, c.pszDefault));

    QString clStrProtocol;
    // The simulation has to come first, while the rows still hold their faults. It must report
    // them just as a real run does.
    EXPECT_FALSE(fCheck(true, &clStrProtocol));
    for (size_t i = 0; i < std::size(aCases); ++i)
        EXPECT_EQ(clStrColumn(alIds[i], "Properties"), QString::fromUtf8(aCases[i].pszProperties)) << "test mode changes nothing";
    // The repairing run also returns false: the result describes the table as it was found, not as
    // it was left.
    EXPECT_FALSE(fCheck(false));
    for (size_t i = 0; i < std::size(aCases); ++i) {
        const Case& c = aCases[i];
        SCOPED_TRACE(c.pszProperties);
        EXPECT_EQ(clStrColumn(alIds[i], "Properties"), QString::fromUtf8(c.pszRepaired ? c.pszRepaired : c.pszProperties));
        if (c.pszFinding) {
            // The protocol is the one from the simulation, so this also proves that test mode
            // names the findings in full.
            EXPECT_TRUE(clStrProtocol.contains(QString::fromUtf8(c.pszFinding)));
        }
    }
    // A further run must find nothing, or the repaired form would itself break a rule and be
    // rewritten on each check.
    EXPECT_TRUE(fCheck(false)) << "a repaired table is consistent";
}

TEST_F(CodingParameterCheck, DefaultsAndLinksThatLeadNowhereAreRepaired)
{
    const long lAction = lNewAction("Aktion");
    // The default has 12 characters where maxlen allows 3. It is cleared, not cut.
    const long lText = lParameter(lAction, "Text", CPT_Text, "maxlen=3;case=0;multiline=0", "viel zu lang");
    // This link leads to a row that exists but is of type text; the next one leads to an ID that
    // doesn't exist. Both end as 0, each with its own message.
    const long lIndexedByText = lParameter(lAction, "Bild", CPT_Text, "maxlen=50;case=0;multiline=0", "", lText);
    const long lIndexedByNothing = lParameter(lAction, "Bild2", CPT_Text, "maxlen=50;case=0;multiline=0", "", 999);
    const long lMask = lParameter(lAction, "Maske", CPT_Feldmaske, "minfields=1;maxfields=2", "1");
    // Depends on a parameter that doesn't exist. The option number has to go with the link, as it
    // means nothing without it.
    const long lDepending = lInsert(DBD_CodingParameter, {{"Name", "Abh"}, {"CodingId", lAction}, {"Type", long(CPT_Text)},
                                                       {"Properties", "maxlen=50;case=0;multiline=0"}, {"DependsOn", 777}, {"DependsIndex", 2}});
    const long lNoType = lParameter(lAction, "Ohne", 7, "whatever");

    QString clStrProtocol;
    EXPECT_FALSE(fCheck(false, &clStrProtocol));
    EXPECT_EQ(clStrColumn(lText, "DefaultValue"), QString());
    EXPECT_TRUE(clStrProtocol.contains(QStringLiteral("Der Defaultwert ist ungültig (Der Text ist zu lang).")));
    EXPECT_EQ(clStrColumn(lIndexedByText, "IndexedBy"), QStringLiteral("0"));
    EXPECT_TRUE(clStrProtocol.contains(QStringLiteral("Zugehöriger IndexParameter ist kein Parameter vom Typ Index.")));
    EXPECT_EQ(clStrColumn(lIndexedByNothing, "IndexedBy"), QStringLiteral("0"));
    EXPECT_TRUE(clStrProtocol.contains(QStringLiteral("Zugehöriger IndexParameter existiert nicht.")));
    EXPECT_EQ(clStrColumn(lMask, "Type"), QString::number(CPT_Text)) << "a mask of no data-view parameter becomes text";
    // The settings of a mask don't suit a text, so changing the type also puts the default
    // settings in place.
    EXPECT_EQ(clStrColumn(lMask, "Properties"), CDBCodingParameter::s_clStrDefaultProperties);
    // The two columns are joined for one comparison: 00 means that both were set to 0.
    EXPECT_EQ(clStrColumn(lDepending, "DependsOn") + clStrColumn(lDepending, "DependsIndex"), QStringLiteral("00"));
    // A row of type 7 is repaired like any other unknown type; the check goes on.
    EXPECT_EQ(clStrColumn(lNoType, "Type"), QString::number(CPT_Text));
    EXPECT_EQ(clStrColumn(lNoType, "Properties"), CDBCodingParameter::s_clStrDefaultProperties);
    EXPECT_TRUE(clStrProtocol.contains(QStringLiteral("Der Typ ist ungültig.")));
    // One run is enough, even for rows where one repair leads to another, such as a new type that
    // needs new settings.
    EXPECT_TRUE(fCheck(false));
}

TEST_F(CodingParameterCheck, ADependencyOnAnOptionTheSelectionLacksIsRemoved)
{
    const long lAction = lNewAction("Aktion");
    // Two options of a text list, and a selection from a data view whose options are its records.
    const long lTexts = lParameter(lAction, "Liste", CPT_Auswahl,
                                   "-:#3#:-\u00A01_AQ=4\u00A016_1.Txt\u00A0Ja\u00A0true\u00A0Nein\u00A0false\u00A0");
    // The options of this selection are records of a data view, so their number can't be read from
    // the settings text.
    const long lRecords = lParameter(lAction, "Sicht", CPT_Auswahl, "-:#3#:-\u00A01_AQ=1\u00A03_StId=4711\u00A0");
    // The text list holds two options, Ja with true and Nein with false, so positions 1 and 2
    // exist and 3 does not. Position 5 of the data view is kept, because for records the position
    // can't be judged from the settings.
    const struct {
        const char* pszName;
        long lDependsOn;
        long lDependsIndex;
        bool fKept;
    } aclCases[] = {
        {"Eins", lTexts, 1, true},
        {"Zwei", lTexts, 2, true},
        {"Drei", lTexts, 3, false},
        {"Datensatz", lRecords, 5, true},
    };
    std::vector<long> alIds;
    for (const auto& c : aclCases)
        alIds.push_back(lInsert(DBD_CodingParameter, {{"Name", c.pszName}, {"CodingId", lAction}, {"Type", long(CPT_Text)},
                                                      {"Properties", "maxlen=50;case=0;multiline=0"}, {"DependsOn", c.lDependsOn},
                                                      {"DependsIndex", c.lDependsIndex}}));
    QString clStrProtocol;
    // The result is not looked at, as it speaks for the whole table; the single rows and the
    // protocol say what happened to each dependency.
    fCheck(false, &clStrProtocol);
    for (size_t i = 0; i < std::size(aclCases); ++i) {
        const auto& c = aclCases[i];
        // Link and position are compared as one text, so a repair that clears only one of them
        // fails. Drei has to end as 0/0.
        EXPECT_EQ(clStrColumn(alIds[i], "DependsOn") + u'/' + clStrColumn(alIds[i], "DependsIndex"),
                  c.fKept ? QStringLiteral("%1/%2").arg(QString::number(c.lDependsOn), QString::number(c.lDependsIndex)) : QStringLiteral("0/0"))
            << c.pszName;
    }
    // Exactly one message: the kept rows must not be reported, and Drei must not be reported
    // twice.
    EXPECT_EQ(clStrProtocol.count(QStringLiteral("Die Indexposition, von der dieser Aktionsparameter abhängig ist, existiert nicht. Die "
                                                 "Abhängigkeit wird gelöscht\r\n")),
              1);
    EXPECT_TRUE(clStrProtocol.contains(QStringLiteral("Aktionsparameter \"Drei\"")));
}

TEST_F(CodingParameterCheck, TheProtocolLineNamesTheRowAndATypeOfNoneReadsUnknown)
{
    const long lAction = lNewAction("Aktion");
    const long lId = lParameter(lAction, "Titel", 7, "x=1", "d");
    auto pcl = pclOpened<CDBCodingParameter>(QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE ID = %1").arg(lId));
    EXPECT_EQ(pcl->toString(),
              QStringLiteral("Aktionsparameter \"Titel\" (ID : %1 / Typ : unbekannt / DefaultWert : d / Eigenschaften : x=1)\r\n").arg(lId));
    // The query gives one row, so this step leaves the set without a current record. The text must
    // then be the placeholder line and not the values of the row just left.
    pcl->MoveNext();
    EXPECT_EQ(pcl->toString(), QStringLiteral("Aktionsparameter \"???\" (ungültig)\r\n"));
}

TEST_F(CodingParameterCheck, SettingAPropertyStoresTheRow)
{
    const long lId = lParameter(lNewAction("Aktion"), "Titel", CPT_Text, "maxlen=50;case=0;multiline=0");
    auto pcl = pclOpened<CDBCodingParameter>(QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE ID = %1").arg(lId));
    // The name is found whatever its case: CASE replaces case=0 where it stands, and is written as
    // the caller spelled it. The rebuilt text ends with a semicolon that the original didn't have.
    pcl->SetProperty(QStringLiteral("CASE"), 1);
    // No Update is called here, and the column is read through a separate snapshot, so SetProperty
    // itself must have stored the row.
    EXPECT_EQ(clStrColumn(lId, "Properties"), QStringLiteral("maxlen=50;CASE=1;multiline=0;"));
}

TEST_F(SelectionSettingsCheck, SettingsOverADataViewWithoutFieldsGiveWayToTheDefaultTextList)
{
    const QString clStrUser = cStrUserDatabase(QStringLiteral("farben.db"), {QStringLiteral("CREATE TABLE T (Name TEXT)"),
                                                                             QStringLiteral("INSERT INTO T VALUES ('Rot'), ('Blau')")});
    CDBSelectionTypeHandler clSettings;
    clSettings.m_lSourceKind = AQ_Datensicht;
    // The view is added without field bindings, though both field settings below ask for field 1.
    // That is the fault the check has to find, while the view and its table do exist.
    clSettings.m_lSourceTableId = lAddView(QStringLiteral("Farben"), clStrUser, QStringLiteral("SELECT * FROM T"));
    clSettings.m_lDisplayFieldId = 1;
    clSettings.m_lValueFieldId = 1;
    // The settings text is produced by the handler itself, so its form is correct and only the
    // empty field bindings give cause for a finding.
    const long lSelection = lAdd(DBD_CodingParameter, {{"Name", "Farbe"}, {"Type", 4}, {"Properties", clSettings.clStrGetCodingPara()}});

    CDBCodingParameter clParameters(&m_clDatabase);
    clParameters.vInit(&m_clDatabase, &m_clInterface);
    CTextOutEdit clProtocol;
    EXPECT_FALSE(clParameters.CheckTableConsistency(&clProtocol, nullptr, false));
    // The three sentences are compared as one piece, so their order counts too: the general error,
    // its cause, then what is done about it.
    EXPECT_TRUE(clProtocol.cStrGetProtocol().contains(
        QStringLiteral("Fehler in der Eigenschaftsbeschreibung.\r\nDie Fieldbinding-Tabelle ist leer.\r\nDie Parameter werden verworfen "
                       "und auf Defaultwerte für die Standard-Textauswahl gesetzt.\r\n")))
        << clProtocol.cStrGetProtocol().toStdString();
    CDaoRecordset clStored(&m_clDatabase);
    clStored.Open(dbOpenSnapshot, QStringLiteral("SELECT Properties FROM CODINGPARAMETER WHERE ID = %1").arg(lSelection));
    // The settings are given up as a whole, with no link to the view left. What remains is the
    // text list with Ja and Nein, the same text that the check of the properties accepts
    // unchanged.
    EXPECT_EQ(clStored.GetFieldValue(0).cStrGetText(),
              QStringLiteral("-:#3#:-\u00A01_AQ=4\u00A016_1.Txt\u00A0Ja\u00A0true\u00A0Nein\u00A0false\u00A0"));
}
