// The SDB files of one data view: its fields, each with its own files, and
// the info file qkDB<id>_inf.sdb that lists them with the record count. All
// files go through a file workspace, so one generation is published whole.
#pragma once

#include <QString>

#include <memory>
#include <vector>

class CFileWorkspace;
class CSafeFile;
class CSDBField;

class CSDBTable {
public:
    // The files lie in clStrSdbDirectory, the SDB folder of the
    // application's path handler when none is given.
    explicit CSDBTable(const QString& clStrSdbDirectory = QString());
    virtual ~CSDBTable();
    CSDBTable(const CSDBTable&) = delete;
    CSDBTable& operator=(const CSDBTable&) = delete;

    // Binds the table to the data view and reads its info file when there is one.
    void vOpen(long lDataViewId, CFileWorkspace* pclWorkspace);
    // The info-file payload at the file's position; vSave adds the bytes written to *pulBytes.
    virtual void vLoad(CSafeFile* pclFile, CFileWorkspace* pclWorkspace);
    virtual void vSave(CSafeFile* pclFile, unsigned long* pulBytes);
    // Writes the info file, or removes it when the table has no field.
    void vWriteInfoFile();

    // Adds a copy of the filled field and writes its files.
    void vAddField(CSDBField& clField);
    // Replaces values, name, type and block size of the field with the same
    // id and rewrites its files; the argument's values are emptied.
    void vUpdateField(CSDBField& clField);
    // vAddField for each field whose id the table does not have yet, else
    // vUpdateField, in their order; the fields' files are prepared side by
    // side and then written in the fields' order. The arguments' values are
    // emptied, and the table's fields keep none once their files are made.
    // After a failure the table is to be discarded (its run is rolled back).
    void vPutFields(std::vector<CSDBField>& clAryFields);
    void vRemoveField(long lFieldBindingId);
    void vRemoveAllFields();

    int bFieldBindingId2Index(long lFieldBindingId) const;
    bool fHasField(long lFieldBindingId) const;
    long lGetFieldBindingId(int iIndex) const;
    quint16 wGetRecordCount() const { return m_wRecordCount; }
    quint16 wGetFieldCount() const { return m_wFieldCount; }
    QString cStrGetSdbDirectory() const { return m_clStrSdbDirectory; }

    static QString cStrInfoFileName(long lDataViewId);

private:
    void vCheckRecordCount(const CSDBField& clField) const;
    int iFindField(long lFieldBindingId) const;
    void vAttach(CSDBField& clField) const;
    // The checks of vAddField, and the attached copy that would be added.
    std::unique_ptr<CSDBField> pclNewField(CSDBField& clField);
    // vUpdateField up to writing the new files: the stored field, with the
    // argument's values and its old files deleted.
    CSDBField& clReplaceField(CSDBField& clField);

    CFileWorkspace* m_pclWorkspace = nullptr;
    std::vector<std::unique_ptr<CSDBField>> m_clAryFields;
    quint16 m_wRecordCount = 0;
    quint16 m_wFieldCount = 0;
    long m_lDataViewId = 0;
    std::unique_ptr<CSafeFile> m_pclInfoFile;
    QString m_clStrInfoPath;
    QString m_clStrSdbDirectory;
};
