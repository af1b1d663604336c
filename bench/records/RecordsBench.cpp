// A project of N documents in ten presentations, 2N resources and N/2
// actions with four parameters each, in a project database made for the run;
// measured for N = 1000 and N = 10000: the consistency check (test mode, so
// every run sees the same data) of each record class on its own: the
// documents, the actions, their parameters and the resources, the two sizes
// in turns. Prints the time ratio (10000 / 1000) of each class; linear growth
// gives 10, the target is at most 12.
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CTextOutEdit.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include "bench/support/AlternatingRuns.h"
#include "bench/support/RunFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int s_iPresentations = 10;
constexpr int s_iParametersPerAction = 4;
constexpr int s_iRuns = 9;

struct CheckedTable {
    En_DbDataType eTableId;
    const char* pszName;
};
constexpr CheckedTable s_aCheckedTables[] = {
    {DBD_Document, "documents"}, {DBD_Coding, "actions"}, {DBD_CodingParameter, "action parameters"}, {DBD_Resource, "resources"}};

int iResources(int iDocuments) { return 2 * iDocuments; }
int iActions(int iDocuments) { return iDocuments / 2; }

QTemporaryDir& clRecordsFolder()
{
    static QTemporaryDir s_clFolder;
    return s_clFolder;
}

// The project with N documents, made once per N.
QString cStrProject(int iDocuments)
{
    static std::map<int, QString> s_clPaths;
    if (const auto it = s_clPaths.find(iDocuments); it != s_clPaths.end())
        return it->second;
    const QString clStrPath = clRecordsFolder().filePath(QStringLiteral("Projekt%1.mdb").arg(iDocuments));
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    CProjectDatabase::vOpen(clDatabase, clStrPath);
    clWorkspace.BeginTrans();
    for (int i = 0; i < s_iPresentations; ++i)
        clDatabase.Execute(QStringLiteral("INSERT INTO PRESENTATION (Name, Destination) VALUES ('Auftritt %1', 'auftritt%1')").arg(i));
    for (int i = 0; i < iDocuments; ++i)
        clDatabase.Execute(QStringLiteral("INSERT INTO DOCUMENT (Name, Source, PresentationId, Title, Extension) VALUES ('Seite %1', "
                                          "'seite%1.htm', %2, 'Titel %1', 'htm')")
                               .arg(QString::number(i), QString::number(1 + i % s_iPresentations)));
    // The resources' files lie in the resource folder, as the check expects.
    const QDir clResources(CDB::pcGetKPH()->cStrGetResourceDirectory());
    clResources.mkpath(QStringLiteral("."));
    for (int i = 0; i < iResources(iDocuments); ++i) {
        const QString clStrFile = QStringLiteral("datei%1.txt").arg(i);
        QFile clFile(clResources.filePath(clStrFile));
        if (clFile.open(QIODevice::WriteOnly))
            clFile.write("Inhalt");
        clDatabase.Execute(QStringLiteral("INSERT INTO RESOURCE (Name, Source, Type) VALUES ('Datei %1', '%2', 3)").arg(QString::number(i), clStrFile));
    }
    for (int i = 0; i < iActions(iDocuments); ++i)
        clDatabase.Execute(QStringLiteral("INSERT INTO CODING (Name, BodyFormat, ParameterMarker, LegalContext, Producer, Version) VALUES "
                                          "('Aktion %1', '<b>%%Titel%%</b> %%Text%% %%Zahl%% %%Farbe%%', '%%', ' HTM HTML ', 'Hersteller', "
                                          "#1/1/2020#)")
                               .arg(i));
    const char* apszParameters[s_iParametersPerAction][3] = {
        {"Titel", "1", "maxlen=50;case=0;multiline=0"},
        {"Text", "1", "maxlen=200;case=0;multiline=1"},
        {"Zahl", "2", "minvalue=0;maxvalue=10;percent=0"},
        {"Farbe", "3", ""}};
    for (const auto& apszParameter : apszParameters)
    {
        // Empty texts are stored as Null, as the record classes store them.
        const QString clStrProperties =
            *apszParameter[2] ? QStringLiteral("'%1'").arg(QLatin1String(apszParameter[2])) : QStringLiteral("Null");
        clDatabase.Execute(QStringLiteral("INSERT INTO CODINGPARAMETER (Name, Type, Properties, CodingId, [Group]) SELECT "
                                          "'%1', %2, %3, ID, 'Allgemein' FROM CODING WHERE Name LIKE 'Aktion*'")
                               .arg(QLatin1String(apszParameter[0]), QLatin1String(apszParameter[1]), clStrProperties));
    }
    clWorkspace.CommitTrans();
    clDatabase.Close();
    s_clPaths[iDocuments] = clStrPath;
    return clStrPath;
}

// One project opened for all runs of its size.
struct OpenProject {
    explicit OpenProject(int iDocuments) : clDatabase(&clWorkspace) { clDatabase.Open(cStrProject(iDocuments)); }
    ~OpenProject() { clDatabase.Close(); }
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase;
    CApplikationInterface clInterface;
};

// The time of one check of a table, or -1 when it found the generated project inconsistent.
double dCheck(OpenProject& clProject, En_DbDataType eTableId)
{
    std::unique_ptr<CDB> pclRecords = CDB::GetInstanceFromId(eTableId, &clProject.clDatabase, &clProject.clInterface);
    CTextOutEdit clProtocol;
    QList<qint64> clSkip;
    bool fConsistent = true;
    const double dSeconds = BenchRuns::dSecondsOf([&] { fConsistent = pclRecords->CheckTableConsistency(&clProtocol, &clSkip, true); });
    if (fConsistent)
        return dSeconds;
    std::fprintf(stderr, "the generated project is not consistent: %s\n", qPrintable(clProtocol.cStrGetProtocol().left(300)));
    return -1;
}

} // namespace

int main()
{
    BenchRuns::vPointRunFoldersInto(clRecordsFolder().path());
    std::printf("records: N documents in %d presentations, 2N resources, N/2 actions with %d parameters each\n", s_iPresentations,
                s_iParametersPerAction);
    OpenProject clSmall(1000);
    OpenProject clLarge(10000);
    for (const CheckedTable& clTable : s_aCheckedTables)
        BenchRuns::vPrintRatio(std::string("consistency check of the ") + clTable.pszName + " 10000/1000 documents time",
                               BenchRuns::clAlternate(s_iRuns, [&] { return dCheck(clLarge, clTable.eTableId); },
                                                      [&] { return dCheck(clSmall, clTable.eTableId); }),
                               BenchRuns::ERatio::Time, "N=10000", "N=1000", "(target <= 12)");
    return BenchRuns::iExitCode();
}
