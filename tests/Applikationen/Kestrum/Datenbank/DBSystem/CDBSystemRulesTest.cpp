// Constants against the contexts they are used in, on a real project
// database: the consistency check in simulation and repair, the information
// text of the constants manager and the value editor's check, with rules of
// action parameters standing in for the page model's.
#include "Applikationen/Kestrum/Datenbank/DBSystem/CDBSystem.h"

#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"
#include "BasicTools/CTextOutEdit.h"
#include "Platform/Dao/CDaoFieldExchange.h"

#include <QRegularExpression>

#include "Applikationen/Kestrum/Datenbank/support/CPropertyListRules.h"

#include <gtest/gtest.h>

namespace {

// Action parameters: a type and a properties text "name=value;…".
class CActionParameters : public CDB {
public:
    // Ties the class to CODINGPARAMETER and declares the two columns from which the rules judge a
    // value: the type and the properties text. Both must exist in the project database under these
    // names.
    explicit CActionParameters(CDaoDatabase* pclDatabase) : CDB(pclDatabase)
    {
        m_eTableId = DBD_CodingParameter;
        m_clStrTableName = QStringLiteral("CODINGPARAMETER");
        vAddField(QStringLiteral("Type"), dbLong, 4, 0);
        vAddField(QStringLiteral("Properties"), dbText, 255, 0);
    }
    QString GetDefaultSQL() override { return QStringLiteral("[CODINGPARAMETER]"); }
};

// Action-label parameters with the columns a constant's check reads.
class CLabelParameters : public CDB {
public:
    explicit CLabelParameters(CDaoDatabase* pclDatabase) : CDB(pclDatabase)
    {
        m_eTableId = DBD_VariableParameter;
        m_clStrTableName = QStringLiteral("VARIABLEPARAMETER");
        // SystemId links a parameter to its constant, and 0 means that it has none.
        // CodingParameterId leads to the action parameter whose type and properties decide what is
        // valid.
        for (const char* pszColumn : {"VariableId", "CodingParameterId", "SystemId", "Type"})
            vAddField(QString::fromUtf8(pszColumn), dbLong, 4, 0);
        vAddField(QStringLiteral("Value"), dbText, 255, 0);
    }
    QString GetDefaultSQL() override { return QStringLiteral("[VARIABLEPARAMETER]"); }
};

// Text up to "maxlen" characters; a whole number between "minvalue" and
// "maxvalue"; a colour of six hex digits with or without "#".
class CTestRules : public CPropertyListRules {
public:
    // Text and colour are handled first; every other type is treated as a number. A property that
    // is absent sets no limit, and limits include their own value: with "maxvalue=10" the text
    // "10" passes and "15" fails.
    bool fIsValid(const QString& clStrValue, const QString& clStrProperties, long lType, QString*) override
    {
        if (lType == CDBSystem::TypeText)
            return !bPropertyExist(clStrProperties, QStringLiteral("maxlen")) ||
                   clStrValue.size() <= GetPropertyAsInt(clStrProperties, QStringLiteral("maxlen"));
        // Properties play no part for colours, so a "maxlen" in the context does not matter here.
        if (lType == CDBSystem::TypeColor)
            return QRegularExpression(QStringLiteral("^#?[0-9a-fA-F]{6}$")).match(clStrValue).hasMatch();
        bool fNumber = false;
        // toLong returns 0 for text that is no number or is out of range. fNumber therefore has to
        // be tested before the limits, or "abc" would pass as 0.
        const long lValue = clStrValue.toLong(&fNumber);
        return fNumber && (!bPropertyExist(clStrProperties, QStringLiteral("minvalue")) || lValue >= GetPropertyAsInt(clStrProperties, QStringLiteral("minvalue"))) &&
               (!bPropertyExist(clStrProperties, QStringLiteral("maxvalue")) || lValue <= GetPropertyAsInt(clStrProperties, QStringLiteral("maxvalue")));
    }
    // Numbers may carry a minus sign; any other type gets the hex digits and "#".
    QString cStrGetLegalChars(const QString&, long lType) override
    {
        return lType == CDBSystem::TypeNumber ? QStringLiteral("1234567890-") : QStringLiteral("1234567890ABCDEFabcdef#");
    }
    void vSetDefault(CDB& clParameter, long lActionLabelId, long lActionParameterId) override
    {
        // The default names its origin: label 12 with action parameter 2 gives "Vorgabe 12/2", so
        // a test sees which ids were handed over. Only the field is set; Edit and Update are left
        // to the caller.
        clParameter.SetFieldValue(QStringLiteral("Value"), COleVariant(QStringLiteral("Vorgabe %1/%2").arg(QString::number(lActionLabelId), QString::number(lActionParameterId))));
    }
};

// Registers the test rules for the length of a test and replaces the record classes of both
// parameter tables by the small ones above, while constants use the real CDBSystem. The helpers
// build a constant and the parameters that refer to it, then read a parameter's state back by SQL.
class CDBSystemRulesTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        // The former rules are kept so that TearDown can put them back, even after a test has
        // registered none at all.
        m_pclPreviousRules = CActionParameterRules::pclRegister(&m_clRules);
    }
    void TearDown() override
    {
        // m_clRules is a member and dies with the fixture, so it must not stay registered beyond
        // this point.
        CActionParameterRules::pclRegister(m_pclPreviousRules);
        ProjectFixture::TearDown();
    }
    long constant(const char* pszName, const char* pszValue, long lType)
    {
        return lAdd(DBD_System, {{"Name", pszName}, {"Value", pszValue}, {"Type", lType}});
    }
    // An action-label parameter of the label referring to the constant, of
    // the type, following a new action parameter of the type and properties.
    long parameter(long lConstant, long lType, long lLabel, long lActionType, const char* pszProperties)
    {
        // Each call makes an action parameter of its own, so their IDs rise by one from call to
        // call; the repair test relies on this to predict the defaults.
        const long lActionParameter = lAdd(DBD_CodingParameter, {{"Type", lActionType}, {"Properties", pszProperties}});
        // The label parameter's type and the action parameter's type are given separately, which
        // allows contexts that contradict the constant. The value "eigen" shows later whether a
        // repair has touched the row.
        return lAdd(DBD_VariableParameter, {{"VariableId", lLabel}, {"CodingParameterId", lActionParameter}, {"SystemId", lConstant},
                                            {"Type", lType}, {"Value", "eigen"}});
    }
    // "Value|SystemId" of the parameter.
    QString parameterState(long lParameter)
    {
        // A fresh snapshot for every call, so the state comes from the table and not from a set
        // opened before the check. An untouched parameter of constant 1 reads "eigen|1".
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Value, SystemId FROM VARIABLEPARAMETER WHERE ID = %1").arg(lParameter));
        return clSet.GetFieldValue(0).cStrGetText() + u'|' + QString::number(long(clSet.GetFieldValue(1).dGetDouble()));
    }
    std::unique_ptr<CDBSystem> constantById(long lId)
    {
        auto pclConstants = std::make_unique<CDBSystem>(&m_clDatabase);
        pclConstants->vInit(&m_clDatabase, &m_clInterface);
        pclConstants->vOpen(QStringLiteral("SELECT * FROM SYSTEM WHERE ID = %1").arg(lId));
        return pclConstants;
    }

    const CDBRecordClassRegistration<CDBSystem> m_clRealClass{DBD_System};
    const CDBRecordClassRegistration<CActionParameters> m_clActionParameters{DBD_CodingParameter};
    const CDBRecordClassRegistration<CLabelParameters> m_clLabelParameters{DBD_VariableParameter};
    CTestRules m_clRules;
    CActionParameterRules* m_pclPreviousRules = nullptr;
};

// In the expected protocol this text follows the description of the constant, as does the one for
// an invalid value below.
const QString s_clStrTypeProblem = QStringLiteral(
    "Der Typ der Konstante stimmt nicht mit allen Aktionsparametern die sie benutzen überein.\r\n"
    "Diejenigen Aktionsmarkenparameter, die auf diese Konstante verweisen werden verändert und zwar\r\n"
    "entweder in den Wert der Konstante sofern dieser innerhalb des Aktionsmarkenparameterkontexts\r\n"
    "gültig ist oder in den Defaultwert des zugehörigen Aktionsparameters\r\n\r\n");
const QString s_clStrValueProblem = QStringLiteral(
    "Der Wert der Konstante ist innerhalb eines Aktionsmarkenparameterkontexts ungültig. Der Wert\r\n"
    "dieses Aktionsmarkenparameters wird auf den DefaultWert des zugehörigen Aktionsparameters gesetzt.\r\n\r\n");

} // namespace

TEST_F(CDBSystemRulesTest, TheCheckReportsInSimulationAndRepairsParametersTheConstantDoesNotFit)
{
    // Ten characters: valid under "maxlen=20" and too long for "maxlen=5".
    const long lFirma = constant("Firma", "ABCDEFGHIJ", CDBSystem::TypeText);
    const long lFits = parameter(lFirma, 1, 11, 1, "maxlen=20");
    const long lTooShort = parameter(lFirma, 1, 12, 1, "maxlen=5");
    // The type differs from the constant's, but the value is valid for the action parameter, so
    // the repair hands the value over.
    const long lOtherTypeFits = parameter(lFirma, 2, 13, 1, "maxlen=20");
    // Here the action parameter wants a number, which "ABCDEFGHIJ" is not, so the repair falls
    // back to the default.
    const long lOtherTypeInvalid = parameter(lFirma, 2, 14, 2, "keine");
    const long lSkipped = constant("Weg", "x", CDBSystem::TypeText);
    const long lOfSkipped = parameter(lSkipped, 2, 15, 2, "keine");
    // A constant on the list of records to be deleted is left out of the check. The parameter of
    // "Weg" would otherwise be reported for its differing type.
    QList<qint64> clToDelete{CDB::Int64Key(DBD_System, lSkipped)};
    const QString clStrFirma = constantById(lFirma)->toString();
    // Reads all five parameters from the database anew at each call, so the same expression serves
    // before and after a run.
    const auto fnStates = [&] {
        return QStringList{parameterState(lFits), parameterState(lTooShort), parameterState(lOtherTypeFits),
                           parameterState(lOtherTypeInvalid), parameterState(lOfSkipped)};
    };
    const QStringList clStrAryBefore = fnStates();

    CTextOutEdit clProtocol;
    // The result is false as soon as a problem was found, whether or not it gets repaired.
    EXPECT_FALSE(CDBSystem(&m_clDatabase).CheckTableConsistency(&clProtocol, &clToDelete, true));
    // In simulation the parameters of the other type are still there to be tested again.
    EXPECT_EQ(clProtocol.cStrGetProtocol(), clStrFirma + s_clStrTypeProblem + clStrFirma + s_clStrValueProblem + clStrFirma + s_clStrValueProblem);
    EXPECT_EQ(fnStates(), clStrAryBefore) << "a simulation changes nothing";

    CTextOutEdit clRepair;
    EXPECT_FALSE(CDBSystem(&m_clDatabase).CheckTableConsistency(&clRepair, &clToDelete, false));
    // One type report covers both parameters of the other type. The single value report belongs to
    // the parameter with "maxlen=5"; the invalid one of the other type has already been detached
    // when values are tested.
    EXPECT_EQ(clRepair.cStrGetProtocol(), clStrFirma + s_clStrTypeProblem + clStrFirma + s_clStrValueProblem);
    // The action parameters were created in sequence, so the lowest ID belongs to the first one
    // and the others follow by counting.
    const long lFirstAction = lScalar(QStringLiteral("SELECT Min(ID) FROM CODINGPARAMETER"));
    // The second parameter has label 12 and action parameter first + 1, the fourth has label 14
    // and first + 3. With a first ID of 1 they read "Vorgabe 12/2|0" and "Vorgabe 14/4|0". The
    // parameter of the skipped constant keeps value and link.
    EXPECT_EQ(fnStates(), (QStringList{QStringLiteral("eigen|%1").arg(lFirma), QStringLiteral("Vorgabe 12/%1|0").arg(lFirstAction + 1),
                                       QStringLiteral("ABCDEFGHIJ|0"), QStringLiteral("Vorgabe 14/%1|0").arg(lFirstAction + 3),
                                       QStringLiteral("eigen|%1").arg(lSkipped)}));

    // Repaired parameters refer to the constant no more: nothing is left to report.
    CTextOutEdit clAgain;
    // The skipped constant still has its mismatched parameter, so the list is passed again to get
    // a result of true.
    EXPECT_TRUE(CDBSystem(&m_clDatabase).CheckTableConsistency(&clAgain, &clToDelete, false));
    EXPECT_EQ(clAgain.cStrGetProtocol(), QString());
}

TEST_F(CDBSystemRulesTest, WithoutRulesEveryValueFitsAndOnlyTheTypeIsRepaired)
{
    // TearDown registers the former rules again.
    CActionParameterRules::pclRegister(nullptr);
    // "zwölf" is no number, but without rules nobody objects, so only the differing type of the
    // second parameter is reported.
    const long lZahl = constant("Zahl", "zwölf", CDBSystem::TypeNumber);
    const long lSameType = parameter(lZahl, 2, 1, 2, "maxvalue=10");
    const long lOtherType = parameter(lZahl, 1, 2, 1, "maxlen=1");
    CTextOutEdit clProtocol;
    // Without a list of records to be deleted, no constant is left out.
    EXPECT_FALSE(CDBSystem(&m_clDatabase).CheckTableConsistency(&clProtocol, nullptr, false));
    EXPECT_EQ(clProtocol.cStrGetProtocol(), constantById(lZahl)->toString() + s_clStrTypeProblem);
    EXPECT_EQ(parameterState(lSameType), QStringLiteral("eigen|%1").arg(lZahl));
    // The value is handed over although it is longer than "maxlen=1", since no rules are there to
    // read the properties.
    EXPECT_EQ(parameterState(lOtherType), QStringLiteral("zwölf|0"));
}

TEST_F(CDBSystemRulesTest, TheInformationTellsWhichValuesFitEveryContextAndWhereTheConstantIsUsed)
{
    const long lPresentation = lAdd(DBD_Presentation, {{"Name", "Auftritt"}});
    const long lDocument = lAdd(DBD_Document, {{"Name", "Start"}, {"PresentationId", lPresentation}});
    // Presentation, document and label form the chain that the usage text prints as three indented
    // levels. Every parameter below hangs on this one label, so one expected text serves all used
    // cases.
    const long lLabel = lAdd(DBD_Variable, {{"Name", "Kopf"}, {"DocumentId", lDocument}});
    const QString clStrUsed = QStringLiteral("\r\nDie Konstante wird in folgenden Kontexten verwendet:\r\n"
                                             "Präsentation:Auftritt\r\n  Dokument:Start\r\n    Aktionsmarke:Kopf\r\n");
    const QString clStrUnused = QStringLiteral("\r\nDie Konstante wird nicht benutzt");
    struct Case {
        long lType;
        std::vector<const char*> aclContexts;
        QString clStrInfo;
    };
    // The ranges of several contexts are narrowed to their common part: 0 to 20 and 5 to 10 give 5
    // to 10. Excluded characters are merged, so "abc" and "xyb!" appear as "abcxy", sorted, with b
    // once and without the "!". A colour's text mentions no length even if a context has one.
    const Case aclCases[] = {
        {CDBSystem::TypeText, {}, QStringLiteral("Text ohne Längenbeschränkung (Groß-/Kleinbuchstaben)\r\n") + clStrUnused},
        {CDBSystem::TypeNumber, {"maxvalue=20;minvalue=0", "maxvalue=10;minvalue=5"},
         QStringLiteral("Ganzzahl ohne Längenbeschränkung(5 <= Zahl <= 10)\r\n") + clStrUsed},
        {CDBSystem::TypeNumber, {"minvalue=-3", "maxlen=4"}, QStringLiteral("Ganzzahl mit einer Maximallänge von 4 Zeichen(Zahl >= -3)\r\n") + clStrUsed},
        {CDBSystem::TypeNumber, {"maxvalue=7"}, QStringLiteral("Ganzzahl ohne Längenbeschränkung(Zahl <= 7)\r\n") + clStrUsed},
        {CDBSystem::TypeText, {"maxlen=8;case=0;exclusion=abc", "maxlen=12;case=1;exclusion=xyb!", "case=-1"},
         QStringLiteral("Text mit einer Maximallänge von 12 Zeichen (nur Großbuchstaben mit Ausnahme von abcxy)\r\n") + clStrUsed},
        {CDBSystem::TypeText, {"case=-1"}, QStringLiteral("Text ohne Längenbeschränkung (nur Kleinbuchstaben)\r\n") + clStrUsed},
        {CDBSystem::TypeColor, {"maxlen=3"}, QStringLiteral("Farbwert\r\n") + clStrUsed},
    };
    for (const Case& c : aclCases) {
        // Every case adds another constant named "K". They are told apart by ID, so contexts of
        // earlier cases do not leak into later ones.
        const long lConstant = constant("K", "1", c.lType);
        for (const char* pszContext : c.aclContexts)
            parameter(lConstant, c.lType, lLabel, c.lType, pszContext);
        auto pclConstant = constantById(lConstant);
        // One context per referring parameter, and an empty list for an unused constant.
        EXPECT_EQ(pclConstant->clStrAryGetContexts().size(), qsizetype(c.aclContexts.size()));
        EXPECT_EQ(pclConstant->cStrGetInformation(), c.clStrInfo);
    }

    // Without rules a properties text names nothing.
    CActionParameterRules::pclRegister(nullptr);
    const long lConstant = constant("Ohne", "1", CDBSystem::TypeNumber);
    parameter(lConstant, 2, lLabel, 2, "maxvalue=7");
    // The limit of 7 vanishes from the text, but the places of use are still listed, as they come
    // from the links and not from the rules.
    EXPECT_EQ(constantById(lConstant)->cStrGetInformation(), QStringLiteral("Ganzzahl ohne Längenbeschränkung\r\n") + clStrUsed);
}

TEST_F(CDBSystemRulesTest, TheValueEditorTakesOnlyTextsThatFitEveryContext)
{
    struct Case {
        const char* pszText;
        long lType;
        QStringList clStrAryContexts;
        bool fAccepted;
    };
    // A number has to pass all contexts: 15 fits "maxvalue=20" but not "maxvalue=10", while 7 fits
    // both. "99999999999" consists of legal characters only and is refused for its size, and
    // "#00fg00" fails because g is no hex digit.
    const Case aclCases[] = {
        {"12a", CDBSystem::TypeNumber, {}, false},
        {"-12", CDBSystem::TypeNumber, {}, true},
        {"15", CDBSystem::TypeNumber, {QStringLiteral("maxvalue=20"), QStringLiteral("maxvalue=10")}, false},
        {"7", CDBSystem::TypeNumber, {QStringLiteral("maxvalue=20"), QStringLiteral("maxvalue=10")}, true},
        {"99999999999", CDBSystem::TypeNumber, {}, false},
        {"#00ff00", CDBSystem::TypeColor, {}, true},
        {"#00fg00", CDBSystem::TypeColor, {}, false},
        {"Über alles!", CDBSystem::TypeText, {QStringLiteral("maxlen=1")}, true},
    };
    // The check is static and gets type and contexts as arguments, so it needs no constant in the
    // database. The text is added to the message to show which case failed.
    for (const Case& c : aclCases)
        EXPECT_EQ(CDBSystem::fIsAcceptedValue(QString::fromUtf8(c.pszText), c.lType, c.clStrAryContexts), c.fAccepted) << c.pszText;
    CActionParameterRules::pclRegister(nullptr);
    // The same text was refused in the first case; with no rules registered it is accepted.
    EXPECT_TRUE(CDBSystem::fIsAcceptedValue(QStringLiteral("12a"), CDBSystem::TypeNumber, {}));
}
