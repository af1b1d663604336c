// One generation run of a data view's data files: the SDB files and the
// JavaScript data libraries of its field bindings, written into one file
// workspace and published by one commit, so a failed run leaves every
// published file as it was.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DataFiles/CAnsiValues.h"
#include "Applikationen/Kestrum/Datenbank/DataFiles/IDataFileRows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <future>
#include <vector>

class CFileWorkspace;
class CSDBField;

class CDataFileGeneration {
public:
    static constexpr quint16 s_wMaxRecords = 64000;

    CDataFileGeneration(long lDataViewId, const QString& clStrSdbDirectory);

    // Generates and commits; a target that cannot be written is offered for
    // retry. Any failure rolls the workspace back and raises CKestrumException
    // "Fehler beim Aktualisieren der Statischen Datenbank" with the cause.
    void vGenerateDataFiles(const QList<SDataFileBinding>& clAryBindings, IDataFileRows& clRows, quint16 wLimit,
                            bool fSdbFiles, bool fLibraries, CFileWorkspace& clWorkspace) const;
    // Writes the files into the workspace without committing.
    void vWriteDataFiles(const QList<SDataFileBinding>& clAryBindings, IDataFileRows& clRows, quint16 wLimit,
                         bool fSdbFiles, bool fLibraries, CFileWorkspace& clWorkspace) const;
    // Commits the changed files; while a target cannot be written the user
    // may retry; cancel raises CKestrumException "Dateioperationen gescheitert".
    static void vCommit(CFileWorkspace& clWorkspace);

    // The records a run reads: LimitRecords when LimitRecordsValid is set, never more than 64000.
    static quint16 wRecordLimit(long lLimitRecords, bool fLimitRecordsValid);
    // A binding's BlockSize (units of 512 bytes) in bytes as the SDB store
    // counts it; a size outside 1 to 64 counts as 64, which is what the
    // consistency check of the bindings makes of it.
    static quint16 wBlockSizeBytes(long lBlockSize);
    // The stored text of a value of the kind: amounts lose their "." and ",".
    static QString cStrStoredValue(const QString& clStrText, int iType);
    // The positions of the data view's libraries in the folder.
    static QList<long> GetJSLibIds(long lDataViewId, const QString& clStrSdbDirectory);
    // The names of the data view's files in the folder: its SDB files, its libraries, or both.
    static QStringList clStrAryDataFiles(long lDataViewId, const QString& clStrSdbDirectory, bool fSdbFiles, bool fLibraries);
    // A run for a data view that no label reads in the browser any more:
    // its files go, committed together; failures as for vGenerateDataFiles.
    void vRemoveDataFiles() const;

private:
    // The files of the kinds the run does not write go with the run: no label uses them any more.
    void vDropUnusedKinds(bool fSdbFiles, bool fLibraries, CFileWorkspace& clWorkspace) const;
    // The stored texts of at most wLimit rows, one list per binding: read
    // column by column on several threads when the rows allow it, else row
    // by row.
    static std::vector<CAnsiValues> clReadColumns(const QList<SDataFileBinding>& clAryBindings, IDataFileRows& clRows, quint16 wLimit);
    // Takes the column's values over.
    void vFillSDBField(CSDBField& clField, const SDataFileBinding& clBinding, CAnsiValues& clValues) const;
    // Throws naming the field and record when a value (or a field's name)
    // holds a character the SDB files cannot hold.
    static void vRefuseWhatSdbFilesCannotHold(const QList<SDataFileBinding>& clAryBindings, const std::vector<CAnsiValues>& clAryColumns);
    // Starts making one library per binding from the columns on worker
    // threads, each written into its staged file in the workspace; the tasks
    // end when every library is written, and raise what writing raised.
    void vStartLibraries(const QList<SDataFileBinding>& clAryBindings, const std::vector<CAnsiValues>& clAryColumns,
                         CFileWorkspace& clWorkspace, std::vector<std::future<void>>& clAryTasks) const;

    long m_lDataViewId;
    QString m_clStrSdbDirectory;
};
