// The recovery of a journal that a killed import left: which of its moves it
// carries out. Committed, it places unpacked copies from their unpack folder
// and staged copies from their hidden names, and moves nothing else the
// journal names; not committed, it moves nothing and the copies go.
#include "Applikationen/Kestrum/Datenbank/FileCollection/CImportJournal.h"

#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "support/TempDirFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class CImportJournalTest : public TempDirFixture {
protected:
    static QByteArray baLine(char cKind, const QStringList& clStrFields)
    {
        QByteArray baLine(1, cKind);
        for (const QString& clStrField : clStrFields)
            baLine += ' ' + clStrField.toUtf8().toPercentEncoding();
        return baLine + '\n';
    }

    // The contents of the file, or "-" when there is none.
    static QByteArray content(const QString& clStrPath)
    {
        return QFileInfo::exists(clStrPath) ? readFile(clStrPath) : QByteArray("-");
    }
};

TEST_F(CImportJournalTest, OnlyACommittedImportIsFinishedAndOnlyItsOwnCopiesMove)
{
    // The record of id 1 is there, the one of id 99 is not: that import was not committed.
    const struct {
        long lCommittedId;
        const char* pszUnpackedPlaced;
        const char* pszStagedPlaced;
    } aclCases[] = {
        {1, "entpackt", "gestaged"},
        {99, "-", "-"},
    };
    for (const auto& c : aclCases) {
        // Each case in a project folder of its own.
        const QString clStrCase = QStringLiteral("Fall%1/").arg(c.lCommittedId);
        const auto fnAt = [&](const char* pszName) { return path(clStrCase + QLatin1String(pszName)); };
        CDaoWorkspace clWorkspace;
        CDaoDatabase clDatabase(&clWorkspace);
        QDir().mkpath(fnAt(""));
        CProjectDatabase::vOpen(clDatabase, fnAt("Projekt.mdb"));
        clDatabase.Execute(QStringLiteral("INSERT INTO TEMPLATE (Name, Source) VALUES ('Vorlage', 'neu.htm')"));
        const QString clStrUnpacked = writeFile(clStrCase + QStringLiteral("Temp/FileWorkspaces/Vorlagen/0badc0ffee00-AbCdEf/0"), "entpackt");
        const QString clStrStaged = writeFile(clStrCase + QStringLiteral("Vorlagen/.import-Ab12Cd"), "gestaged");
        const QString clStrForeign = writeFile(clStrCase + QStringLiteral("Fremd/datei.htm"), "fremd");
        QFile clJournal(CImportJournal::cStrJournalPath(clDatabase.GetName()));
        ASSERT_TRUE(clJournal.open(QIODevice::WriteOnly));
        clJournal.write("Telluvo! Importjournal 1\n" + baLine('W', {fnAt("Temp/FileWorkspaces")}) + baLine('S', {clStrStaged})
                        + baLine('M', {clStrUnpacked, fnAt("Vorlagen/neu.htm")}) + baLine('M', {clStrStaged, fnAt("Vorlagen/zwei.htm")})
                        + baLine('M', {clStrForeign, fnAt("Vorlagen/gestohlen.htm")})
                        + baLine('C', {QStringLiteral("[TEMPLATE]"), QString::number(c.lCommittedId)}) + "E\n");
        clJournal.close();

        CImportJournal::vRecover(clDatabase);
        EXPECT_EQ(content(fnAt("Vorlagen/neu.htm")), c.pszUnpackedPlaced) << c.lCommittedId;
        EXPECT_EQ(content(fnAt("Vorlagen/zwei.htm")), c.pszStagedPlaced) << c.lCommittedId;
        // A file the journal names that is neither the import's unpacked nor its staged copy stays.
        EXPECT_EQ(content(fnAt("Vorlagen/gestohlen.htm")), "-") << c.lCommittedId;
        EXPECT_EQ(content(clStrForeign), "fremd") << c.lCommittedId;
        // The copies that were not placed go with the journal.
        EXPECT_EQ(content(clStrStaged), "-") << c.lCommittedId;
        EXPECT_EQ(content(clStrUnpacked), "-") << c.lCommittedId;
        EXPECT_FALSE(QFileInfo::exists(clJournal.fileName())) << c.lCommittedId;
        clDatabase.Close();
    }
}

} // namespace
