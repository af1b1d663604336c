// Data-file generation runs.
#include "Applikationen/Kestrum/Datenbank/DataFiles/CDataFileGeneration.h"

#include "Applikationen/Kestrum/Applikation/SDB/CSDBField.h"
#include "Applikationen/Kestrum/Applikation/SDB/CSDBTable.h"
#include "Applikationen/Kestrum/Applikation/SDB/SDBDataFile.h"
#include "Applikationen/Kestrum/Datenbank/DataFiles/CFileWorkspace.h"
#include "Applikationen/Kestrum/Datenbank/DataFiles/CJsDataLibrary.h"
#include "BasicTools/CInteraction.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/CCodePage.h"
#include "Platform/System/CFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

// Writes the data files of one data view, SDB files and JavaScript libraries, from the rows of a
// source. vGenerateDataFiles reads all rows into one value list per binding, stages every write
// and deletion in a workspace and commits them together, or rolls back on an error. Libraries are
// made on other threads from shared copies of the lists while the calling thread fills the SDB
// table. Bindings and columns correspond by index throughout, and every library thread must have
// ended before the commit.
CDataFileGeneration::CDataFileGeneration(long lDataViewId, const QString& clStrSdbDirectory)
    : m_lDataViewId(lDataViewId), m_clStrSdbDirectory(clStrSdbDirectory)
{
}

// Without a valid limit the maximum applies. A given one is forced into the range, so -5 becomes
// 0, which means no records.
quint16 CDataFileGeneration::wRecordLimit(long lLimitRecords, bool fLimitRecordsValid)
{
    if (!fLimitRecordsValid)
        return s_wMaxRecords;
    return static_cast<quint16>(std::clamp<long>(lLimitRecords, 0, s_wMaxRecords));
}

// The setting counts units of 512 bytes: 8 gives 4096. Anything outside 1 to 64 counts as 64
// units, 32768 bytes, which still fits the 16-bit result.
quint16 CDataFileGeneration::wBlockSizeBytes(long lBlockSize)
{
    constexpr long s_lUnitBytes = 512;
    constexpr long s_lMaxUnits = 64;
    return static_cast<quint16>((lBlockSize < 1 || lBlockSize > s_lMaxUnits ? s_lMaxUnits : lBlockSize) * s_lUnitBytes);
}

// Only type 3 is changed: its dots and commas go, so "1.234,50" is stored as "123450". The
// parallel reading in clReadColumns does the same on bytes with vEraseFromLast, and both must stay
// alike.
QString CDataFileGeneration::cStrStoredValue(const QString& clStrText, int iType)
{
    if (iType != 3)
        return clStrText;
    QString clStrDigits = clStrText;
    clStrDigits.remove(QLatin1Char('.'));
    clStrDigits.remove(QLatin1Char(','));
    return clStrDigits;
}

QList<long> CDataFileGeneration::GetJSLibIds(long lDataViewId, const QString& clStrSdbDirectory)
{
    QList<long> clAryPositions;
    // The underscore after the id keeps data view 1 from matching the files of data view 12.
    const QStringList clStrAryNames =
        QDir(clStrSdbDirectory).entryList({QStringLiteral("qkDB%1_*.js").arg(lDataViewId)}, QDir::Files);
    for (const QString& clStrName : clStrAryNames) {
        const QString clStrBase = QFileInfo(clStrName).completeBaseName();
        // The position is what follows the last underscore: qkDB12_3.js gives 3. A name without
        // digits there gives 0.
        const QByteArray baNumber = clStrBase.mid(clStrBase.lastIndexOf(QLatin1Char('_')) + 1).toLatin1();
        clAryPositions.append(static_cast<long>(std::strtoul(baNumber.constData(), nullptr, 10)));
    }
    return clAryPositions;
}

QStringList CDataFileGeneration::clStrAryDataFiles(long lDataViewId, const QString& clStrSdbDirectory, bool fSdbFiles, bool fLibraries)
{
    QStringList clStrAryPatterns;
    if (fSdbFiles)
        clStrAryPatterns << QStringLiteral("qkDB%1_*.sdb").arg(lDataViewId);
    if (fLibraries)
        clStrAryPatterns << QStringLiteral("qkDB%1_*.js").arg(lDataViewId);
    // Without this return an empty filter list would make QDir list every file of the folder, and
    // vDropUnusedKinds would delete them all when both kinds are in use.
    if (clStrAryPatterns.isEmpty())
        return {};
    return QDir(clStrSdbDirectory).entryList(clStrAryPatterns, QDir::Files, QDir::Name);
}

// The flags name the kinds still in use, so they are passed on negated: the files listed are those
// of the other kinds.
void CDataFileGeneration::vDropUnusedKinds(bool fSdbFiles, bool fLibraries, CFileWorkspace& clWorkspace) const
{
    for (const QString& clStrName : clStrAryDataFiles(m_lDataViewId, m_clStrSdbDirectory, !fSdbFiles, !fLibraries))
        clWorkspace.fDelete(m_clStrSdbDirectory + QLatin1Char('/') + clStrName);
}

void CDataFileGeneration::vRemoveDataFiles() const
{
    // With no files there is nothing to stage, and no commit that could fail or ask the user.
    if (clStrAryDataFiles(m_lDataViewId, m_clStrSdbDirectory, true, true).isEmpty())
        return;
    CFileWorkspace clWorkspace;
    try {
        // Neither kind is in use, so the files of both are deleted.
        vDropUnusedKinds(false, false, clWorkspace);
        vCommit(clWorkspace);
    } catch (const CException& clError) {
        clWorkspace.vRollback();
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Aktualisieren der Statischen Datenbank"), clError);
    }
}

// Takes the values out of clValues, which is empty afterwards; a caller that still needs them must
// have made its copy before.
void CDataFileGeneration::vFillSDBField(CSDBField& clField, const SDataFileBinding& clBinding, CAnsiValues& clValues) const
{
    clField.vSetFieldBindingId(clBinding.lId);
    clField.vSetType(clBinding.iType);
    clField.vSetName(clBinding.clStrName);
    clField.vSetBlockSize(wBlockSizeBytes(clBinding.lBlockSize));
    // The values are stored values already (see vWriteDataFiles).
    clField.clGetValues() = std::move(clValues);
    clValues.vClear();
}

// Returns one list per binding, all of the same length. Sources with random access are read in
// parallel; a negative row count, or a failure there, leads to the reading row by row.
std::vector<CAnsiValues> CDataFileGeneration::clReadColumns(const QList<SDataFileBinding>& clAryBindings, IDataFileRows& clRows,
                                                            quint16 wLimit)
{
    const size_t uColumns = static_cast<size_t>(clAryBindings.size());
    std::vector<CAnsiValues> clAryColumns(uColumns);
    // Each value is turned into its stored text once, for both kinds of files.
    const auto fAmount = [&clAryBindings](size_t i) { return clAryBindings.at(static_cast<qsizetype>(i)).iType == 3; };
    const qsizetype iRows = clRows.iRandomAccessRows(wLimit);
    if (iRows >= 0) {
        // Runs of rows of one column per task, so that the threads end
        // together; each task fills its own run, and each column is then
        // joined from its runs. A value that fails leaves the columns to the
        // row by row reading below, which reports it as it always did.
        constexpr qsizetype s_iRun = 4096;
        // Rounded up: 10000 rows make 3 runs, of 4096, 4096 and 1808 rows. With no rows there are
        // no runs and no tasks.
        const size_t uRuns = static_cast<size_t>((iRows + s_iRun - 1) / s_iRun);
        std::vector<CAnsiValues> clAryRuns(uColumns * uRuns);
        std::atomic<bool> fFailed{false};
        // Tasks are numbered column by column: with 3 runs, task 7 is run 1 of column 2, rows 4096
        // to 8191. Several threads call vAppendText on the source at once, so its implementation
        // must allow that.
        vRunSDBTasks(clAryRuns.size(), [&](size_t uTask) {
            const size_t i = uTask / uRuns;
            const qsizetype iFirst = static_cast<qsizetype>(uTask % uRuns) * s_iRun;
            const qsizetype iEnd = std::min(iFirst + s_iRun, iRows);
            CAnsiValues& clRun = clAryRuns[uTask];
            clRun.vReserve(iEnd - iFirst, 0);
            try {
                // The shared flag lets the other runs stop at their next row once one has failed,
                // as their results will not be used.
                for (qsizetype iRow = iFirst; iRow < iEnd && !fFailed; ++iRow) {
                    clRows.vAppendText(iRow, static_cast<qsizetype>(i), clRun);
                    if (fAmount(i))
                        clRun.vEraseFromLast(".,");
                }
            } catch (...) {
                fFailed = true;
            }
        });
        if (!fFailed) {
            vRunSDBTasks(uColumns, [&](size_t i) {
                qsizetype iBytes = 0;
                for (size_t r = 0; r < uRuns; ++r)
                    iBytes += clAryRuns[i * uRuns + r].iBytes();
                // Reserving the summed size first lets the joins below copy each run once, without
                // growing the buffer in between.
                clAryColumns[i].vReserve(iRows, iBytes);
                for (size_t r = 0; r < uRuns; ++r) {
                    clAryColumns[i].vAppend(clAryRuns[i * uRuns + r]);
                    // Each run is dropped as soon as it is joined, so that the values are not held
                    // twice for longer than needed.
                    clAryRuns[i * uRuns + r].vClear();
                }
            });
            return clAryColumns;
        }
    }
    for (CAnsiValues& clColumn : clAryColumns)
        clColumn.vReserve(wLimit, 0);
    try {
        QStringList clStrAryRow;
        // The limit is tested first, so no row is fetched from the source beyond it.
        for (quint32 ulRow = 0; ulRow < wLimit && clRows.fReadRow(clStrAryRow); ++ulRow) {
            for (size_t i = 0; i < uColumns; ++i) {
                const qsizetype iColumn = static_cast<qsizetype>(i);
                // A row shorter than the bindings gives empty values for the rest. Every column
                // thus gets one value per row, and value n belongs to record n in all of them.
                const QString clStrText = iColumn < clStrAryRow.size() ? clStrAryRow.at(iColumn) : QString();
                clAryColumns[i].vAppend(fAmount(i) ? cStrStoredValue(clStrText, 3) : clStrText);
            }
        }
    } catch (const CException& clError) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Füllen eines SBD-Felds mit Daten"), clError);
    }
    return clAryColumns;
}

void CDataFileGeneration::vWriteDataFiles(const QList<SDataFileBinding>& clAryBindings, IDataFileRows& clRows,
                                          quint16 wLimit, bool fSdbFiles, bool fLibraries,
                                          CFileWorkspace& clWorkspace) const
{
    std::vector<CAnsiValues> clAryColumns = clReadColumns(clAryBindings, clRows, wLimit);
    // This comes before the first use of the workspace, so a refused run has staged nothing.
    if (fSdbFiles)
        vRefuseWhatSdbFilesCannotHold(clAryBindings, clAryColumns);
    // The first column speaks for all, since they have equal length; without bindings the count is
    // 0.
    const quint16 wRecordCount = clAryColumns.empty() ? 0 : static_cast<quint16>(clAryColumns.front().iSize());

    vDropUnusedKinds(fSdbFiles, fLibraries, clWorkspace);
    CSDBTable clTable(m_clStrSdbDirectory);
    if (fSdbFiles) {
        clTable.vOpen(m_lDataViewId, &clWorkspace);
        // With another record count no existing field is kept. Otherwise only the fields whose
        // binding is gone are removed below, and the others are updated in place.
        if (clTable.wGetRecordCount() != wRecordCount)
            clTable.vRemoveAllFields();
        // Going from the last field down, a removal does not shift the fields still to be looked
        // at.
        for (int i = clTable.wGetFieldCount() - 1; i >= 0; --i) {
            const long lId = clTable.lGetFieldBindingId(i);
            if (std::none_of(clAryBindings.begin(), clAryBindings.end(),
                             [lId](const SDataFileBinding& clBinding) { return clBinding.lId == lId; }))
                clTable.vRemoveField(lId);
        }
    }
    if (fLibraries) {
        // Obsolete libraries go with the rest of the run, so a failed run keeps them.
        for (const long lPosition : GetJSLibIds(m_lDataViewId, m_clStrSdbDirectory)) {
            // Libraries are matched by position, not by binding id as the SDB fields are, because
            // their file names carry the position.
            if (std::none_of(clAryBindings.begin(), clAryBindings.end(),
                             [lPosition](const SDataFileBinding& clBinding) { return clBinding.lPosition == lPosition; }))
                clWorkspace.fDelete(m_clStrSdbDirectory + QLatin1Char('/')
                                    + CJsDataLibrary::GetJsLibFileName(m_lDataViewId, lPosition));
        }
    }
    // The libraries' texts depend on nothing but the values: they are made
    // and written into the workspace on other threads while this one writes
    // the SDB files.
    std::vector<std::future<void>> clAryLibraryTasks;
    // This must precede vFillSDBField, which moves the values out of the columns; the threads work
    // on copies made before that. If the SDB part throws, destroying the futures waits for their
    // threads, so none still writes when the caller rolls back.
    if (fLibraries)
        vStartLibraries(clAryBindings, clAryColumns, clWorkspace, clAryLibraryTasks);
    if (!fSdbFiles)
        clAryColumns.clear(); // the libraries' threads hold the values now
    if (fSdbFiles) {
        // Each binding's field is added, or updated when the table has it.
        std::vector<CSDBField> clAryFields(static_cast<size_t>(clAryBindings.size()));
        for (qsizetype i = 0; i < clAryBindings.size(); ++i)
            vFillSDBField(clAryFields[static_cast<size_t>(i)], clAryBindings.at(i), clAryColumns[static_cast<size_t>(i)]);
        clTable.vPutFields(clAryFields);
        // Written last, when the table has all its fields.
        clTable.vWriteInfoFile();
    }
    // Waits for each library and rethrows what its thread threw, so that a failed library reaches
    // the caller before the commit.
    for (std::future<void>& clTask : clAryLibraryTasks)
        clTask.get();
}

// Stops at the first offence, in binding order and with a field's name before its values; returns
// silently when everything fits. cStrFirstWithoutByte gives an empty string for a text that fits.
void CDataFileGeneration::vRefuseWhatSdbFilesCannotHold(const QList<SDataFileBinding>& clAryBindings,
                                                         const std::vector<CAnsiValues>& clAryColumns)
{
    // The SDB files hold Windows-1252 bytes and nothing else: a character they
    // lack is refused before anything is written, rather than written as '?'.
    const auto vRefuse = [](const QString& clStrWhere, const QString& clStrText) {
        THROW_KESTRUM(QStringLiteral("%1 enthält das Zeichen \"%2\", das die Statische Datenbank (Windows-1252) nicht aufnehmen kann.")
                          .arg(clStrWhere, CCodePage::cStrFirstWithoutByte(clStrText)));
    };
    for (size_t i = 0; i < clAryColumns.size(); ++i) {
        const QString& clStrField = clAryBindings.at(static_cast<qsizetype>(i)).clStrName;
        if (!CCodePage::cStrFirstWithoutByte(clStrField).isEmpty())
            vRefuse(QStringLiteral("Der Name des Felds \"%1\"").arg(clStrField), clStrField);
        const QList<CAnsiValues::SWide>& clAryWide = clAryColumns[i].clWideValues();
        // The wide values are in index order, so the first is the earliest record. Records are
        // counted from 1 in the message: index 0 is record 1.
        if (!clAryWide.isEmpty())
            vRefuse(QStringLiteral("Der Wert des Felds \"%1\" im Datensatz %2").arg(clStrField, QString::number(clAryWide.first().iIndex + 1)),
                    clAryWide.first().clStrText);
    }
}

void CDataFileGeneration::vStartLibraries(const QList<SDataFileBinding>& clAryBindings, const std::vector<CAnsiValues>& clAryColumns,
                                          CFileWorkspace& clWorkspace, std::vector<std::future<void>>& clAryTasks) const
{
    // Besides having nothing to do, the clamp below would get an upper bound of 0 under its lower
    // bound of 1, which is undefined.
    if (clAryColumns.empty())
        return;
    // The workspace hands out the staged files here, on this thread; each
    // thread then writes its own. Of two bindings with one position the
    // later one's library is the one written, as when they were written in turn.
    struct SLibrary {
        long lPosition;
        QString clStrFieldName;
        int iType;
        QString clStrStagedPath; // empty when a later binding writes the file
    };
    // Shared ownership, as this method returns while the threads are still running.
    auto pclLibraries = std::make_shared<std::vector<SLibrary>>();
    for (qsizetype i = 0; i < clAryBindings.size(); ++i) {
        const SDataFileBinding& clBinding = clAryBindings.at(i);
        // With the positions 2, 5, 2 the first binding is superseded and the third writes the
        // file, so two threads never write to the same one.
        const bool fSuperseded = std::any_of(clAryBindings.begin() + i + 1, clAryBindings.end(),
                                             [&clBinding](const SDataFileBinding& clLater) { return clLater.lPosition == clBinding.lPosition; });
        const QString clStrPath = m_clStrSdbDirectory + QLatin1Char('/') + CJsDataLibrary::GetJsLibFileName(m_lDataViewId, clBinding.lPosition);
        pclLibraries->push_back({clBinding.lPosition, clBinding.clStrName, clBinding.iType,
                                 fSuperseded ? QString() : clWorkspace.cStrGetWritePath(clStrPath, false)});
    }
    // A few threads take the fields one after another.
    const size_t uThreads = std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 1, clAryColumns.size());
    auto pclNext = std::make_shared<std::atomic<size_t>>(0);
    // The threads' share of the value lists (nothing is copied). Each list is
    // dropped by the one thread that takes it, once its library is made, so
    // freeing the values happens there when the SDB files are done with them.
    auto pclColumns = std::make_shared<std::vector<CAnsiValues>>(clAryColumns);
    for (size_t t = 0; t < uThreads; ++t) {
        // The launch policy forces a thread at once; a deferred task would only run at get(),
        // after the SDB files. The id is captured by value, so the threads do not use this object.
        clAryTasks.push_back(std::async(std::launch::async, [lDataViewId = m_lDataViewId, pclNext, pclColumns, pclLibraries]() {
            // The atomic increment hands each index to exactly one thread, so that thread may
            // change its list without a lock.
            for (size_t i = (*pclNext)++; i < pclColumns->size(); i = (*pclNext)++) {
                const SLibrary& clTarget = (*pclLibraries)[i];
                // A superseded binding writes nothing, but its list is still released below.
                if (!clTarget.clStrStagedPath.isEmpty()) {
                    CJsDataLibrary clLibrary(lDataViewId, clTarget.lPosition);
                    clLibrary.vAppendValues(std::as_const((*pclColumns)[i]));
                    CFile clFile(clTarget.clStrStagedPath, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
                    clLibrary.vWrite(clFile, clTarget.clStrFieldName, clTarget.iType);
                    clFile.Close();
                }
                (*pclColumns)[i].vClear();
            }
        }));
    }
}

// Repeats the commit as long as it fails and the user chooses to retry. Cancelling ends the loop
// with an exception; rolling back is left to the callers.
void CDataFileGeneration::vCommit(CFileWorkspace& clWorkspace)
{
    QString clStrError;
    while (clWorkspace.iCommit(&clStrError, true) != CFileWorkspace::ceNone) {
        if (CInteraction::instance().iMessageBox(clStrError, MB_RETRYCANCEL) != IDRETRY)
            THROW_KESTRUM(QStringLiteral("Dateioperationen gescheitert"));
        // The next attempt reports its own error, not the previous one.
        clStrError.clear();
    }
}

void CDataFileGeneration::vGenerateDataFiles(const QList<SDataFileBinding>& clAryBindings, IDataFileRows& clRows,
                                             quint16 wLimit, bool fSdbFiles, bool fLibraries,
                                             CFileWorkspace& clWorkspace) const
{
    try {
        vWriteDataFiles(clAryBindings, clRows, wLimit, fSdbFiles, fLibraries, clWorkspace);
        // The commit is in the same try block as the writing, so a cancelled commit is rolled back
        // like a failed write.
        vCommit(clWorkspace);
    } catch (const CException& clError) {
        clWorkspace.vRollback();
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Aktualisieren der Statischen Datenbank"), clError);
    }
}
