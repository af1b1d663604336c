// The consistency check of action parameters through a real project
// database: Properties normalised per type with their findings, invalid
// defaults, dangling links to other parameters, a row without a type, and
// the same findings without a change in test mode.
#include "ActionFixture.h"

#include "BasicTools/CTextOutEdit.h"

#include <gtest/gtest.h>

namespace {

class CodingParameterCheck : public ActionFixture {
protected:
    // The check over the whole table; the protocol into the text.
    bool fCheck(bool fSimulate, QString* pclStrProtocol = nullptr)
    {
        CTextOutEdit clProtocol;
        const bool fConsistent = pclOpened<CDBCodingParameter>()->CheckTableConsistency(&clProtocol, nullptr, fSimulate);
        if (pclStrProtocol)
            *pclStrProtocol = clProtocol.cStrGetProtocol();
        return fConsistent;
    }
    QString clStrColumn(long lId, const char* pszColumn)
    {
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT %1 FROM CODINGPARAMETER WHERE ID = %2").arg(QLatin1String(pszColumn), QString::number(lId)));
        const COleVariant clValue = clSet.GetFieldValue(0);
        return clValue.IsNull() ? QString() : clValue.cStrGetText();
    }
};

} // namespace

TEST_F(CodingParameterCheck, PropertiesAreBroughtIntoTheFormTheirTypeAllows)
{
    const long lAction = lNewAction("Aktion");
    struct Case {
        long lType;
        const char* pszProperties;
        const char* pszDefault;
        const char* pszRepaired;   // null: unchanged
        const char* pszFinding;    // part of the protocol
    };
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
    };
    std::vector<long> alIds;
    for (const Case& c : aCases)
        alIds.push_back(lParameter(lAction, "P", c.lType, c.pszProperties, c.pszDefault));

    QString clStrProtocol;
    EXPECT_FALSE(fCheck(true, &clStrProtocol));
    for (size_t i = 0; i < std::size(aCases); ++i)
        EXPECT_EQ(clStrColumn(alIds[i], "Properties"), QString::fromUtf8(aCases[i].pszProperties)) << "test mode changes nothing";
    EXPECT_FALSE(fCheck(false));
    for (size_t i = 0; i < std::size(aCases); ++i) {
        const Case& c = aCases[i];
        SCOPED_TRACE(c.pszProperties);
        EXPECT_EQ(clStrColumn(alIds[i], "Properties"), QString::fromUtf8(c.pszRepaired ? c.pszRepaired : c.pszProperties));
        if (c.pszFinding) {
            EXPECT_TRUE(clStrProtocol.contains(QString::fromUtf8(c.pszFinding)));
        }
    }
    EXPECT_TRUE(fCheck(false)) << "a repaired table is consistent";
}

TEST_F(CodingParameterCheck, DefaultsAndLinksThatLeadNowhereAreRepaired)
{
    const long lAction = lNewAction("Aktion");
    const long lText = lParameter(lAction, "Text", CPT_Text, "maxlen=3;case=0;multiline=0", "viel zu lang");
    const long lIndexedByText = lParameter(lAction, "Bild", CPT_Text, "maxlen=50;case=0;multiline=0", "", lText);
    const long lIndexedByNothing = lParameter(lAction, "Bild2", CPT_Text, "maxlen=50;case=0;multiline=0", "", 999);
    const long lMask = lParameter(lAction, "Maske", CPT_Feldmaske, "minfields=1;maxfields=2", "1");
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
    EXPECT_EQ(clStrColumn(lMask, "Properties"), CDBCodingParameter::s_clStrDefaultProperties);
    EXPECT_EQ(clStrColumn(lDepending, "DependsOn") + clStrColumn(lDepending, "DependsIndex"), QStringLiteral("00"));
    // A row of type 7 is repaired like any other unknown type; the check goes on.
    EXPECT_EQ(clStrColumn(lNoType, "Type"), QString::number(CPT_Text));
    EXPECT_EQ(clStrColumn(lNoType, "Properties"), CDBCodingParameter::s_clStrDefaultProperties);
    EXPECT_TRUE(clStrProtocol.contains(QStringLiteral("Der Typ ist ungültig.")));
    EXPECT_TRUE(fCheck(false));
}

TEST_F(CodingParameterCheck, TheProtocolLineNamesTheRowAndATypeOfNoneReadsUnknown)
{
    const long lAction = lNewAction("Aktion");
    const long lId = lParameter(lAction, "Titel", 7, "x=1", "d");
    auto pcl = pclOpened<CDBCodingParameter>(QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE ID = %1").arg(lId));
    EXPECT_EQ(pcl->toString(),
              QStringLiteral("Aktionsparameter \"Titel\" (ID : %1 / Typ : unbekannt / DefaultWert : d / Eigenschaften : x=1)\r\n").arg(lId));
    pcl->MoveNext();
    EXPECT_EQ(pcl->toString(), QStringLiteral("Aktionsparameter \"???\" (ungültig)\r\n"));
}

TEST_F(CodingParameterCheck, SettingAPropertyStoresTheRow)
{
    const long lId = lParameter(lNewAction("Aktion"), "Titel", CPT_Text, "maxlen=50;case=0;multiline=0");
    auto pcl = pclOpened<CDBCodingParameter>(QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE ID = %1").arg(lId));
    pcl->SetProperty(QStringLiteral("CASE"), 1);
    EXPECT_EQ(clStrColumn(lId, "Properties"), QStringLiteral("maxlen=50;CASE=1;multiline=0;"));
}
