// The files of one record as they travel in an object archive: a resource or
// template file, or the files of an action's help folder. A collection either
// describes files in place (below a base folder of the project) or holds an
// unpacked copy read from an archive, with the import's decision about it.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"
#include "BasicTools/CKestrumPathHandler.h"

#include <QString>

#include <cstdint>
#include <memory>

class CArchiveStream;
class CFileTransaction;
class CQKArchive;
struct CUnpackFolder;

// The base folder kind, stored as a DWORD in the archive.
enum En_BasisDir : std::uint32_t {
    BD_None = 0,
    BD_Resources = 1,
    BD_Templates = 2,
    BD_ActionHelp = 3
};

// What the import decided about a collection.
enum En_FCDecision {
    FCD_None = 1,
    FCD_Take = 2,
    FCD_Discard = 3
};

class CFileCollection {
public:
    static constexpr std::uint32_t s_dwMagic = 0xF11EC1C7;

    // The base folders are those of the given path handler, which must
    // outlive the collection; without one, those of the application's
    // (CDB::pcGetKPH when the collection is made).
    explicit CFileCollection(const CKestrumPathHandler* pclApplicationPaths = nullptr);
    // Removes an unpacked copy.
    virtual ~CFileCollection();
    CFileCollection(const CFileCollection&) = delete;
    CFileCollection& operator=(const CFileCollection&) = delete;

    // What the collection describes in place: a path relative to the base folder.
    void vSetSource(En_BasisDir eBasisDir, const QString& clStrPath, bool fFolder);

    // Writes the collection's file block (in place files only).
    void vWriteToArchive(CArchiveStream& clArchive);
    // Reads one file block and unpacks its files: a folder into a temporary
    // folder of its own, a single file under a name of its own into the
    // temporary folder that the single files of its kind share.
    static std::unique_ptr<CFileCollection> pcReadFromArchive(CArchiveStream& clArchive,
                                                              const CKestrumPathHandler* pclApplicationPaths = nullptr);

    // True when both describe one file each and the two files have the same
    // contents; a file that cannot be opened makes them different.
    bool fIsEqual(const CFileCollection& other) const;

    void vDecideTake() { m_eDecision = FCD_Take; }
    void vDecideDiscard() { m_eDecision = FCD_Discard; }
    En_FCDecision eGetDecision() const { return m_eDecision; }
    // Carries the decision out in the archive's file transaction, for the
    // imported record of the table with the id that owns the collection:
    // a take stages the unpacked copy under a free name beside its target
    // (telling the record when the name had to change), a discard marks the
    // files in place to be given up. Nothing moves before the transaction
    // is placed. No decision raises.
    void vExecuteDecision(CQKArchive& clArchive, En_DbDataType eTableId, long lRecordId);
    // Before the takes are carried out: an unpacked copy to be taken keeps
    // the name it brings when nothing there has it, so that only names that
    // clash are numbered, and never onto a name another take brings.
    void vReserveTarget(CFileTransaction& clFiles) const;

    En_BasisDir eGetBasisDir() const { return m_eBasisDir; }
    bool fIsFolder() const { return m_fFolder; }
    bool fIsTemporaryCopy() const { return m_fTemporaryCopy; }
    const QString& cStrGetPath() const { return m_clStrPath; }
    const QString& cStrGetTargetPath() const { return m_clStrTargetPath; }
    const QString& cStrGetTempDirectory() const { return m_clStrTempDirectory; }
    // The one file the collection describes: the unpacked copy of a single
    // file, else the path below the base folder.
    QString cStrGetFilePath() const;
    // The unpacked single file the import is about to place: once taken, the
    // copy staged for its target, before that the unpacked copy. Empty for
    // files in place and for folders.
    QString cStrGetPendingFile(const CFileTransaction& clFiles) const;
    std::uint32_t dwGetReserved() const { return m_dwReserved; }

    // The project folder of the kind; an unknown kind raises.
    QString cStrGetBaseDirectory() const;
    static QString cStrGetBaseDirectory(const CKestrumPathHandler& clPaths, std::uint32_t dwBasisDir);

private:
    const CKestrumPathHandler& clPaths() const { return *m_pclPaths; }
    // A folder of its own for the files of an unpacked folder, the shared
    // one for a single file.
    void vCreateTempDirectory(bool fShared);
    void vTake(CQKArchive& clArchive, En_DbDataType eTableId, long lRecordId);
    void vDiscard(CFileTransaction& clFiles);
    void vWriteFile(CArchiveStream& clArchive, const QString& clStrFilePath);
    // Reads one file entry into the temporary folder (a single file under a
    // numbered name); returns the file's name.
    QString clStrReadFile(CArchiveStream& clArchive);

    bool m_fTemporaryCopy = false;
    En_BasisDir m_eBasisDir = BD_None;
    En_FCDecision m_eDecision = FCD_None;
    QString m_clStrPath;
    QString m_clStrTargetPath;
    bool m_fFolder = false;
    QString m_clStrTempDirectory;
    // The application's handler itself, not a copy made from its module
    // path: its folders may have been set apart from the settings file.
    const CKestrumPathHandler* m_pclPaths = nullptr;
    std::uint32_t m_dwReserved = 1;
    // An unpacked folder gets a folder of its own; a single file gets a
    // numbered name in a folder shared while any such copy lives (removing a
    // thousand folders costs far more than a thousand files). Either way two
    // collections of one import never share (or delete) each other's files.
    std::shared_ptr<CUnpackFolder> m_pclTempDir;
    QString m_clStrTempFile;
};
