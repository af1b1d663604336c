// Selections over the records of a real data view: options with composite
// values, validation against the data view's current content, resolution of
// a stored value to the record it points at, and settings whose data view
// lost its field bindings.
#include "../DBSourceTable/DataViewRecordFixture.h"

#include "Applikationen/Kestrum/Datenbank/DBSelection/CDBSelectionTypeHandler.h"
#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"

#include <gtest/gtest.h>

namespace {

// Ends each part with a no-break space, the last one included, so a value of five parts holds five
// separators.
QString cStrParts(std::initializer_list<QString> aclParts)
{
    QString clStrText;
    for (const QString& clStrPart : aclParts)
        clStrText += clStrPart + QChar(0xA0);
    return clStrText;
}

// Gives each test a data view over a small user table with two records and the IDs of its three
// field bindings. The tests build settings from these IDs and load them into fresh handlers.
class CDBSelectionDataViewTest : public DataViewRecordFixture {
protected:
    void SetUp() override
    {
        DataViewRecordFixture::SetUp();
        // The codes differ in case, 'ab' and 'CD', so that a stored "cd" can show that the lookup
        // ignores case.
        const QString clStrUser = cStrUserDatabase(QStringLiteral("farben.db"), {QStringLiteral("CREATE TABLE T (Nr INTEGER, Name TEXT, Code TEXT)"),
                                                                                  QStringLiteral("INSERT INTO T VALUES (1, 'Rot', 'ab')"),
                                                                                  QStringLiteral("INSERT INTO T VALUES (2, 'Blau', 'CD')")});
        m_lView = lAddView(QStringLiteral("Farben"), clStrUser, QStringLiteral("SELECT * FROM T"));
        // The bindings have to exist before their IDs can be read below. A view that skips this
        // call has none, which the last test uses on purpose.
        pclView(m_lView)->UpdateFieldBindings();
        // These queries select by field name alone, so they rely on a single view having bindings
        // for the three names at this point.
        m_lNr = lScalar(QStringLiteral("SELECT ID FROM FIELDBINDING WHERE FieldName = \"Nr\""));
        m_lName = lScalar(QStringLiteral("SELECT ID FROM FIELDBINDING WHERE FieldName = \"Name\""));
        m_lCode = lScalar(QStringLiteral("SELECT ID FROM FIELDBINDING WHERE FieldName = \"Code\""));
    }
    // Lets a handler write the settings string itself, so the tests don't depend on its spelling.
    // Name is displayed and Nr is the value field; an index of -1 means no index field.
    QString cStrSettings(long lView, long lIndex, bool fMultiple = false)
    {
        CDBSelectionTypeHandler clWriter;
        clWriter.m_lSourceKind = AQ_Datensicht;
        clWriter.m_fMultiSel = fMultiple;
        clWriter.m_lSourceTableId = lView;
        clWriter.m_lDisplayFieldId = m_lName;
        clWriter.m_lValueFieldId = m_lNr;
        clWriter.m_lIndexFieldId = lIndex;
        return clWriter.clStrGetCodingPara();
    }
    // Returns a new handler on each call, because the enumeration counter and the last reason are
    // kept in the object and would carry over from one check to the next.
    std::unique_ptr<CDBSelectionTypeHandler> pclHandler(const QString& clStrSettings)
    {
        auto pcl = std::make_unique<CDBSelectionTypeHandler>();
        pcl->vInit(&m_clDatabase, &m_clInterface);
        pcl->vSetCodingPara(&clStrSettings);
        return pcl;
    }

    // Record IDs assigned in SetUp; the fixture is created anew for each test, so none of them
    // survives into the next one.
    long m_lView = 0;
    long m_lNr = 0;
    long m_lName = 0;
    long m_lCode = 0;
};

} // namespace

TEST_F(CDBSelectionDataViewTest, OptionsAreTheRecordsWithCompositeValuesThroughTheIndexField)
{
    // With Code as index field, a record is identified by the content of that field and not by its
    // value field.
    std::unique_ptr<CDBSelectionTypeHandler> pclSelection = pclHandler(cStrSettings(m_lView, m_lCode));
    CDataView clView(true);
    QString clStrValue;
    EXPECT_EQ(pclSelection->clStrGetNextValue(&clView, &clStrValue), QStringLiteral("Rot"));
    // The composite value holds the marker, "1", the ID of the index field, its content in this
    // record and the ID of the view. For the first record the content is "ab"; the display text
    // "Rot" isn't part of it.
    EXPECT_EQ(clStrValue, cStrParts({"-:#3#:-", "1", QString::number(m_lCode), "ab", QString::number(m_lView)}));
    EXPECT_EQ(pclSelection->clStrGetNextValue(&clView, &clStrValue), QStringLiteral("Blau"));
    // After the second record the enumeration ends with an empty display text and sets the counter
    // to -1. Callers need the counter to tell the end from progress.
    EXPECT_EQ(pclSelection->clStrGetNextValue(&clView, &clStrValue), QString());
    EXPECT_EQ(pclSelection->m_iCounter, -1);

    // Without an index field the default value is plain text and not a composite value.
    std::unique_ptr<CDBSelectionTypeHandler> pclPlain = pclHandler(cStrSettings(m_lView, -1));
    EXPECT_EQ(pclPlain->clStrGetDefaultParaValue(nullptr), QStringLiteral("1"));
}

TEST_F(CDBSelectionDataViewTest, AStoredValueIsCheckedAndResolvedWithoutCase)
{
    const QString clStrSettings = cStrSettings(m_lView, m_lCode);
    // The table holds 'CD' while the stored value says "cd"; the check has to accept it and the
    // resolution has to find the record with Nr 2.
    const QString clStrStored = cStrParts({"-:#3#:-", "1", QString::number(m_lCode), "cd", QString::number(m_lView)});
    std::unique_ptr<CDBSelectionTypeHandler> pclCheck = pclHandler(clStrSettings);
    EXPECT_TRUE(pclCheck->fIsVarParaValid(clStrStored)) << pclCheck->m_clStrReason.toStdString();
    // The value the check accepted stands for its record's value field.
    EXPECT_EQ(pclHandler(clStrSettings)->clStrGetValueFromVarPara(clStrStored), QStringLiteral("2"));

    struct Case {
        const char* pszName;
        QString clStrValue;
        const char* pszReason;
    };
    // Each case spoils one property of a valid value: the content, the number of parts, the view,
    // the index field or the marker. The reason tells which comparison failed, so the texts are
    // compared in full.
    const Case aCases[] = {
        {"a record that is gone", cStrParts({"-:#3#:-", "1", QString::number(m_lCode), "zz", QString::number(m_lView)}),
         "Das Referenzwert <zz> des Index-Feldes <Code> ist in der Originaldatenquelle nicht mehr vorhanden."},
        {"four parts", cStrParts({"-:#3#:-", "1", QString::number(m_lCode), "ab"}), "Der gespeicherte Auswahlwert ist nicht vollständig."},
        {"another data view", cStrParts({"-:#3#:-", "1", QString::number(m_lCode), "ab", "999"}),
         "Die Quelleangabe des Auswahldaten dieses Aktionsparameters stimmt nicht mit der Quelleangabe der Aktion überein."},
        {"another index field", cStrParts({"-:#3#:-", "1", QString::number(m_lNr), "ab", QString::number(m_lView)}),
         "Die ID des Index-Feldes stimmt nicht mit der in der Aktion überein."},
        {"no composite value", QStringLiteral("ab"), "Der gespeicherte Auswahlwert gehört nicht zu dem aktuellen Parameter."},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::unique_ptr<CDBSelectionTypeHandler> pclHandlerOfCase = pclHandler(clStrSettings);
        EXPECT_FALSE(pclHandlerOfCase->fIsVarParaValid(c.clStrValue));
        EXPECT_EQ(pclHandlerOfCase->m_clStrReason, QString::fromUtf8(c.pszReason));
    }
    // Resolving doesn't depend on an earlier check: a value that lacks the view ID gives an empty
    // text.
    EXPECT_EQ(pclHandler(clStrSettings)->clStrGetValueFromVarPara(cStrParts({"-:#3#:-", "1", QString::number(m_lCode), "ab"})), QString());

    // A multiple selection without index field stores a bit mask of record positions. With two
    // records 3 (bits 0 and 1) selects both, while 4 (bit 2) asks for a third record and is
    // refused.
    std::unique_ptr<CDBSelectionTypeHandler> pclMultiple = pclHandler(cStrSettings(m_lView, -1, true));
    EXPECT_TRUE(pclMultiple->fIsVarParaValid(QStringLiteral("3")));
    EXPECT_FALSE(pclMultiple->fIsVarParaValid(QStringLiteral("4")));
    EXPECT_EQ(pclMultiple->m_clStrReason,
              QStringLiteral("Es wurde eine Datensatzposition ausgewählt, welche größer ist als die Anzahl aller Datensätze."));
}

TEST_F(CDBSelectionDataViewTest, SettingsOfADataViewWithoutBindingsAreDiscarded)
{
    // Uses the same database and query as the bound view but leaves out UpdateFieldBindings, so
    // only the bindings are lacking.
    const long lBare = lAddView(QStringLiteral("Ohne Felder"), path(QStringLiteral("farben.db")), QStringLiteral("SELECT * FROM T"));
    std::unique_ptr<CDBSelectionTypeHandler> pclSelection = pclHandler(cStrSettings(lBare, -1));
    // The check reports the problem and also changes the handler: the view settings are replaced
    // by a text list with the default pairs Ja/true and Nein/false.
    EXPECT_FALSE(pclSelection->fCheckTableConsistency());
    EXPECT_EQ(pclSelection->m_clStrReason, QStringLiteral("Die Fieldbinding-Tabelle ist leer."));
    EXPECT_EQ(pclSelection->clStrGetCodingPara(), cStrParts({"-:#3#:-", "1_AQ=4", "16_1.Txt", "Ja", "true", "Nein", "false"}));

    // A view ID that isn't found has its own reason, with the ID in the text, so it can be told
    // from a view that exists but has no bindings.
    std::unique_ptr<CDBSelectionTypeHandler> pclMissing = pclHandler(cStrSettings(4711, -1));
    EXPECT_FALSE(pclMissing->fCheckTableConsistency());
    EXPECT_EQ(pclMissing->m_clStrReason, QStringLiteral("Die angegebenen DatensichtId <4711> wurde nicht (mehr) gefunden."));
}
