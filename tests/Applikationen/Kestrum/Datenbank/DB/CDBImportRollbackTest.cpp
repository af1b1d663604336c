// An import that fails or is cancelled leaves no trace: not a row, not a
// change report, not a file in the project's folders or the temporary
// folder, wherever it stops. Damaged, foreign and newer archives are refused
// with their messages, and names in an archive never reach out of their
// folders.
#include "ImportFixture.h"

#include "Applikationen/Kestrum/Datenbank/QKArchive/ArchiveBytes.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CQKArchive.h"
#include "BasicTools/CGZipFile.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QDir>
#include <QFile>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Each test here stops an import on purpose and compares the target project before and after. One
// change for record 4711 is queued before the import starts. A failed import must withdraw its own
// reports and still deliver that one, so the queue shows whether the rollback took too much or too
// little. expectRefused checks a single refusal and queues the change again afterwards, which lets
// tables of cases share one fixture. The cancel test repeats the same steps by hand for every step
// it stops at.
class CDBImportRollbackTest : public ImportFixture {
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        // A change reported before the import is no business of it.
        m_clTargetInterface.vQueueChange(DBD_System, 4711, KoC_Modified);
    }

    // Imports the file, expecting a refusal whose report holds every text.
    void expectRefused(const QString& clStrPath, const QStringList& clStrAryTexts, const char* pszWhat)
    {
        // The path argument is evaluated before this line, so the archive just written and
        // anything a case rearranged already belong to the picture taken before the import.
        const QStringList clStrAryBefore = snapshot();
        // errors() keeps growing over the calls of one test. Remembering its size lets mid() pick
        // out only what this import reports.
        const qsizetype iErrors = errors().size();
        EXPECT_FALSE(importIntoTarget(clStrPath)) << pszWhat;
        const QStringList clStrAryErrors = errors().mid(iErrors);
        // Exactly one message is expected, and the checks below index it. On a mismatch ASSERT
        // leaves only this helper: the caller goes on with its next case, but the change is not
        // queued again at the end.
        ASSERT_EQ(clStrAryErrors.size(), 1) << pszWhat << ": " << clStrAryErrors.join(u'\n').toStdString();
        for (const QString& clStrText : clStrAryTexts)
            EXPECT_TRUE(clStrAryErrors[0].contains(clStrText)) << pszWhat << ": " << clStrAryErrors[0].toStdString();
        EXPECT_EQ(snapshot().join(u'\n').toStdString(), clStrAryBefore.join(u'\n').toStdString()) << pszWhat;
        // The delivered text reads table, id and kind of change. Only the change from before the
        // import may come out; a further entry would be a report about a record that was rolled
        // back.
        EXPECT_EQ(m_clTargetInterface.m_clStrAryDelivered.join(u','), QStringLiteral("17:4711:2")) << pszWhat;
        EXPECT_EQ(m_clTargetInterface.m_iBusy, 0) << pszWhat << ": the busy indicator is off again";
        // Puts the interface back to the state SetUp leaves, because the next call in a loop again
        // expects exactly one delivered change.
        m_clTargetInterface.m_clStrAryDelivered.clear();
        m_clTargetInterface.vQueueChange(DBD_System, 4711, KoC_Modified);
    }

    // The bytes as the export's gzip file holds them.
    QByteArray gzipped(const QByteArray& baPlain)
    {
        // Goes through the real writer so that the stream has a genuine gzip frame. The file is
        // closed before it is read back, since the check sum and length at its end are known only
        // after the last byte.
        const QString clStrPath = path(QStringLiteral("Gepackt.qkm"));
        CGZipFile clFile(clStrPath, CFile::modeCreate | CFile::modeWrite);
        clFile.Write(baPlain.constData(), static_cast<unsigned>(baPlain.size()));
        clFile.Close();
        return readFile(clStrPath);
    }

    // Builds an archive with one resource row and one packed file. The two numbers after the
    // column list are 1 and 1: one row, and a file block behind it. The row itself names the
    // harmless logo.gif, so a refusal can only come from baEntryName in the file block.
    QString resourceBlock(const QByteArray& baEntryName)
    {
        return writeFile(QStringLiteral("Boese.qkr"),
                         ArchiveBytes()
                             .header()
                             .word(6).word(3).text("ID").word(4).text("Name").word(10).text("Source").word(10)
                             .dword(1).dword(1)
                             .word(3).dword(1).word(8).dword(4).raw("Logo").word(8).dword(8).raw("logo.gif")
                             .dword(0xF11EC1C7).dword(1).dword(0).dword(1).text(baEntryName).dword(3).raw("GIF")
                             .end());
    }
};

TEST_F(CDBImportRollbackTest, AFailureAnywhereBeforeTheCommitLeavesRowsChangeReportsAndFilesAsTheyWere)
{
    const QString clStrArchive = arrangeConflicts();
    // The unpacked bytes serve the first case only: cutting the compressed file would break the
    // gzip stream instead of the archive inside it.
    const QByteArray baPlain = baPlainArchive(clStrArchive);
    // fnArrange runs right before its own import and returns the path to import. Hooks and folder
    // changes therefore do not touch the cases ahead of them.
    struct Case {
        const char* pszWhere;
        std::function<QString()> fnArrange;
        QString clStrMessage;
    };
    // The cases follow the course of an import: reading, deciding, inserting, moving files. The
    // last one has to stay last, because it leaves a file in place of the resource folder and
    // nothing puts the folder back for a case behind it.
    const Case aclCases[] = {
        {"beim Lesen", [&] { return writeFile(QStringLiteral("Kurz.qkm"), baPlain.left(baPlain.size() - 30)); },
         QStringLiteral("Unerwartetes Dateiende")},
        {"beim Entscheiden",
         [&] {
             CFiledResource::s_fnDecide = [](CFiledResource&, CDB&) { THROW_KESTRUM(QStringLiteral("Testentscheidung verweigert")); };
             return clStrArchive;
         },
         QStringLiteral("Testentscheidung verweigert")},
        {"nach dem Einfügen",
         [&] {
             // This hook fires inside the second phase, when records are already inserted, so the
             // unchanged snapshot proves that inserted rows are taken back and not merely never
             // written.
             CFiledResource::s_fnAfterInsert = [](CQKArchive&) { THROW_KESTRUM(QStringLiteral("Testfehler nach dem Einfügen")); };
             return clStrArchive;
         },
         QStringLiteral("Testfehler nach dem Einfügen")},
        {"beim Übernehmen der Dateien",
         [&] {
             // The resource folder is a file: its files cannot be staged, and
             // the user cancels the retry.
             QDir().rename(targetResources(), targetResources() + QStringLiteral(".weg"));
             // Opening for writing creates the empty file, and the local object closes it when the
             // lambda returns. The renamed folder keeps its contents under the name ending in
             // .weg.
             QFile clBlock(targetResources());
             clBlock.open(QIODevice::WriteOnly);
             return clStrArchive;
         },
         QStringLiteral("Import abgebrochen")},
    };
    for (const Case& c : aclCases) {
        const QString clStrPath = c.fnArrange();
        expectRefused(clStrPath, {QStringLiteral("Fehler während des Imports"), c.clStrMessage}, c.pszWhere);
        // The hooks are static and would also fire in the next case, where they would hide the
        // failure meant there. They are cleared even when expectRefused gave up early, since its
        // ASSERT returns only from the helper.
        CFiledResource::s_fnDecide = nullptr;
        CFiledResource::s_fnAfterInsert = nullptr;
    }
}

TEST_F(CDBImportRollbackTest, ACancelAtAnyStepBeforeTheCommitLeavesNoTrace)
{
    const QString clStrArchive = arrangeConflicts();
    const QStringList clStrAryBefore = snapshot();
    const QStringList clStrAryQueuedBefore = snapshot(true);
    // A first run that is never cancelled counts the steps, and is rolled back by hand.
    {
        // The file is declared before the archive that points to it, so it is destroyed after it.
        // Leaving the block without calling fImport_Insert is what abandons the import; the
        // comparison behind the block relies on that.
        CGZipFile clFile(clStrArchive, CFile::modeRead);
        CQKArchive clArchive(&clFile, true);
        std::unique_ptr<CDB> pclAny = CDB::GetInstanceFromId(DBD_Coding, &m_clTarget, &m_clTargetInterface);
        ASSERT_TRUE(pclAny->fImport_LoadAndDecide(&clArchive));
        clArchive.clGetArchive().Close();
    }
    // Counts the checks of the first phase only, as the second was not run. It is a lower bound
    // for the loop below, not the number of steps of a whole import.
    const int iSteps = m_clUser.m_iCancelChecks;
    // With hardly any checks the loop would succeed almost at once and prove little.
    ASSERT_GT(iSteps, 10);
    EXPECT_EQ(snapshot(true).join(u'\n').toStdString(), clStrAryQueuedBefore.join(u'\n').toStdString())
        << "an archive deleted after the first phase takes its import with it";
    // Every step until the commit, of both phases; 500 ends a loop that would not.
    for (int iStep = 1; iStep <= 500; ++iStep) {
        // The counter starts again for every import, so that iStep means the same point each time:
        // with 3, the third question whether to cancel is answered with yes.
        m_clUser.m_iCancelChecks = 0;
        m_clUser.m_iCancelAtCheck = iStep;
        const bool fDone = importIntoTarget(clStrArchive);
        // A successful import means that iStep lies behind the last check made. If it succeeded at
        // a step the first phase is known to reach, a cancel would have been ignored, hence the
        // comparison with iSteps.
        if (fDone) {
            EXPECT_GT(iStep, iSteps) << "the commit comes after every step of the first phase";
            break;
        }
        // An import that fails for another reason ends the test here, since further rounds would
        // say nothing about cancelling.
        ASSERT_TRUE(errors().last().contains(QStringLiteral("Import abgebrochen"))) << iStep;
        EXPECT_EQ(snapshot().join(u'\n').toStdString(), clStrAryBefore.join(u'\n').toStdString()) << "cancelled at step " << iStep;
        EXPECT_EQ(m_clTargetInterface.m_clStrAryDelivered.join(u','), QStringLiteral("17:4711:2")) << iStep;
        EXPECT_EQ(m_clTargetInterface.m_iBusy, 0) << iStep;
        m_clTargetInterface.m_clStrAryDelivered.clear();
        m_clTargetInterface.vQueueChange(DBD_System, 4711, KoC_Modified);
    }
    // Also catches a loop that used up its 500 rounds without a success, because the target would
    // then still be as it was.
    EXPECT_NE(snapshot().join(u'\n').toStdString(), clStrAryBefore.join(u'\n').toStdString()) << "a run that was not cancelled imports";
}

// Calls the two phases directly instead of importing in one go, because the queue has to be looked
// at between them, before anything is delivered.
TEST_F(CDBImportRollbackTest, APhaseThatFailsTakesBackOnlyTheChangeReportsOfTheImport)
{
    const QString clStrArchive = arrangeConflicts();
    CFiledResource::s_fnAfterInsert = [](CQKArchive&) { THROW_KESTRUM(QStringLiteral("Testfehler")); };
    CGZipFile clFile(clStrArchive, CFile::modeRead);
    CQKArchive clArchive(&clFile, true);
    std::unique_ptr<CDB> pclAny = CDB::GetInstanceFromId(DBD_Coding, &m_clTarget, &m_clTargetInterface);
    ASSERT_TRUE(pclAny->fImport_LoadAndDecide(&clArchive));
    // One entry is the change queued in SetUp, so a size above 1 shows that there are reports to
    // withdraw at all.
    EXPECT_GT(m_clTargetInterface.m_clAryChangeKind.size(), 1) << "the import reported its records";
    EXPECT_FALSE(pclAny->fImport_Insert(&clArchive, true));
    // The hook's exception ended in a return value of false, and the queue is back to the single
    // earlier change. It is still waiting here, not delivered.
    EXPECT_EQ(m_clTargetInterface.m_clAryChangeId, QList<long>{4711});
    EXPECT_FALSE(pclAny->fImport_Insert(&clArchive, true)) << "a rolled-back import has nothing to insert";
    clArchive.clGetArchive().Close();
}

TEST_F(CDBImportRollbackTest, ARetriedFileStepGoesOnAndTheImportCompletes)
{
    const QString clStrArchive = arrangeConflicts();
    const QString clStrFolder = targetResources();
    QDir().rename(clStrFolder, clStrFolder + QStringLiteral(".weg"));
    // The temporary object creates the empty file and closes it at the end of the statement. The
    // folder has to be renamed first, or its name would not be free.
    QFile(clStrFolder).open(QIODevice::WriteOnly);
    // The user makes room and asks for another try.
    class CRetryingUser : public CScriptedInteraction {
    public:
        explicit CRetryingUser(QString clStrBlock) : m_clStrBlock(std::move(clStrBlock)) {}
        // The base class records the report so that the test can count it, but its answer is
        // dropped in favour of the one chosen here.
        int iReportException(const CException& clException, unsigned uiType, ReportTitle eTitle) override
        {
            CScriptedInteraction::iReportException(clException, uiType, eTitle);
            // The flags carry the icon along with the buttons, so only the button bits are
            // compared. Reports that offer no retry are just confirmed.
            if ((uiType & MB_TYPEMASK) != MB_RETRYCANCEL)
                return IDOK;
            // The blocking file goes first because the folder can only take back its name once it
            // is free. After that the repeated step finds the folder it needs.
            QFile::remove(m_clStrBlock);
            QDir().rename(m_clStrBlock + QStringLiteral(".weg"), m_clStrBlock);
            return IDRETRY;
        }
        QString m_clStrBlock;
    } clUser(clStrFolder);
    std::unique_ptr<CDB> pclAny = CDB::GetInstanceFromId(DBD_Coding, &m_clTarget, &m_clTargetInterface);
    pclAny->vImport(clStrArchive, true);
    // One report means that the first attempt failed and the second went through. Another entry
    // would be a second failure.
    ASSERT_EQ(clUser.m_aclReports.size(), 1);
    EXPECT_TRUE(clUser.m_aclReports[0].clStrText.startsWith(QStringLiteral("Fehler beim Erzeugen des Verzeichnisses \"%1\"").arg(clStrFolder)))
        << clUser.m_aclReports[0].clStrText.toStdString();
    EXPECT_EQ(readFile(CPathTools::cStrAppendPath(clStrFolder, QStringLiteral("banner.gif"))), QByteArray("GIF-B"));
}

TEST_F(CDBImportRollbackTest, DamagedForeignAndNewerArchivesAreRefusedAndChangeNothing)
{
    lAdd(DBD_Coding, {{"Name", "Vorhanden"}}, &m_clTarget);
    // clCodingHead announces table 22 with the columns ID and Name, one row and no files;
    // clCodings adds that row with ID 7 and the five characters of Start. Neither has an end mark,
    // and each case extends a copy, so the cases do not affect one another.
    const ArchiveBytes clCodingHead = ArchiveBytes().header().word(22).word(2).text("ID").word(4).text("Name").word(10).dword(1).dword(0);
    const ArchiveBytes clCodings = ArchiveBytes(clCodingHead).word(3).dword(7).word(8).dword(5).raw("Start");
    struct Case {
        const char* pszWhat;
        QByteArray baFile;
        QStringList clStrAryTexts;
    };
    // The two headings tell how far the import came: the first belongs to files refused on
    // opening, the second to errors met while the tables are read.
    const QString clStrStart = QStringLiteral("Fehler beim Initiieren des Imports");
    const QString clStrInside = QStringLiteral("Fehler während des Imports");
    // These files are written without compression, and the reader takes them too. Some of the
    // damage is worked out from clCodings: leaving out its last 2 bytes keeps Sta where a length
    // of 5 was announced, and mid(6) skips the header so that table 22 follows itself. The lengths
    // sit right behind their limits, 51 for a column of 50 characters and 16 * 1024 * 1024 + 1 =
    // 16777217 for a limit of 16777216. Several announced lengths have no such data behind them,
    // so the refusal must come from the number itself.
    const Case aclCases[] = {
        {"foreign", "Hallo Welt, ich bin kein Archiv", {clStrStart, QStringLiteral("Datei \"Kaputt.qkm\" ist keine Telluvo!-Importdatei")}},
        {"empty", QByteArray(), {clStrStart, QStringLiteral("ist keine Telluvo!-Importdatei")}},
        {"newer", ArchiveBytes().header(2).end(), {clStrStart, QStringLiteral("Neuere Archivversion (2) nicht lesbar")}},
        {"cut in a value", clCodings.bytes().left(clCodings.bytes().size() - 2), {clStrInside, QStringLiteral("Unerwartetes Dateiende")}},
        {"no end mark", clCodings.bytes(), {clStrInside, QStringLiteral("Unerwartetes Dateiende")}},
        {"wrong end mark", ArchiveBytes(clCodings).word(0).dword(0xDA7ABA5F), {clStrInside, QStringLiteral("Unerwartetes Ende des Archivs")}},
        {"table without class", ArchiveBytes(clCodings).word(12).end(), {clStrInside, QStringLiteral("Unbekannte Tabellenkennung (12) im Archiv")}},
        {"archive root", ArchiveBytes().header().word(1).end(), {clStrInside, QStringLiteral("Unbekannte Tabellenkennung (1) im Archiv")}},
        {"table twice", ArchiveBytes(clCodings).raw(clCodings.bytes().mid(6)).end(),
         {clStrInside, QStringLiteral("Die Tabelle 22 kommt im Archiv mehrfach vor")}},
        {"no key column", ArchiveBytes().header().word(22).word(1).text("Name").word(10).dword(0).dword(0).end(),
         {clStrInside, QStringLiteral("Feld \"ID\" nicht gefunden")}},
        // A length that no longer fits its column is named with table and
        // column before a byte of the value is read.
        {"name longer than its column", ArchiveBytes(clCodingHead).word(3).dword(7).word(8).dword(51).raw(QByteArray(51, 'n')).end(),
         {clStrInside, QStringLiteral("Das Archiv ist beschädigt, oder ein Wert ist zu lang: Die Spalte \"Name\" der Tabelle [CODING] "
                                      "fasst höchstens 50 Zeichen, der Wert im Archiv hat 51.")}},
        {"value of 4 GB", ArchiveBytes(clCodingHead).word(3).dword(7).word(8).dword(0xFFFFFFFF).raw("Start").end(),
         {clStrInside, QStringLiteral("fasst höchstens 50 Zeichen, der Wert im Archiv hat 4294967295.")}},
        {"dropped value beyond the archive limit",
         ArchiveBytes().header().word(22).word(2).text("ID").word(4).text("Notiz").word(12).dword(1).dword(0)
             .word(3).dword(7).word(8).dword(16 * 1024 * 1024 + 1).end(),
         {clStrInside, QStringLiteral("Der Wert der Spalte \"Notiz\" der Tabelle [CODING] hat 16777217 Bytes, ein Archiv trägt "
                                      "höchstens 16777216 Bytes je Wert.")}},
        // A key of the archive that is no id of the table's range.
        {"id that is not a number", ArchiveBytes(clCodingHead).word(7).real(std::nan("")).word(8).dword(5).raw("Start").end(),
         {clStrInside, QStringLiteral("Das Archiv ist beschädigt: Ein Datensatz der Tabelle [CODING] hat die ungültige ID nan.")}},
        {"id beyond the range", ArchiveBytes(clCodingHead).word(7).real(1e300).word(8).dword(5).raw("Start").end(),
         {clStrInside, QStringLiteral("Das Archiv ist beschädigt: Ein Datensatz der Tabelle [CODING] hat die ungültige ID 1e+300.")}},
        {"column name of 1 MB", ArchiveBytes().header().word(22).word(1).byte(0xFF).word(0xFFFF).dword(1 << 20).end(),
         {clStrInside, QStringLiteral("ist beschädigt: Ein Name von 1048576 Bytes ist länger als die erlaubten 4096 Bytes.")}},
    };
    for (const Case& c : aclCases)
        expectRefused(writeFile(QStringLiteral("Kaputt.qkm"), c.baFile), c.clStrAryTexts, c.pszWhat);

    // The compressed stream itself: cut off, or failing its check sum.
    const QByteArray baGzip = gzipped(ArchiveBytes(clCodings).end());
    QByteArray baWrongSum = baGzip;
    // A gzip stream ends with four bytes of check sum and four of length, so the eighth byte from
    // the end is the first of the check sum. Flipping bits with 0x55 is certain to change it,
    // while the compressed data stays intact.
    baWrongSum[baWrongSum.size() - 8] = static_cast<char>(baWrongSum[baWrongSum.size() - 8] ^ 0x55);
    // Cutting 12 bytes removes the 8 bytes of the trailer and 4 bytes of compressed data. Both
    // streams are so short that the error already shows in the first block, hence byte 0 and the
    // heading for a failed start.
    const Case aclStreams[] = {
        {"cut gzip", baGzip.left(baGzip.size() - 12),
         {clStrStart, QStringLiteral("ist beschädigt: Die komprimierten Daten sind abgeschnitten. Der Fehler liegt im Block ab Byte 0 "
                                     "der entpackten Daten.")}},
        {"gzip check sum", baWrongSum,
         {clStrStart, QStringLiteral("ist beschädigt: Die komprimierten Daten haben die Prüfsummenprüfung nicht bestanden. "
                                     "Der Fehler liegt im Block ab Byte 0 der entpackten Daten.")}},
    };
    for (const Case& c : aclStreams) {
        expectRefused(writeFile(QStringLiteral("Kaputt.qkm"), c.baFile), c.clStrAryTexts, c.pszWhat);
        // The user is to read the program's own wording, not the raw text of the compression
        // library. errors().last() is the report that expectRefused has just checked.
        for (const char* pszForeign : {"unbekannter Fehler", "incorrect", "Error"})
            EXPECT_FALSE(errors().last().contains(QLatin1String(pszForeign))) << c.pszWhat << ": " << errors().last().toStdString();
    }
}

TEST_F(CDBImportRollbackTest, NamesThatLeadOutOfTheirFoldersAreRefusedBeforeAnythingIsWritten)
{
    const QString clStrOutside = path(QStringLiteral("Ziel/Applikationen/Kestrum"));
    // Backslashes and a drive letter must be refused on every platform, also where they would be
    // ordinary characters of a file name, because an archive may be carried to another system.
    const struct {
        const char* pszWhat;
        QByteArray baEntry;
    } aclEntries[] = {{"parent", "../boese.gif"}, {"deeper", "..\\..\\boese.gif"}, {"absolute", "/tmp/boese.gif"}, {"drive", "C:boese.gif"}};
    for (const auto& c : aclEntries)
        expectRefused(resourceBlock(c.baEntry),
                      {QStringLiteral("Der Dateiname \"%1\" im Archiv ist ungültig").arg(QString::fromLatin1(c.baEntry))}, c.pszWhat);

    // Here the path of a packed entry climbs out of the help folder. The entry has a length of 0,
    // so it is refused for where it leads and not for what it holds.
    const ArchiveBytes clHelp = ArchiveBytes().header().word(16).word(2).text("ID").word(4).text("Name").word(10).dword(1).dword(1)
                                    .word(3).dword(1).word(8).dword(1).raw("A")
                                    .dword(0xF11EC1C7).dword(3).dword(1).dword(1).text("../../../Hilfe").dword(0).end();
    expectRefused(writeFile(QStringLiteral("Hilfe.qkm"), clHelp), {QStringLiteral("führt aus dem Verzeichnis")}, "help folder");

    // These archives hold no file block. The way out is the Destination value of a presentation
    // row, from which the import makes a folder. The length is taken from the text, 11 for the
    // first one, so that the row itself is well formed.
    for (const char* pszDestination : {"../draussen", "/tmp/draussen", "C:\\draussen"}) {
        const ArchiveBytes clSite = ArchiveBytes().header().word(2).word(2).text("ID").word(4).text("Destination").word(10).dword(1).dword(0)
                                        .word(3).dword(1).word(8).dword(static_cast<std::uint32_t>(qstrlen(pszDestination))).raw(pszDestination)
                                        .end();
        expectRefused(writeFile(QStringLiteral("Auftritt.qkp"), clSite), {QStringLiteral("führt aus dem Verzeichnis")}, pszDestination);
    }
    // Looks at the places the names would lead to by their exact paths, independently of what
    // snapshot() covers.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("boese.gif"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("draussen"))));
    EXPECT_FALSE(QFile::exists(CPathTools::cStrAppendPath(clStrOutside, QStringLiteral("boese.gif"))));
}

} // namespace
