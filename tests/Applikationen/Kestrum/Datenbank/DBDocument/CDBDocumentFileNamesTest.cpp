// File names of documents' pages and the start document through a real
// project database: unique names that fit the column, reserved default
// document names, the question about them, the start document's toggle, a
// rename that keeps the page until the new name is stored, and a document
// renamed to its own name.
#include "DocumentFixture.h"

#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "BasicTools/CPathTools.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Checks how documents get, keep and change the file names of their pages. One helper only asks
// for a free name, the other runs the full check and stores the document; the later tests rename
// pages and move the start document on rows loaded from the database. The recording dialogs take
// part in two ways: an answer is queued before a call that will ask, and the messages are read
// after it. Results are mostly read back through new row objects, so they show the stored state.
class DocumentFileNames : public DocumentFixture {
protected:
    QString clStrUnique(const QString& clStrBase, const QString& clStrExtension, long lLeaveOut = 0)
    {
        return pclOpened<CDBDocument>()->clStrGetUniqueFilenameForDokumentName(&clStrBase, m_lPresentation, &clStrExtension, nullptr,
                                                                               lLeaveOut);
    }
    bool fSave(CDBDocument& clDocument, const char* pszName)
    {
        // Passing no source makes the call derive the file name from the document name, which is
        // what the tests look at.
        const QString clStrName = QString::fromUtf8(pszName);
        return clDocument.fCheckAndSaveValidDocumentNameAndSource(&clStrName, nullptr, m_lPresentation, nullptr, m_lTemplate);
    }
};

} // namespace

TEST_F(DocumentFileNames, UniqueNamesFitTheColumnAndAvoidReservedAndUsedOnes)
{
    lDocument("Seite", "seite.htm");
    const QString clStrLong(60, u'x');
    struct Case {
        QString clStrBase;
        const char* pszExtension;
        QString clStrExpected;
    };
    // seite.htm is in use, and the comparison ignores case while the result keeps the case asked
    // for. index is reserved with htm but free with txt, and an empty extension adds no dot. Sixty
    // letters are cut to 46, which with the four of ".htm" makes the full 50.
    const Case aCases[] = {
        {QStringLiteral("neu"), "htm", QStringLiteral("neu.htm")},
        {QStringLiteral("seite"), "htm", QStringLiteral("seite1.htm")},
        {QStringLiteral("SEITE"), "htm", QStringLiteral("SEITE1.htm")},
        {QStringLiteral("index"), "htm", QStringLiteral("index1.htm")},
        {QStringLiteral("index"), "txt", QStringLiteral("index.txt")},
        {QStringLiteral("liesmich"), "", QStringLiteral("liesmich")},
        {clStrLong, "htm", QString(46, u'x') + QStringLiteral(".htm")},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.clStrBase.toStdString());
        const QString clStrName = clStrUnique(c.clStrBase, QString::fromUtf8(c.pszExtension));
        EXPECT_EQ(clStrName, c.clStrExpected);
        EXPECT_LE(clStrName.size(), 50);
    }
    // With the 50 character name taken, the counter needs room too: 45 letters, the digit and
    // ".htm" make 50 again.
    lDocument("Lang", (QString(46, u'x') + QStringLiteral(".htm")).toUtf8().constData());
    EXPECT_EQ(clStrUnique(clStrLong, QStringLiteral("htm")), QString(45, u'x') + QStringLiteral("1.htm")) << "the digit shortens the stem";
}

TEST_F(DocumentFileNames, NewDocumentsGetMappedNamesAndTheReservedNameIsAsked)
{
    CDBDocument clNew(&m_clDatabase);
    clNew.vInit(&m_clDatabase, &m_clInterface);
    // The umlaut is written as two letters and the blank as an underscore, while the hyphen of the
    // second name stays. The two similar names therefore give different files and need no number.
    ASSERT_TRUE(fSave(clNew, "Über uns"));
    EXPECT_EQ(clNew.m_clStrSource, QStringLiteral("Ueber_uns.htm"));
    CDBDocument clSecond(&m_clDatabase);
    clSecond.vInit(&m_clDatabase, &m_clInterface);
    ASSERT_TRUE(fSave(clSecond, "Über-uns"));
    EXPECT_EQ(clSecond.m_clStrSource, QStringLiteral("Ueber-uns.htm"));

    struct Case {
        const char* pszName;
        int iAnswer;
        bool fSaved;
        const char* pszSource;
        bool fStart;
    };
    // The order matters: the cancelled Index stores nothing, so the same name can be used again by
    // the last case. No takes the next free name, Yes takes the reserved name and makes the
    // document the start document.
    const Case aCases[] = {{"Index", IDCANCEL, false, nullptr, false},
                           {"welcome", IDNO, true, "welcome1.htm", false},
                           {"Index", IDYES, true, "index.htm", true}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.iAnswer);
        CDBDocument clDocument(&m_clDatabase);
        clDocument.vInit(&m_clDatabase, &m_clInterface);
        // The question is asked inside the save, so its answer has to wait in the queue
        // beforehand.
        m_clDialogs.vQueueAnswer(c.iAnswer);
        const qsizetype iReports = m_clDialogs.m_aclReports.size();
        EXPECT_EQ(fSave(clDocument, c.pszName), c.fSaved);
        // Exactly one more message, so the text checked next belongs to this case's question.
        ASSERT_EQ(m_clDialogs.m_aclReports.size(), iReports + 1);
        EXPECT_TRUE(m_clDialogs.m_aclReports.last().clStrText.contains(QStringLiteral("Wählen Sie <Ja>")));
        if (!c.fSaved)
            continue;
        EXPECT_EQ(clDocument.m_clStrSource, QString::fromUtf8(c.pszSource));
        EXPECT_EQ(clDocument.m_fIsStartdocument, c.fStart);
    }
    // Two documents from the top of the test and one each for No and Yes.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM DOCUMENT")), 4) << "cancel saved nothing";
}

TEST_F(DocumentFileNames, ADocumentMayBeRenamedToItsOwnNameButNotToAnothersOne)
{
    const long lFirst = lDocument("Shop", "shop.htm");
    lDocument("Kontakt", "kontakt.htm");
    auto pcl = pclDocument(lFirst);
    EXPECT_TRUE(fSave(*pcl, "Shop")) << "its own name";
    // The check for used names must leave the document's own row out, and a change of case alone
    // must still be stored, as the next line reads back.
    EXPECT_TRUE(fSave(*pcl, "shop")) << "its own name in other letters";
    EXPECT_EQ(pclDocument(lFirst)->m_clStrName, QStringLiteral("shop"));
    EXPECT_FALSE(fSave(*pcl, "Kontakt"));
    EXPECT_TRUE(m_clDialogs.m_aclReports.last().clStrText.startsWith(QStringLiteral("Der von Ihnen gewählte Name ist als Dokumentenname")));
    // The refused name leaves the object usable: the next save works and the file name follows the
    // new document name.
    EXPECT_TRUE(fSave(*pcl, "Impressum"));
    EXPECT_EQ(clStrSource(lFirst), QStringLiteral("Impressum.htm"));
}

TEST_F(DocumentFileNames, ARenameKeepsThePageUntilTheNewNameIsStored)
{
    const long lId = lDocument("Seite", "seite.htm");
    lDocument("Andere", "neu.htm");
    auto pcl = pclDocument(lId);
    // The path has to be taken before the rename, because afterwards the document leads to the new
    // file.
    const QString clStrOld = pcl->cStrSourcePath();
    ASSERT_FALSE(clStrOld.isEmpty());
    QFile clPage(clStrOld);
    ASSERT_TRUE(clPage.open(QIODevice::WriteOnly));
    clPage.close();
    // neu.htm belongs to another document, so the name is changed through the reference to the one
    // really stored. Counting starts at 2 here, unlike the names asked for through clStrUnique.
    QString clStrName = QStringLiteral("neu.htm");
    pcl->vRenameSource(clStrName);
    EXPECT_EQ(clStrName, QStringLiteral("neu2.htm"));
    EXPECT_EQ(clStrSource(lId), QStringLiteral("neu2.htm"));
    EXPECT_FALSE(QFile::exists(clStrOld)) << "the old page goes once the name is stored";
    // The page under its new name is only registered as pending; it is keyed by presentation
    // folder and file name.
    EXPECT_TRUE(CDB::pcGetBOD()->clGetPending().contains(QStringLiteral("/Shop/neu2.htm")));
}

TEST_F(DocumentFileNames, TheStartDocumentMovesWithItsNameAndComesBackFree)
{
    const long lFirst = lDocument("Home", "home1.htm");
    const long lSecond = lDocument("Produkte", "Produkte.htm");
    pclDocument(lFirst)->vToggleStartDocument();
    EXPECT_EQ(clStrSource(lFirst), QStringLiteral("index.htm"));
    EXPECT_TRUE(pclDocument(lFirst)->m_fIsStartdocument);
    // Making the second document the start document takes the role from the first, which has to
    // give up index.htm and gets a file name built from its document name Home.
    pclDocument(lSecond)->vToggleStartDocument();
    EXPECT_EQ(clStrSource(lSecond), QStringLiteral("index.htm"));
    EXPECT_FALSE(pclDocument(lFirst)->m_fIsStartdocument);
    EXPECT_EQ(clStrSource(lFirst), QStringLiteral("Home1.htm")) << "home.htm is reserved";
    EXPECT_TRUE(m_clDialogs.m_aclReports.last().clStrCaption == QStringLiteral("Startdokument freigeben"));
    const qsizetype iReports = m_clDialogs.m_aclReports.size();
    // The same call on the current start document gives the role back.
    pclDocument(lSecond)->vToggleStartDocument();
    EXPECT_EQ(clStrSource(lSecond), QStringLiteral("Produkte.htm")) << "a free plain name without a message";
    EXPECT_EQ(m_clDialogs.m_aclReports.size(), iReports);
    auto pcl = pclDocument(lSecond);
    pcl->vSetStartDocument();
    // Unlike the toggle, setting twice must leave the document as start document.
    pcl->vSetStartDocument();
    EXPECT_EQ(clStrSource(lSecond), QStringLiteral("index.htm"));
}
