// Loading an action label with a document parameter in the tag link
// manager, for projects of N = 1000 and N = 10000 documents with 5 named
// anchors each: the document choices are built and a document row fills
// its list from them and finds the stored value. Prints the time ratio
// (10000 / 1000) of runs taken in turns; linear growth gives 10, the goal
// is at most 12.
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CDocumentRow.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CTagPropertyList.h"
#include "Applikationen/Kestrum/Manager/Taglinker/DocumentChoices.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include "bench/support/AlternatingRuns.h"
#include "bench/support/RunFolders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>


#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int s_iAnchorsPerDocument = 5;

QTemporaryDir& clBenchFolder()
{
    static QTemporaryDir s_clFolder;
    return s_clFolder;
}

// The project of N documents in one presentation, each with its anchors; made once per N.
QString cStrProject(int iDocuments)
{
    static std::map<int, QString> s_clPaths;
    if (const auto it = s_clPaths.find(iDocuments); it != s_clPaths.end())
        return it->second;
    const QString clStrPath = clBenchFolder().filePath(QStringLiteral("Projekt%1.mdb").arg(iDocuments));
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    CProjectDatabase::vOpen(clDatabase, clStrPath);
    clWorkspace.BeginTrans();
    clDatabase.Execute(QStringLiteral("INSERT INTO PRESENTATION (ID, Name, Destination) VALUES (1, 'Web', 'web')"));
    for (int i = 1; i <= iDocuments; ++i) {
        clDatabase.Execute(QStringLiteral("INSERT INTO DOCUMENT (ID, Name, Source, PresentationId) VALUES (%1, 'Seite %1', 's%1.htm', 1)").arg(i));
        for (int j = 0; j < s_iAnchorsPerDocument; ++j)
            clDatabase.Execute(QStringLiteral("INSERT INTO VARIABLE (Name, DocumentId, CreatesNamedAnchor) VALUES ('Marke%1', %2, True)")
                                   .arg(j)
                                   .arg(i));
    }
    clWorkspace.CommitTrans();
    clDatabase.Close();
    s_clPaths[iDocuments] = clStrPath;
    return clStrPath;
}

// Opens the project of N documents; each run loads the label's document
// row once and answers its time, negative when the stored anchor is not found.
class CLoad {
public:
    explicit CLoad(int iDocuments) : m_iDocuments(iDocuments) { m_clDatabase.Open(cStrProject(iDocuments)); }
    ~CLoad() { m_clDatabase.Close(); }
    double dRun()
    {
        bool fFound = false;
        const double dSeconds = BenchRuns::dSecondsOf([&] {
            vBuildDocumentChoices(&m_clDatabase, m_clChoices);
            SParameterRowArgs clArgs;
            clArgs.pclDatabase = &m_clDatabase;
            clArgs.clStrName = QStringLiteral("Ziel");
            clArgs.pclList = &m_clList;
            clArgs.clValue = CIPCValue(QStringLiteral("%1#Marke3").arg(m_iDocuments / 2));
            clArgs.clValue.vSetDisplayText(QString());
            clArgs.clValue.vSetReference(true);
            auto pclRow = std::make_unique<CDocumentRow>(clArgs);
            pclRow->vSetDocuments(&m_clChoices);
            CDocumentRow* pclAdded = pclRow.get();
            m_clList.AddItem(std::move(pclRow));
            fFound = !pclAdded->fIsUnresolved() && m_clChoices.iGetSize() == m_iDocuments * (1 + s_iAnchorsPerDocument);
            m_clList.DeleteAllItems();
        });
        return fFound ? dSeconds : -1;
    }

private:
    int m_iDocuments;
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CTagPropertyList m_clList;
    CIPCValueArray m_clChoices;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchRuns::vPointRunFoldersInto(clBenchFolder().path());
    QApplication clApp(argc, argv);
    std::printf("taglinker: loading a label with a document parameter, N documents with %d anchors each\n", s_iAnchorsPerDocument);
    CLoad clLarge(10000);
    CLoad clSmall(1000);
    const BenchRuns::SComparison clRuns =
        BenchRuns::clAlternate(7, [&] { return clLarge.dRun(); }, [&] { return clSmall.dRun(); });
    BenchRuns::vPrintRatio("document parameter load 10000/1000 time", clRuns, BenchRuns::ERatio::Time, "10000", "1000",
                           "(goal <= 12)");
    return BenchRuns::iExitCode();
}
