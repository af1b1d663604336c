// The update lists (_UPDATE.INF, _ROLLBACK.INF) and the file copier's lists:
// program files with their folder, name, version, date and sizes, collected
// from folders, compared with another list, and read from and written to a
// profile file. Kestrum, the copier and the update program share it.
#pragma once

#include "BasicTools/CRegularExpression.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CFileInfoList {
public:
    CFileInfoList();
    ~CFileInfoList();
    CFileInfoList(const CFileInfoList&) = delete;
    CFileInfoList& operator=(const CFileInfoList&) = delete;

    // Folders relative to the base folder of vCollectFiles, in Windows form ("..\Hilfe").
    void vSetFolders(const QStringList& clStrAryFolders);
    void vSetProgramFolders();

    int iGetCount() const { return static_cast<int>(m_aclEntries.size()); }
    QString cStrGetPath(int i) const { return m_aclEntries[i].clStrPfad; }
    QString cStrGetName(int i) const { return m_aclEntries[i].clStrName; }
    QString cStrGetVersion(int i) const { return m_aclEntries[i].clStrVersion; }
    QString cStrGetDate(int i) const { return m_aclEntries[i].clStrDatum; }
    quint32 dwGetSize(int i) const { return m_aclEntries[i].dwGroesse; }
    quint32 dwGetComprSize(int i) const { return m_aclEntries[i].dwComprGroesse; }
    void vSetComprSize(int i, quint32 dwSize) { m_aclEntries[i].dwComprGroesse = dwSize; }

    void vSetListVersion(unsigned uiVersion) { m_uiListVersion = uiVersion; }
    unsigned iGetListVersion() const { return m_uiListVersion; }
    QString cStrGetListDate() const { return m_clStrListDate; }

    void vClear();
    // Lists the files (not the sub-folders) of every folder under the base
    // folder. A name met before, "_UPDATE.INF" and "_ROLLBACK.INF" included,
    // is a duplicate: not listed, but logged ("\t<path>\r\n"). The file with
    // the name to put first becomes entry 0. A folder that does not exist is
    // skipped. fnProgress, when set, gets the texts of a progress window.
    void vCollectFiles(const QString& clStrBaseFolder, const QStringList* pclStrAryExclusions = nullptr,
                       const QString& clStrFirstName = QString(),
                       const std::function<void(const QString&)>& fnProgress = {}, QString* pclStrDuplicateLog = nullptr);
    // Appends the file unless a wildcard of the exclusions matches its name
    // (without case). Throws CGetLastErrorException when it has no status.
    void vAddFile(const QString& clStrBaseFolder, const QString& clStrFolder, const QString& clStrName,
                  const QStringList* pclStrAryExclusions = nullptr);
    // Appends entry i of another list as it stands, without asking the disk.
    void vAddEntryOf(const CFileInfoList& clOther, int i) { vAppend(clOther.m_aclEntries[i]); }

    // Writes the list; the list date becomes the given one, or now. Throws
    // CGetLastErrorException naming the file when it cannot be written.
    void vWriteInf(const QString& clStrFile, const QString* pclStrDate = nullptr);
    // Reads a list; false with the read error for the first missing or
    // unusable key, and then the list is empty.
    bool fReadInf(const QString& clStrFile, QString& clStrError);

    // Removes the entries that the other list has in the same or a newer state.
    void vCompareWith(const CFileInfoList& clOther);
    // The first entry with the name (without case), or -1.
    int iFindName(const QString& clStrName) const;
    void vRemoveAt(int i);

    static bool fIsGzipName(const QString& clStrName);

private:
    struct SEntry {
        QString clStrPfad;
        QString clStrName;
        QString clStrVersion;
        QString clStrDatum;
        quint32 dwGroesse = 0;
        quint32 dwComprGroesse = 0;
    };

    bool fIsExcluded(const QString& clStrName, const QStringList& clStrAryExclusions);
    void vAppend(SEntry clEntry);

    QStringList m_clStrAryFolders;
    std::vector<SEntry> m_aclEntries;
    unsigned m_uiListVersion = 0;
    QString m_clStrListDate;
    // The exclusions compiled for the list they were given as.
    QStringList m_clStrAryCompiledExclusions;
    std::vector<std::unique_ptr<CRegularExpression>> m_aclExclusions;
    // Upper-cased name to its first index; rebuilt after a removal.
    mutable QHash<QString, int> m_clNameIndex;
    mutable bool m_fNameIndexValid = true;
};

// "%Y%m%d%H%M%S" in local time, and back (an empty text is 1 January 1900).
QString cStrFromOleDateTime(const QDateTime& clDateTime);
QDateTime cOleDateTimeFromStamp(const QString& clStrStamp);
// The list date of an update list; false when it has none.
bool fReadInfDate(const QString& clStrFile, QDateTime& clDateTime);
// Single keys of an update list. Texts are read with the default "!illegal!"
// (which counts as missing), at most 1023 characters; a missing number is -1.
void vWriteInfUnsigned(const QString& clStrSection, const QString& clStrKey, unsigned uiValue, const QString& clStrFile);
bool fReadInfString(const QString& clStrSection, const QString& clStrKey, QString& clStrValue, const QString& clStrFile);
bool fReadInfInt(const QString& clStrSection, const QString& clStrKey, int& iValue, const QString& clStrFile);
