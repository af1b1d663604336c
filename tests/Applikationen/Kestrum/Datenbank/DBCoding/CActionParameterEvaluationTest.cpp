// Parameter references of an action body evaluated for a label of a real
// page: output forms, conditional and detail references, the generator's
// constants, value rows made from defaults, and the errors, as tables of
// cases; the replacement of references with its circular guard.
#include "../DBDocument/GenerateFixture.h"

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectCollection.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CActionParameterEvaluation.h"
#include "Exception/CKestrumException.h"

#include <gtest/gtest.h>

namespace {

// Evaluates parameter references against a label on a generated page and compares the text, or the
// error message, with what is expected. SetUp builds one action with parameters and value rows
// chosen so that each output form has something to convert, and cStrEvaluate opens the records
// from the database and runs a single reference. Evaluation can itself write a value row, so calls
// within one test are not independent of each other. The last test needs no database and works on
// the static replacement functions alone.
class ParameterEvaluation : public GenerateFixture {
protected:
    void SetUp() override
    {
        GenerateFixture::SetUp();
        m_lAction = lNewAction("Werte");
        m_lLabel = lPageLabel("Marke", m_lAction);
        // A second presentation in the same publication: a page in it has to be reached by leaving
        // the own folder, which gives ../Anders/fremd.htm.
        const long lOtherPresentation =
            lInsert(DBD_Presentation, {{"Name", "Anders"}, {"Destination", "Anders"}, {"PublicationId", m_lPublication}});
        const long lOwnPage = lDocument("Kontakt", "kontakt.htm");
        const long lForeignPage = lInsert(DBD_Document, {{"Name", "Fremd"}, {"Source", "fremd.htm"}, {"PresentationId", lOtherPresentation},
                                                         {"TemplateId", m_lTemplate}});
        // Titel has to be the first parameter inserted, since the message for an unknown name
        // carries the ID of the first row in the set.
        m_lFirstParameter = lParameter(m_lAction, "Titel", CPT_Text, "");
        // Quote, line break and backslash are the characters the output forms treat differently:
        // html changes only the quote, jscript escapes all of them, vbscript turns the quote and
        // the line break into chr(34) and vbCrLf.
        lValue(m_lLabel, m_lFirstParameter, CPT_Text, "a\"b\r\nc\\");
        lValue(m_lLabel, lParameter(m_lAction, "Leer", CPT_Text, ""), CPT_Text, "");
        lValue(m_lLabel, lParameter(m_lAction, "Logo", CPT_Text, ""), CPT_Text, "img_logo");
        // A document value has two parts: DocumentId names the page and Value holds the anchor, so
        // Eigen.Source joins them to kontakt.htm#oben.
        lInsert(DBD_VariableParameter, {{"VariableId", m_lLabel}, {"CodingParameterId", lParameter(m_lAction, "Eigen", CPT_Dokument, "")},
                                        {"Type", long(CPT_Dokument)}, {"DocumentId", lOwnPage}, {"Value", "#oben"}});
        lInsert(DBD_VariableParameter, {{"VariableId", m_lLabel}, {"CodingParameterId", lParameter(m_lAction, "Fremd", CPT_Dokument, "")},
                                        {"Type", long(CPT_Dokument)}, {"DocumentId", lForeignPage}});
        // Neu gets a default but no value row, which the test of the missing row depends on.
        // Adding a value here would make that test meaningless.
        m_lDefaulted = lParameter(m_lAction, "Neu", CPT_Text, "", "Vorgabe");
        lParameter(m_lAction, "Liste", CPT_Text, "", "", m_lDefaulted);
    }
    // The value of the reference, or the message of the error it raises.
    QString cStrEvaluate(const QString& clStrReference,
                         const QByteArray& baTag = "<INPUT TYPE=BUTTON ID=ATV_Marke VALUE=Marke style=\"width: 120px; height:40px\">")
    {
        // The record sets are opened anew for each call, so a value row made by one evaluation is
        // found by the next.
        auto pclDocumentRecord = pclDocument(m_lDocument);
        auto pclPresentation = pclOpened<CDBPresentation>(QStringLiteral("SELECT * FROM PRESENTATION WHERE ID = %1").arg(m_lPresentation));
        auto pclLabel = pclOpened<CDBVariable>(QStringLiteral("SELECT * FROM VARIABLE WHERE ID = %1").arg(m_lLabel));
        auto pclValues = pclOpened<CDBVariableParameter>(QStringLiteral("SELECT * FROM VARIABLEPARAMETER WHERE VariableId = %1").arg(m_lLabel));
        auto pclParameters = pclOpened<CDBCodingParameter>(QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE CodingId = %1").arg(m_lAction));
        CHTMLObjectCollection clTag(baTag, true);
        QString clStrOut;
        try {
            pclDocumentRecord->EvaluateParameter(pclPresentation.get(), pclLabel.get(), pclValues.get(), pclParameters.get(), clStrReference,
                                                 &clStrOut, *clTag.pclGetFirstChild());
        } catch (const CKestrumException& e) {
            // Errors come back as text with a prefix, so that results and failures fit into the
            // same table of cases.
            return QStringLiteral("Fehler: ") + e.cStrGetMessage();
        }
        return clStrOut;
    }

    long m_lAction = 0;
    long m_lLabel = 0;
    long m_lDefaulted = 0;
    long m_lFirstParameter = 0;
};

} // namespace

TEST_F(ParameterEvaluation, ReferencesGiveTheirTexts)
{
    // In a conditional reference the brackets hold what the value is tested for, and empty
    // brackets test for an empty value. The text follows on a match with ?+ and on no match with
    // ?-. Logo holds img_logo: ?+[img_] matches and [*] becomes logo, the value without the tested
    // part, while ?-[img_] gives nothing. Titel is not empty, so ?-[] gives its text with the full
    // value for [*].
    const struct {
        const char* pszReference;
        const char* pszResult;
    } aclCases[] = {
        {"Titel", "a\"b\r\nc\\"},
        {"Titel.html", "a&quot;b\r\nc\\"},
        // One JavaScript string literal, whatever the value holds.
        {"Titel.jscript", "\"a\\\"b\\r\\nc\\\\\""},
        {"Titel.vbscript", "\"a\"+chr(34)+\"b\"+vbCrLf+\"c\\\""},
        {"Titel.null", ""},
        {"Leer?+[]keiner", "keiner"},
        {"Titel?+[]keiner", ""},
        {"Titel?-[]<b>[*]</b>", "<b>a\"b\r\nc\\</b>"},
        {"Logo?+[img_]<b>[*]</b>", "<b>logo</b>"},
        {"Logo?-[img_]<b>[*]</b>", ""},
        {"Logo?x[img_]a", "Fehler: Fehlerhafter bedingter Parameter:Logo?x[img_]a"},
        {"Logo?+[img_", "Fehler: Fehlerhafter bedingter Parameter:Logo?+[img_"},
        // Document values: a page of the same presentation by its file name,
        // one of another through that presentation's folder.
        {"Eigen.Source", "kontakt.htm#oben"},
        {"Fremd.Source", "../Anders/fremd.htm"},
        {"Fremd.TemplateId.Name", "Seite"},
        {"Fremd.Gibtsnicht", "Fehler: Fehler beim Auflösen des Parameterdetails \"Gibtsnicht\" aus der Tabelle \"DOCUMENT\""},
        {"Fremd.Name.Source", "Fehler: Fehler beim Auflösen des Parameterdetails \"Name\" aus der Tabelle \"DOCUMENT\""},
        // An indexed parameter stands for its name; scripts read it by index.
        {"Liste", "Liste"},
        {"Keiner", "Fehler: Codingparameter (ID=%1) nicht vorhanden"},
        {"_PRESENTATION_", "Shop"},
        {"_ACTIONLABELNAME_", "Marke"},
        {"_ACTIONLABELWIDTH_", "120"},
        {"_ACTIONLABELHEIGHT_", "40"},
        {"_DOCUMENTSOURCE_", "start.htm"},
        {"_DOCUMENTNAME_", "Startseite"},
        {"_STARTDOCUMENTSOURCE_", "qkDefault.htm"},
        {"_STARTDOCUMENTID_", "0 qkDefault.htm"},
        {"_HEUTE_", "Fehler: Ungültiger Konstantparameter:'_HEUTE_'"},
        {"_ZAHL(Titel)_", "Fehler: Ungültige Konstantfunktion:'ZAHL'"},
        {"_ZAHL(Keiner)_", "Fehler: Codingparameter (ID=%1) nicht vorhanden"},
        {"_ZAHL(Titel", "Fehler: Ungültige Konstantfunktion:'_ZAHL(Titel'"},
    };
    // An unknown name is reported with the parameter the set stands on: the first.
    const QString clStrCurrentParameter = QString::number(m_lFirstParameter);
    // The %1 in the expected messages is filled with the ID of Titel, which is known only at run
    // time; cases without %1 pass through unchanged.
    for (const auto& clCase : aclCases)
        EXPECT_EQ(cStrEvaluate(QString::fromUtf8(clCase.pszReference)), QString::fromUtf8(clCase.pszResult).replace(QStringLiteral("%1"), clStrCurrentParameter))
            << clCase.pszReference;
    // These three results are IDs given by the database, so they can't stand in the table of fixed
    // texts.
    EXPECT_EQ(cStrEvaluate(QStringLiteral("_DOCUMENTID_")), QString::number(m_lDocument));
    EXPECT_EQ(cStrEvaluate(QStringLiteral("_ACTIONLABELID_")), QString::number(m_lLabel));
    EXPECT_EQ(cStrEvaluate(QStringLiteral("_ACTIONID_")), QString::number(m_lAction));
}

TEST_F(ParameterEvaluation, TheSizeOfALabelIsReadFromTheStyleTheLabelDialogWrites)
{
    // Compared with the default tag, this style is in braces, has upper-case names, no blank after
    // the colon and the height before the width. The size must be found in both spellings.
    const QByteArray baTag = "<INPUT VALUE=\"Marke\" TYPE=BUTTON ID=\"ATV_Marke\" STYLE=\"{color:#ffffff; background:#0000ff; HEIGHT:30px; WIDTH:80%}\">";
    // The unit px is dropped but a percent sign is kept, because it changes the meaning of the
    // number: 80% stays 80%, 30px becomes 30.
    EXPECT_EQ(cStrEvaluate(QStringLiteral("_ACTIONLABELWIDTH_"), baTag), QStringLiteral("80%"));
    EXPECT_EQ(cStrEvaluate(QStringLiteral("_ACTIONLABELHEIGHT_"), baTag), QStringLiteral("30"));
}

TEST_F(ParameterEvaluation, AMissingValueRowIsMadeFromTheDefault)
{
    // The precondition: without a row at the start, the one found below can only come from the
    // evaluation.
    EXPECT_TRUE(clValues(m_lLabel, m_lDefaulted).isEmpty());
    EXPECT_EQ(cStrEvaluate(QStringLiteral("Neu")), QStringLiteral("Vorgabe"));
    EXPECT_EQ(clValues(m_lLabel, m_lDefaulted), QStringList{QStringLiteral("Vorgabe")});
    // Once made, the row is used again rather than added twice.
    EXPECT_EQ(cStrEvaluate(QStringLiteral("Neu.null")), QString());
    // Neu.null gives an empty text, yet the stored row remains and no second one joins it.
    EXPECT_EQ(clValues(m_lLabel, m_lDefaulted).size(), 1);
}

TEST(ParameterReplacement, ReplacesEveryTokenAndRefusesCircularValues)
{
    // The last two tokens touch, so four percent signs stand in a row. Replacing A must take only
    // the first two of them as its end and leave %%B%% whole.
    QString clStrBody = QStringLiteral("<b>%%A%%</b>%%A%%%%B%%");
    CActionParameterEvaluation::ReplaceAllParameterInFormat(QStringLiteral("A"), QStringLiteral("x"), &clStrBody, QStringLiteral("%%"),
                                                            QStringLiteral("%%"));
    EXPECT_EQ(clStrBody, QStringLiteral("<b>x</b>x%%B%%"));
    try {
        // The new text contains the token it replaces. Replacing until no token is left would
        // never end, so such a value has to be refused.
        CActionParameterEvaluation::Replace(&clStrBody, QStringLiteral("%%B%%"), QStringLiteral("[%%B%%]"));
        ADD_FAILURE() << "a value holding its own token must not be replaced";
    } catch (const CKestrumException& e) {
        EXPECT_EQ(e.cStrGetMessage(), QStringLiteral("Zirkuläre Parameterersetzung: Von %%B%% nach [%%B%%]"));
    }
    // The body is as it was before the call: the refusal comes before anything is replaced.
    EXPECT_EQ(clStrBody, QStringLiteral("<b>x</b>x%%B%%"));
}
