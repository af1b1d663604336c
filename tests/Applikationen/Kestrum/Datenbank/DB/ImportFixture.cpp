// The two projects of the import tests: the target made fresh per test, the
// source export and the snapshot of everything an import can leave behind.
#include "ImportFixture.h"

#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/CFileCollection.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CImportIdMap.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/DaoInfo.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

// Keeps two complete installations side by side, so that a test can fill the source, export it,
// import the archive into the target and compare the target before and after. SetUp binds the
// build-on-demand service to the target, vWithSourceFolders lends it to the source for a few
// steps, and TearDown unbinds it before the target closes. The state of the target is turned into
// lists of text, so two snapshots compare with one equality. Deliveries are noted before the base
// class handles them, so the notes do not depend on what it does with the queue.
void CDeliveringInterface::vSendChanges()
{
    // The three arrays run in parallel: entry i of each describes one change, so table 6, id 3 and
    // kind 1 become "6:3:1".
    for (qsizetype i = 0; i < m_clAryChangeKind.size(); ++i)
        m_clStrAryDelivered << QStringLiteral("%1:%2:%3").arg(QString::number(m_clAryChangeTable[i]), QString::number(m_clAryChangeId[i]), QString::number(m_clAryChangeKind[i]));
    CRecordingInterface::vSendChanges();
}

void ImportFixture::SetUp()
{
    ProjectFixture::SetUp();
    m_clSourcePaths.vSetModulePath(path(QStringLiteral("Quelle/Container/Pellmoor")));
    m_clTargetPaths.vSetModulePath(path(QStringLiteral("Ziel/Container/Pellmoor")));
    m_clInterface.m_pclPathHandler = &m_clSourcePaths;
    m_clTargetInterface.m_pclPathHandler = &m_clTargetPaths;
    CProjectDatabase::vOpen(m_clTarget, path(QStringLiteral("Ziel.mdb")));
    // This list is reached through a static call and outlives the fixture, so it is emptied here
    // and again in TearDown; records of one test must not reach the next.
    CDB::clGetInvalidRecords().vRemoveDBObjects();
    // The path handler makes its folders when first asked: before any import.
    for (const QString& clStrFolder : {targetDocuments(), targetResources(), m_clTargetPaths.cStrGetTemplateDirectory(),
                                       m_clTargetPaths.cStrGetTempDirectory()})
        ASSERT_TRUE(QFileInfo(clStrFolder).isDir()) << clStrFolder.toStdString();
    // An import that is not quiet brings the pages of the target up to date.
    CDB::pcGetBOD()->vInit(&m_clTarget, &m_clTargetInterface);
}

void ImportFixture::TearDown()
{
    // The hooks are static. Without the reset, the decision set by arrangeConflicts would also
    // apply to later tests.
    CFiledResource::s_fnDecide = nullptr;
    CFiledResource::s_fnAfterInsert = nullptr;
    CDB::clGetInvalidRecords().vRemoveDBObjects();
    // The service was given pointers to members of this fixture, which die with it, so it is
    // unbound while they still exist.
    CDB::pcGetBOD()->vInit(nullptr, nullptr);
    if (m_clTarget.IsOpen())
        m_clTarget.Close();
    ProjectFixture::TearDown();
}

// Needs at least one table, because the export is called on the set of the first. That set is kept
// in pclFirst beyond the loop; the sets of later tables end with their pass, so the list is filled
// from them within it.
QString ImportFixture::exportTables(std::initializer_list<En_DbDataType> aeTables, const QString& clStrName)
{
    CMixedRecordList clList;
    std::unique_ptr<CDB> pclFirst;
    for (const En_DbDataType eTableId : aeTables) {
        std::unique_ptr<CDB> pclRecords = pclOpen(eTableId);
        clList.vAddDBObjects(pclRecords.get());
        if (!pclFirst)
            pclFirst = std::move(pclRecords);
    }
    const QString clStrPath = path(clStrName);
    pclFirst->vExport(clStrPath, &clList);
    return clStrPath;
}

void ImportFixture::vWithSourceFolders(const std::function<void()>& fnSteps)
{
    CDB::pcGetBOD()->vInit(&m_clDatabase, &m_clInterface);
    fnSteps();
    // Puts back the binding made by SetUp. An ASSERT that fails inside the steps only returns from
    // the steps, so this line is still reached.
    CDB::pcGetBOD()->vInit(&m_clTarget, &m_clTargetInterface);
}

bool ImportFixture::importIntoTarget(const QString& clStrPath, bool fQuiet)
{
    // Success is judged by new error reports alone: with two reports from before, the answer is
    // true if there are still two afterwards.
    const qsizetype iBefore = errors().size();
    // The record class is only the way into the import; archives of other tables, such as
    // constants or scripts, come in through it as well.
    std::unique_ptr<CDB> pclAny = CDB::GetInstanceFromId(DBD_TemplateGroup, &m_clTarget, &m_clTargetInterface);
    pclAny->vImport(clStrPath, fQuiet);
    return errors().size() == iBefore;
}

QStringList ImportFixture::errors() const
{
    QStringList clStrAryErrors;
    for (const CScriptedInteraction::Report& clReport : m_clUser.m_aclReports)
        if (clReport.fException && (clReport.uiType & MB_TYPEMASK) == MB_OK)
            clStrAryErrors << clReport.clStrText;
    return clStrAryErrors;
}

QStringList ImportFixture::rows(CDaoDatabase& clDatabase)
{
    QStringList clStrAryRows;
    for (int i = 0; i < clDatabase.GetTableDefCount(); ++i) {
        CDaoTableDefInfo clInfo;
        clDatabase.GetTableDefInfo(i, clInfo);
        // The catalogue of column properties changes with no import.
        if (clInfo.m_strName.startsWith(QStringLiteral("__")))
            continue;
        CDaoRecordset clSet(&clDatabase);
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM [%1]").arg(clInfo.m_strName));
        for (; !clSet.IsEOF(); clSet.MoveNext()) {
            QString clStrRow = clInfo.m_strName;
            for (int iColumn = 0; iColumn < clSet.GetFieldCount(); ++iColumn) {
                const COleVariant clValue = clSet.GetFieldValue(iColumn);
                // NULL is written out so that it differs from an empty text: "|NULL" against a
                // bare "|".
                clStrRow += u'|' + (clValue.IsNull() ? QStringLiteral("NULL") : clValue.cStrGetText());
            }
            clStrAryRows << clStrRow;
        }
    }
    // The SELECT names no order, so the lines are sorted to make two snapshots comparable.
    clStrAryRows.sort();
    return clStrAryRows;
}

QStringList ImportFixture::files(const QString& clStrFolder) const
{
    QStringList clStrAryFiles;
    // Hidden and system entries are included, so that such leftovers of an import show up too.
    QDirIterator clIt(clStrFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (clIt.hasNext()) {
        const QString clStrFile = clIt.next();
        const QFileInfo clInfo(clStrFile);
        QString clStrEntry = QDir(clStrFolder).relativeFilePath(clStrFile);
        // The temporary folders of unpacked files may stay; their files may not.
        if (clInfo.isDir() && (clStrEntry == u"Temp" || clStrEntry.startsWith(QStringLiteral("Temp/"))))
            continue;
        // The content follows the path in hex, so a file overwritten under the same name also
        // shows: "GIF-A" ends in "=4749462d41". A folder is listed by its path alone, which
        // reveals new empty ones.
        if (clInfo.isFile())
            clStrEntry += u'=' + QString::fromLatin1(readFile(clStrFile).toHex());
        clStrAryFiles << clStrEntry;
    }
    clStrAryFiles.sort();
    return clStrAryFiles;
}

QStringList ImportFixture::snapshot(bool fWithQueue)
{
    QStringList clStrAryState = rows(m_clTarget);
    // The queue lives in the interface and not in the database. Its entries are added after the
    // rows were sorted, so they keep their order and a changed order counts as a difference.
    for (qsizetype i = 0; fWithQueue && i < m_clTargetInterface.m_clAryChangeKind.size(); ++i)
        clStrAryState << QStringLiteral("queued %1:%2:%3")
                             .arg(QString::number(m_clTargetInterface.m_clAryChangeTable[i]), QString::number(m_clTargetInterface.m_clAryChangeId[i]), QString::number(m_clTargetInterface.m_clAryChangeKind[i]));
    clStrAryState << files(path(QStringLiteral("Ziel")));
    return clStrAryState;
}

void ImportFixture::vWriteInto(const QString& clStrFolder, const QString& clStrName, const QByteArray& baContent)
{
    // A failed ASSERT returns only from this function; the failure is recorded, but the caller
    // goes on.
    ASSERT_TRUE(QDir().mkpath(clStrFolder));
    QFile clFile(QDir(clStrFolder).filePath(clStrName));
    ASSERT_TRUE(clFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    clFile.write(baContent);
}

QString ImportFixture::arrangeConflicts()
{
    const long lLogo = lAdd(DBD_Resource, {{"Name", "Logo"}, {"Source", "logo.gif"}});
    const long lBanner = lAdd(DBD_Resource, {{"Name", "Banner"}, {"Source", "banner.gif"}});
    vWriteInto(sourceResources(), QStringLiteral("logo.gif"), "GIF-A");
    vWriteInto(sourceResources(), QStringLiteral("banner.gif"), "GIF-B");
    lAdd(DBD_VariableParameter, {{"Value", "neu-logo"}, {"ResourceId", lLogo}});
    lAdd(DBD_VariableParameter, {{"Value", "neu-banner"}, {"ResourceId", lBanner}});
    lAdd(DBD_Coding, {{"Name", "Start"}});
    lAdd(DBD_Presentation, {{"Name", "Auftritt"}, {"Destination", "auftritt"}});

    // The target's resources have other names but the same Source, so the clash lies in the file
    // name. The bytes then differ by case: logo.gif is "GIF-A" on both sides, banner.gif is
    // "GIF-B" in the source and "GIF-X" here.
    m_lOldLogo = lAdd(DBD_Resource, {{"Name", "Alt-Logo"}, {"Source", "logo.gif"}}, &m_clTarget);
    m_lOldBanner = lAdd(DBD_Resource, {{"Name", "Alt-Banner"}, {"Source", "banner.gif"}}, &m_clTarget);
    vWriteInto(targetResources(), QStringLiteral("logo.gif"), "GIF-A");
    vWriteInto(targetResources(), QStringLiteral("banner.gif"), "GIF-X");
    // Points to the old banner, so a test can see whether the reference follows when that resource
    // is replaced.
    m_lOldParameter = lAdd(DBD_VariableParameter, {{"Value", "alt-banner"}, {"ResourceId", m_lOldBanner}}, &m_clTarget);
    lAdd(DBD_Coding, {{"Name", "Start"}}, &m_clTarget);

    // Stays in force after this method returns, so that it covers the import the test runs next;
    // TearDown removes it.
    CFiledResource::s_fnDecide = &CFiledResource::vDecideByContent;
    return exportTables({DBD_Resource, DBD_VariableParameter, DBD_Coding, DBD_Presentation});
}
