// Table templates: a ".qtv" file built by hand byte by byte (three fields,
// three rows with the ids 1, 6 and 5) reads in and writes out unchanged;
// damaged files are refused and change nothing; tables made from templates
// keep their ids and continue after the highest.
#include "Applikationen/Kestrum/Rowsmith/Core/CTableTemplate.h"

#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "support/TempDirFixture.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Little-endian bytes as the archive writes them, composed by hand.
class Bytes {
public:
    Bytes& dw(quint32 u) { return raw(&u, 4); }
    Bytes& w(quint16 u) { return raw(&u, 2); }
    Bytes& d(double f) { return raw(&f, 8); }
    // One length byte and then the characters, without a closing zero, so an empty text is a
    // single zero byte.
    Bytes& text(const char* psz)
    {
        const QByteArray ba(psz);
        m_ba.append(static_cast<char>(ba.size()));  // all texts here are shorter than 255
        m_ba.append(ba);
        return *this;
    }
    // Open to the callers because text values are stored with a four-byte length and not with the
    // single byte of text(); baKunden appends their characters here by hand.
    QByteArray m_ba;

private:
    // Copies the value as it lies in memory, so the little-endian order of the file comes from the
    // host.
    Bytes& raw(const void* p, int n)
    {
        m_ba.append(static_cast<const char*>(p), n);
        return *this;
    }
};

// Field block up to its values.
void vField(Bytes& b, quint32 uIndex, const char* pszName, quint16 wType, quint32 uSize, quint32 uAttributes, quint16 wPosition, const char* pszDefault)
{
    // After the position come three numbers, and only the field at index 1 has a 1 in the middle
    // one. The reading test finds it again as m_bAllowZeroLength of Name.
    b.dw(0x4B545646).dw(uIndex).text(pszName).w(wType).dw(uSize).dw(uAttributes).w(wPosition).dw(0).dw(uIndex == 1 ? 1 : 0).dw(0);
    b.text("").text(pszName).text("KUNDEN").text("").text("").text(pszDefault);
}

// KUNDEN: ID (long, auto-increment) 1, 6, 5; Name (text 20) "Meier", "Müller", null; Aktiv (yes/no) true, false, true.
// The first field may be named and flagged otherwise.
QByteArray baKunden(quint32 uRecords = 3, const char* pszIdName = "ID", quint32 uIdAttributes = 0x11)
{
    Bytes b;
    // The record count lies at offset 47 and the field count right behind it at 51: 4 bytes of
    // tag, 7 for the name, 12 for three numbers, 8 + 4 + 8 for the dates with a number between
    // them, and 4 for four empty texts. The damaged files below patch these two places, so a
    // change here moves their offsets as well.
    b.dw(0x4B545621).text("KUNDEN").dw(1).dw(0).dw(0).d(45000.5).dw(0).d(45001.25).text("").text("").text("").text("").dw(uRecords).dw(3);
    // The 0x10 in the usual attributes 0x11 is the auto-increment flag. Tests that need a plain
    // number pass 0x21, which lacks it.
    vField(b, 0, pszIdName, 4, 4, uIdAttributes, 0, "");
    // Values are stored by column, straight after the block of their field, each behind a two-byte
    // variant type: 3 long, 8 text, 11 yes/no, 1 null. As three values are written whenever
    // uRecords is not 0, only 0 and 3 give a file that agrees with itself.
    if (uRecords)
        b.w(3).dw(1).w(3).dw(6).w(3).dw(5);
    vField(b, 1, "Name", 10, 20, 0x22, 1, "\"x\"");
    if (uRecords)
        b.w(8).dw(5).m_ba.append("Meier");
    if (uRecords) {
        // The ü is the single byte FC of Windows-1252, so the name takes 6 bytes; in UTF-8 it
        // would take 7 and the stored length would be wrong.
        b.w(8).dw(6).m_ba.append("M\xfcller", 6);
        // A null is its type alone, with neither length nor content behind it.
        b.w(1);
    }
    vField(b, 2, "Aktiv", 1, 1, 0x21, 2, "");
    // True is stored as 0xFFFF, the variant's -1 in two bytes, and not as 1.
    if (uRecords)
        b.w(11).w(0xFFFF).w(11).w(0).w(11).w(0xFFFF);
    return b.m_ba;
}

// The full text holds the general heading as well as the cause, and the tests look for both. An
// action that does not throw gives an empty string, so a failure that fails to appear is caught by
// the checks on the text.
QString cStrFullText(const std::function<void()>& fnAction)
{
    try {
        fnAction();
    } catch (const CPellmoorException& e) {
        return e.cStrGetFullText();
    }
    return QString();
}

} // namespace

class CTableTemplateTest : public TempDirFixture {
protected:
    // A new database file for each test, so tables such as "Quelle" can be made under the same
    // name in several tests.
    void SetUp() override { m_clDatabase.Create(path(QStringLiteral("User.mdb"))); }
    void TearDown() override { m_clDatabase.Close(); }

    // Gives each row as one string with its values joined by "|", in the order the query delivers
    // them. Comparing such lists checks the row count, the order and the values at once.
    QStringList clRows(const QString& clStrSql)
    {
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenSnapshot, clStrSql);
        QStringList clRows;
        for (; !clSet.IsEOF(); clSet.MoveNext()) {
            QStringList clValues;
            for (int i = 0; i < clSet.GetFieldCount(); ++i) {
                const COleVariant clValue = clSet.GetFieldValue(i);
                // Null is written out as a word, since an empty text would otherwise look the same
                // in the joined row.
                clValues << (clValue.vt == VT_NULL ? QStringLiteral("null") : clValue.cStrGetText());
            }
            clRows << clValues.join(QLatin1Char('|'));
        }
        return clRows;
    }

    // Declared before the database, which is constructed with its address; members are destroyed
    // in reverse order, so the workspace also outlives the database.
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
};

TEST_F(CTableTemplateTest, AHandBuiltFileReadsInAndWritesOutByteForByte)
{
    const QString clStrFile = writeFile(QStringLiteral("Kunden.qtv"), baKunden());
    CTableTemplate clTemplate;
    clTemplate.vLoadFromFile(clStrFile);
    EXPECT_EQ(clTemplate.clInfo().m_strName, QStringLiteral("KUNDEN"));
    EXPECT_EQ(clTemplate.lRecordCount(), 3);
    ASSERT_EQ(clTemplate.clFields().size(), 3u);
    const CTTemplateField& clName = clTemplate.clFields()[1];
    EXPECT_EQ(clName.m_clInfo.m_nType, dbText);
    EXPECT_EQ(clName.m_clInfo.m_lSize, 20);
    EXPECT_EQ(clName.m_clInfo.m_nOrdinalPosition, 1);
    EXPECT_TRUE(clName.m_clInfo.m_bAllowZeroLength);
    EXPECT_EQ(clName.m_clInfo.m_strDefaultValue, QStringLiteral("\"x\""));
    ASSERT_EQ(clName.m_clValues.size(), 3u);
    // The byte FC from the file has become a proper ü, so the text was converted from Windows-1252
    // on reading.
    EXPECT_EQ(clName.m_clValues[1].bstrVal, QStringLiteral("Müller"));
    EXPECT_EQ(clName.m_clValues[2].vt, VT_NULL);

    // No database is needed, since a template loaded from a file carries its values itself.
    clTemplate.vSaveToFile(path(QStringLiteral("Kopie.qtv")), true, nullptr);
    // Compared as hex so that a difference can be read in the test output.
    EXPECT_EQ(readFile(path(QStringLiteral("Kopie.qtv"))).toHex(), baKunden().toHex());
    clTemplate.vSaveToFile(path(QStringLiteral("Leer.qtv")), false, nullptr);
    // Saved without data, the file differs in two ways: the record count is 0 and the values
    // behind the field blocks are gone. Names, dates and field descriptions stay.
    EXPECT_EQ(readFile(path(QStringLiteral("Leer.qtv"))).toHex(), baKunden(0).toHex());
}

TEST_F(CTableTemplateTest, ATableFromAFileKeepsIdsInFileOrderAndContinuesAfterTheHighest)
{
    CTableTemplate clTemplate;
    clTemplate.vLoadFromFile(writeFile(QStringLiteral("Kunden.qtv"), baKunden()));
    clTemplate.vCreateTable(m_clDatabase, QStringLiteral("Neu"), true, {});
    // The last row of the file has the id 5, but the highest is 6. The new row must therefore get
    // 7; counting on from the last row would run into the 6.
    m_clDatabase.Execute(QStringLiteral("INSERT INTO Neu (Name) VALUES ('Schulz')"));
    // Sorted by id, the 5 stands before the 6 although the file has them the other way round.
    // Schulz was added without a value for Aktiv and so shows null there.
    EXPECT_EQ(clRows(QStringLiteral("SELECT ID, Name, Aktiv FROM Neu ORDER BY ID")),
              (QStringList{QStringLiteral("1|Meier|Wahr"), QStringLiteral("5|null|Wahr"), QStringLiteral("6|Müller|Falsch"),
                           QStringLiteral("7|Schulz|null")}));
    // Saved without data, it makes an empty table even when data is asked for.
    CTableTemplate clEmpty;
    clEmpty.vLoadFromFile(writeFile(QStringLiteral("Leer.qtv"), baKunden(0)));
    EXPECT_EQ(clEmpty.lRecordCount(), 0);
    clEmpty.vCreateTable(m_clDatabase, QStringLiteral("Leer"), true, {});
    EXPECT_TRUE(clRows(QStringLiteral("SELECT * FROM Leer")).isEmpty());
}

TEST_F(CTableTemplateTest, DamagedFilesAreRefusedAndChangeNothing)
{
    const QByteArray baGood = baKunden();
    QByteArray baHugeRecords = baGood;
    qToLittleEndian<quint32>(0x40000000, baHugeRecords.data() + 47);   // record count, after name, BOOL, attributes and two dates
    QByteArray baHugeFields = baGood;
    // The field count, four bytes behind the record count.
    qToLittleEndian<quint32>(0xFFFFFFFF, baHugeFields.data() + 51);
    QByteArray baUnknownTag = baGood;
    // The pattern is the start of the first id value: the type 3 in two bytes, then the 1. Only
    // the low byte of the type changes, so the reader meets 0x44 where it expects a type it knows.
    baUnknownTag[baGood.indexOf("\x03\x00\x01\x00", 0) ] = '\x44';
    QByteArray baLongText = baGood;
    // This finds the type and the length 5 in front of "Meier" and raises the length to
    // 0x7FFFFFFF, far more than the file holds.
    baLongText.replace(QByteArray("\x08\x00\x05\x00\x00\x00", 6), QByteArray("\x08\x00\xff\xff\xff\x7f", 6));
    struct Case {
        const char* pszWhat;
        QByteArray baFile;
    };
    // The file's tag lies there as the bytes !VTK, so !VTX is wrong in the fourth byte alone,
    // while all that follows is intact.
    std::vector<Case> clCases{{"no template", QByteArray("!VTX") + baGood.mid(4)},
                              {"empty", QByteArray()},
                              {"claims a billion records", baHugeRecords},
                              {"claims four billion fields", baHugeFields},
                              {"unknown value tag", baUnknownTag},
                              {"text longer than the file", baLongText}};
    // Cuts after 1, 8, 15 bytes and so on. The step of 7 makes the end fall into different parts
    // of header, field blocks and values without trying every length; the whole file is left out
    // because it is valid.
    for (int iCut = 1; iCut < baGood.size(); iCut += 7)
        clCases.push_back({"cut", baGood.left(iCut)});
    // One template serves all cases, so fields left behind by a refused load would show up in the
    // check at the end of each round.
    CTableTemplate clTemplate;
    for (const Case& clCase : clCases) {
        SCOPED_TRACE(clCase.pszWhat);
        const QString clStrFile = writeFile(QStringLiteral("Kaputt.qtv"), clCase.baFile);
        const QString clStrText = cStrFullText([&] { clTemplate.vLoadFromFile(clStrFile); });
        EXPECT_TRUE(clStrText.startsWith(QStringLiteral("Fehler beim Laden einer Tabellenvorlage aus der Datei \"%1\"").arg(clStrFile))) << clStrText.toStdString();
        EXPECT_TRUE(clStrText.contains(QStringLiteral("Korruptes Archiv"))) << clStrText.toStdString();
        EXPECT_TRUE(clTemplate.clFields().empty());
    }
    // A file that is not there is told apart from a damaged one: the message speaks of opening and
    // not of a corrupt archive.
    const QString clStrMissing = path(QStringLiteral("fehlt.qtv"));
    EXPECT_TRUE(cStrFullText([&] { clTemplate.vLoadFromFile(clStrMissing); }).contains(QStringLiteral("Fehler beim Öffnen von \"%1\"").arg(clStrMissing)));
}

TEST_F(CTableTemplateTest, TablesCopiedWithOrWithoutRowsAndTheIdRule)
{
    CTableTemplate clFile;
    clFile.vLoadFromFile(writeFile(QStringLiteral("Kunden.qtv"), baKunden()));
    clFile.vCreateTable(m_clDatabase, QStringLiteral("Quelle"), true, {});

    // Asked for in small letters although the table was made as "Quelle": the table is found
    // regardless of case.
    CTableTemplate clOfTable = CTableTemplate::clOfTable(m_clDatabase, QStringLiteral("quelle"));
    // The same template makes two tables, once with the rows and once with the structure alone, so
    // making the first does not use it up.
    clOfTable.vCreateTable(m_clDatabase, QStringLiteral("Kopie"), true, {});
    clOfTable.vCreateTable(m_clDatabase, QStringLiteral("Struktur"), false, {});
    EXPECT_EQ(clRows(QStringLiteral("SELECT ID, Name FROM Kopie ORDER BY ID")),
              (QStringList{QStringLiteral("1|Meier"), QStringLiteral("5|null"), QStringLiteral("6|Müller")}));
    EXPECT_TRUE(clRows(QStringLiteral("SELECT * FROM Struktur")).isEmpty());
    // Saved with its rows and read again, a table's template holds them in id order.
    clOfTable.vSaveToFile(path(QStringLiteral("Quelle.qtv")), true, &m_clDatabase);
    CTableTemplate clBack;
    clBack.vLoadFromFile(path(QStringLiteral("Quelle.qtv")));
    ASSERT_EQ(clBack.clFields()[0].m_clValues.size(), 3u);
    // In id order, 1, 5, 6, the third value is 6. The hand-built file has a 5 in that place, so
    // this tells the two orders apart.
    EXPECT_EQ(clBack.clFields()[0].m_clValues[2].lVal, 6);

    // A field "ID" that does not count by itself stops the creation; nothing is left.
    CTableTemplate clBadId;
    // Named "ID" but with the attributes 0x21, so it is a plain number without the counting flag.
    clBadId.vLoadFromFile(writeFile(QStringLiteral("Falsch.qtv"), baKunden(3, "ID", 0x21)));
    const QString clStrText = cStrFullText([&] { clBadId.vCreateTable(m_clDatabase, QStringLiteral("Falsch"), true, {}); });
    EXPECT_TRUE(clStrText.startsWith(QStringLiteral("Fehler beim Erzeugen einer neuen Tabelle"))) << clStrText.toStdString();
    EXPECT_TRUE(clStrText.contains(QStringLiteral("ID muss ein AutoIncrement-Feld sein")));
    // A template without "ID" gets one at the end.
    CTableTemplate clNoId;
    clNoId.vLoadFromFile(writeFile(QStringLiteral("OhneId.qtv"), baKunden(3, "Nummer", 0x21)));
    // Puts Name and Aktiv first and the old number last. The columns of the new table follow this
    // order, and the added ID comes after them.
    clNoId.vSetFieldOrder({1, 2, 0});
    clNoId.vCreateTable(m_clDatabase, QStringLiteral("OhneId"), true, {});
    // Nummer keeps its stored 1, 6 and 5 as ordinary data, while the new ID counts the rows 1, 2
    // and 3 in file order.
    EXPECT_EQ(clRows(QStringLiteral("SELECT * FROM OhneId")),
              (QStringList{QStringLiteral("Meier|Wahr|1|1"), QStringLiteral("Müller|Falsch|6|2"), QStringLiteral("null|Wahr|5|3")}));
    CDaoTableDefInfo clInfo;
    // Asking for the refused table throws, so it was not left behind half made.
    EXPECT_THROW(m_clDatabase.GetTableDefInfo(QStringLiteral("Falsch"), clInfo), CDaoException);
}

// A template file holds Windows-1252 texts: a table whose rows hold
// characters beyond it is not saved with its data (the message names the
// field and the row), and a file there already stays as it was; without its
// rows it saves.
TEST_F(CTableTemplateTest, ATextBeyondTheCodePageIsRefusedNotSavedAsQuestionMarks)
{
    CTableTemplate clFile;
    clFile.vLoadFromFile(writeFile(QStringLiteral("Kunden.qtv"), baKunden()));
    clFile.vCreateTable(m_clDatabase, QStringLiteral("Quelle"), true, {});
    // The database stores these characters without loss; only the template file can't hold them.
    // In id order the row with the id 5 is the second, hence "Zeile 2" in the message, and Ω is
    // named because it is the first character that does not fit.
    m_clDatabase.Execute(QStringLiteral("UPDATE Quelle SET Name = 'Ω ≠ ∑ 😀' WHERE ID = 5"));
    CTableTemplate clOfTable = CTableTemplate::clOfTable(m_clDatabase, QStringLiteral("Quelle"));
    // The target exists beforehand with a content of its own, so the test can tell whether a
    // refused save has touched it.
    const QString clStrTarget = writeFile(QStringLiteral("Quelle.qtv"), "alt");
    const QString clStrText = cStrFullText([&] { clOfTable.vSaveToFile(clStrTarget, true, &m_clDatabase); });
    EXPECT_TRUE(clStrText.contains(QStringLiteral("Der Wert des Felds \"Name\" in Zeile 2 enthält das Zeichen \"Ω\", "
                                                  "das eine Tabellenvorlage (Windows-1252) nicht aufnehmen kann.")))
        << clStrText.toStdString();
    EXPECT_EQ(readFile(clStrTarget), "alt");
    // Without rows only names and descriptions are written, and those fit the code page. This time
    // the old content is replaced, and the file loads again with its three fields.
    clOfTable.vSaveToFile(clStrTarget, false, &m_clDatabase);
    CTableTemplate clBack;
    clBack.vLoadFromFile(clStrTarget);
    EXPECT_EQ(clBack.clFields().size(), 3u);
}
