// One field of a data view in the SDB store: its values, one per record, and
// the files they are published in, either block files with an offsets file
// (kind 101) or a byte table with a dictionary of its distinct values (kind
// 102). Values are stored trimmed, as Windows-1252 bytes.
#pragma once

#include "Applikationen/Kestrum/Applikation/SDB/SDBDataFile.h"
#include "Applikationen/Kestrum/Datenbank/DataFiles/CAnsiValues.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class CFileWorkspace;
class CSafeFile;

class CSDBField {
public:
    static constexpr long s_lKindBlockFiles = 101;
    static constexpr long s_lKindByteTable = 102;

    CSDBField() = default;
    explicit CSDBField(long lFieldBindingId) : m_lFieldBindingId(lFieldBindingId) {}
    // Takes the values, id, type, name, block size and SDB folder.
    CSDBField(const CSDBField& other);
    CSDBField& operator=(const CSDBField&) = delete;
    virtual ~CSDBField() = default;

    // One entry of the info file, read or written at the file's position;
    // vSave adds the bytes written to *pulBytes.
    virtual void vLoad(CSafeFile* pclFile, CFileWorkspace* pclWorkspace);
    virtual void vSave(CSafeFile* pclFile, unsigned long* pulBytes);

    // Prepares the values and writes a byte table when the values allow one,
    // else block files; raises CSDBException.
    void vWriteFiles();
    // vWriteFiles in two steps: the payloads of the files are made (no file
    // is touched, so fields can be prepared side by side on other threads),
    // then written through the workspace. Both raise CSDBException.
    void vPrepareFiles();
    void vWritePreparedFiles();
    // The payloads made by vPrepareFiles, until they are written.
    QList<SSDBDataFile>& clAryGetPreparedFiles() { return m_clAryPrepared; }
    // The names of the field's files, in the SDB folder.
    void vGetFileNames(QStringList& clStrAryNames) const;
    // Deletes the field's files through the workspace.
    void vDeleteFiles() const;
    // qkDB<data-view id>_<field-binding id>
    QString cStrGetBaseName() const;

    long lGetFieldBindingId() const { return m_lFieldBindingId; }
    void vSetFieldBindingId(long lId) { m_lFieldBindingId = lId; }
    int iGetType() const { return static_cast<int>(m_lType); }
    void vSetType(long lType) { m_lType = lType; }
    QString cStrGetName() const { return m_clStrName; }
    void vSetName(const QString& clStrName) { m_clStrName = clStrName; }
    // In bytes.
    quint16 wGetBlockSize() const { return m_wBlockSize; }
    void vSetBlockSize(quint16 wBytes) { m_wBlockSize = wBytes; }
    long lGetStorageKind() const { return m_lStorageKind; }
    quint16 wGetRecordsPerBlock() const { return m_wRecordsPerBlock; }
    // One value per record, filled by the caller up to the record count.
    CAnsiValues& clGetValues() { return m_clValues; }
    const CAnsiValues& clGetValues() const { return m_clValues; }

    // Set by the table.
    void vSetWorkspace(CFileWorkspace* pclWorkspace) { m_pclWorkspace = pclWorkspace; }
    void vSetRecordCount(quint16 wCount) { m_wRecordCount = wCount; }
    void vSetDataViewId(long lId) { m_lDataViewId = lId; }
    void vSetSdbDirectory(const QString& clStrFolder) { m_clStrSdbDirectory = clStrFolder; }

private:
    // Trims the values, fills the lengths and raises the block size to the longest.
    void vPrepareValues();
    bool fTryByteTable();
    void vPrepareBlockFiles();
    QString cStrPath(const QString& clStrName) const;
    void vAddPrepared(const QString& clStrName, const QByteArray& baPayload);
    const char* pcStored(qsizetype i) const { return m_baStored.constData() + m_clAryStarts.at(i); }

    CFileWorkspace* m_pclWorkspace = nullptr;
    CAnsiValues m_clValues;
    // The trimmed bytes of all values one after another, filled with the
    // lengths; value i starts at m_clAryStarts[i].
    QByteArray m_baStored;
    QList<quint32> m_clAryStarts;
    QList<quint32> m_clAryLengths;
    QList<SSDBDataFile> m_clAryPrepared;
    quint32 m_ulTotalLength = 0;
    QString m_clStrName;
    long m_lStorageKind = s_lKindBlockFiles;
    long m_lType = 1;
    quint16 m_wRecordsPerBlock = 0;
    quint16 m_wBlockSize = 1024;
    quint16 m_wRecordCount = 0;
    quint16 m_wStartEstimate = 0;
    long m_lFieldBindingId = 0;
    long m_lDataViewId = 0;
    QString m_clStrSdbDirectory;
};
