// What templates and template groups decide when an import brings one that
// conflicts with an existing record: an archive exported from the project is
// read back into it, and the imported record decides about the existing one.
#include "Applikationen/Kestrum/Datenbank/FileCollection/CFileCollection.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CImportIdMap.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CQKArchive.h"
#include "BasicTools/CGZipFile.h"

#include "TemplateFolderFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Plays a whole import inside one project: export the template, optionally change the project,
// read the archive back, then ask the imported record about the existing one. The original rows
// are still there at that point, which is what creates the conflict.
class TemplateImportDecisions : public TemplateFolderFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because lAdd and writeFile work on the project it prepares.
        TemplateFolderFixture::SetUp();
        m_lGroup = lAdd(DBD_TemplateGroup, {{"Name", "Basis"}});
        m_lTemplate = lAdd(DBD_Template, {{"Name", "Kopf"}, {"Source", "kopf.htm"}, {"TemplateGroupId", m_lGroup}});
        writeFile(QStringLiteral("Vorlagen/kopf.htm"), "<html><body>Kopf</body></html>");
    }

    // Opens the original row by its ID, as the counterpart for vDecideAbout. It knows two tables
    // only: any ID other than DBD_Template selects from TEMPLATEGROUP.
    std::unique_ptr<CDB> pclExisting(En_DbDataType eTableId, long lId)
    {
        auto pcl = pclOpen(eTableId, QStringLiteral("SELECT * FROM %1 WHERE ID = %2").arg(QLatin1String(eTableId == DBD_Template ? "TEMPLATE" : "TEMPLATEGROUP"), QString::number(lId)));
        EXPECT_TRUE(pcl->IsRecord());
        return pcl;
    }

    // Exports the template with what it carries, reads the archive back into
    // the project and lets fnCheck look at the loaded sets.
    void reimported(const std::function<void(CQKArchive&)>& fnCheck)
    {
        const QString clStrPath = path(QStringLiteral("Kopf.qkt"));
        pclOpen(DBD_Template, QStringLiteral("SELECT * FROM TEMPLATE WHERE ID = %1").arg(m_lTemplate))->vExport(clStrPath, nullptr);
        // Runs after the export and before the import, so the archive keeps the old file content
        // while the project's file can be changed or removed.
        if (m_fnBetween)
            m_fnBetween();
        CGZipFile clFile(clStrPath, CFile::modeRead);
        CQKArchive clArchive(&clFile, true);
        // A table ID of zero ends the loop. Each table's records must be loaded before the next ID
        // is asked for, since the archive is read in sequence.
        while (const std::uint16_t wTableId = clArchive.wReadNextTableId()) {
            std::unique_ptr<CDB> pclRecords = CDB::GetInstanceFromId(static_cast<En_DbDataType>(wTableId), &m_clDatabase, &m_clInterface);
            pclRecords->vLoadRecords(clArchive);
            // The archive takes ownership of the loaded set, and imported() later fetches it from
            // there; the local pointer is empty from here on.
            clArchive.vAddTableRecords(std::move(pclRecords));
        }
        // The check runs while the archive is still open and owns the sets, so references taken
        // inside it must not outlive the callback.
        fnCheck(clArchive);
        clArchive.clGetArchive().Close();
    }

    // The loaded set of the table, on its first imported record.
    static CDB& imported(CQKArchive& clArchive, En_DbDataType eTableId)
    {
        CDB* pclSet = clArchive.pcGetTableRecords(eTableId);
        EXPECT_TRUE(pclSet);
        // Loading leaves the set wherever it stopped; the last modified bookmark brings it to a
        // record, and the next line makes sure that this is the first imported one.
        pclSet->SetBookmark(pclSet->GetLastModifiedBookmark());
        EXPECT_EQ(pclSet->GetID(), pclSet->m_lFirstImportedId);
        return *pclSet;
    }

    long m_lGroup = 0;
    long m_lTemplate = 0;
    // Empty unless a test sets it, in which case reimported() calls it on every run.
    std::function<void()> m_fnBetween;
};

} // namespace

// Checks first what the collection says about the file, then that the copy carried by the archive
// has the same bytes. The path is just "kopf.htm", with the template folder as its base directory.
TEST_F(TemplateImportDecisions, ATemplateTravelsWithItsFileRelativeToTheTemplateFolder)
{
    auto pclTemplate = pclOpen(DBD_Template, QStringLiteral("SELECT * FROM TEMPLATE WHERE ID = %1").arg(m_lTemplate));
    EXPECT_TRUE(pclTemplate->fHasFiles());
    std::unique_ptr<CFileCollection> pclFiles = pclTemplate->pcFCGetFileCollection();
    ASSERT_TRUE(pclFiles);
    EXPECT_EQ(pclFiles->eGetBasisDir(), BD_Templates);
    EXPECT_FALSE(pclFiles->fIsFolder());
    EXPECT_EQ(pclFiles->cStrGetPath(), QStringLiteral("kopf.htm"));
    EXPECT_EQ(pclFiles->cStrGetBaseDirectory(), path(QStringLiteral("Vorlagen")));
    EXPECT_EQ(pclTemplate->cStrGetConflictCriteria(), QStringLiteral("Source = [Source] AND ID <> [ID]"));
    EXPECT_EQ(pclOpen(DBD_TemplateGroup)->cStrGetConflictCriteria(), QStringLiteral("Name = [Name] AND ID <> [ID]"));

    reimported([&](CQKArchive& clArchive) {
        CDB& clLoaded = imported(clArchive, DBD_Template);
        const CFileCollection* pclCopy = clLoaded.pcGetImportedFiles(clLoaded.GetID());
        ASSERT_TRUE(pclCopy);
        EXPECT_EQ(readFile(pclCopy->cStrGetFilePath()), QByteArray("<html><body>Kopf</body></html>"));
    });
}

// An equal file name makes the conflict, but only equal content lets the existing template replace
// the imported one. "Kopp" has the same 30 bytes in length as "Kopf", so comparing sizes would not
// be enough.
TEST_F(TemplateImportDecisions, AnImportedTemplateGivesWayOnlyToAnExistingFileOfTheSameBytes)
{
    struct Case {
        const char* pszName;
        QByteArray baExistingAfterExport;   // empty: the existing file is gone
        bool fReplaced;
    };
    const Case aCases[] = {
        {"same bytes", "<html><body>Kopf</body></html>", true},
        {"one byte differs", "<html><body>Kopp</body></html>", false},
        {"longer", "<html><body>Kopf</body></html>\r\n", false},
        {"existing file missing", QByteArray(), false},
    };
    // The rounds share one file on disk, and each export takes what the round before left there.
    // "same bytes" therefore has to come while the file from SetUp is still in place.
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        m_fnBetween = [&] {
            if (c.baExistingAfterExport.isEmpty())
                QFile::remove(path(QStringLiteral("Vorlagen/kopf.htm")));
            else
                writeFile(QStringLiteral("Vorlagen/kopf.htm"), c.baExistingAfterExport);
        };
        reimported([&](CQKArchive& clArchive) {
            CDB& clLoaded = imported(clArchive, DBD_Template);
            const long lImported = clLoaded.GetID();
            // Taken before the decision, so that the text describes the imported record as it was
            // loaded.
            const QString clStrImported = clLoaded.toString();
            auto pclOld = pclExisting(DBD_Template, m_lTemplate);
            clLoaded.vDecideAbout(pclOld.get());
            CImportIdMap* pclIds = clLoaded.pcGetImportIdMap();
            // Zero means that no replacement was recorded and the imported template stays.
            EXPECT_EQ(pclIds->lGetFinalReplacementId(lImported), c.fReplaced ? m_lTemplate : 0);
            // The text is kept per pair of imported and existing ID, and is null when nothing was
            // replaced.
            const QString* pclStrText = pclIds->pcGetReplacementText(lImported, m_lTemplate);
            if (!c.fReplaced) {
                EXPECT_EQ(pclStrText, nullptr);
                return;
            }
            ASSERT_TRUE(pclStrText);
            EXPECT_EQ(*pclStrText,
                      QStringLiteral("Die importierte Vorlage \"Kopf\" (ID : %1 / Datei : \"kopf.htm\")\r\n"
                                     "wird durch die Vorlage \"Kopf\" (ID : %2 / Datei : \"kopf.htm\")\r\n"
                                     "ersetzt, da sie denselben Dateinamen und binär gleichen Inhalt hat.\r\n\r\n")
                          .arg(QString::number(lImported), QString::number(m_lTemplate)));
            EXPECT_EQ(clStrImported, QStringLiteral("Vorlage \"Kopf\" (ID : %1 / Datei : \"kopf.htm\")\r\n").arg(lImported));
        });
    }
}

// For groups the equal name is enough; there is no content to compare. The replacement is recorded
// in the ID map, but without a text to show the user.
TEST_F(TemplateImportDecisions, AnImportedGroupOfANameInUseGivesWayToTheExistingGroupWithoutAText)
{
    reimported([&](CQKArchive& clArchive) {
        CDB& clLoaded = imported(clArchive, DBD_TemplateGroup);
        const long lImported = clLoaded.GetID();
        auto pclOld = pclExisting(DBD_TemplateGroup, m_lGroup);
        clLoaded.vDecideAbout(pclOld.get());
        EXPECT_EQ(clLoaded.pcGetImportIdMap()->lGetFinalReplacementId(lImported), m_lGroup);
        EXPECT_EQ(clLoaded.pcGetImportIdMap()->pcGetReplacementText(lImported, m_lGroup), nullptr);
    });
}
