// The SDB files of one data view and its info file.
#include "Applikationen/Kestrum/Applikation/SDB/CSDBTable.h"

#include "Applikationen/Kestrum/Applikation/SDB/CSDBException.h"
#include "Applikationen/Kestrum/Applikation/SDB/CSDBField.h"
#include "Applikationen/Kestrum/Applikation/SDB/SDBDataFile.h"
#include "Applikationen/Kestrum/Applikation/SDB/SDBInfoBytes.h"
#include "Applikationen/Kestrum/Datenbank/DataFiles/CFileWorkspace.h"
#include "Applikationen/Kestrum/Datenbank/DataFiles/CSafeFile.h"
#include "BasicTools/CKestrumPathHandler.h"

#include <QFileInfo>
#include <QSet>

#include <exception>

namespace {
// Keeps the fields of one data view in step with their files. vOpen comes first, since it sets the
// workspace, data view id and info path that the other methods use and that vAttach hands to the
// fields. Adding, updating or removing a field changes the list in memory and that field's own
// files; the info file follows only when the caller runs vWriteInfoFile. All fields share one
// record count, which the first field sets and later ones must match.
constexpr qsizetype s_iSDBTableMaxCount = 65535;
}

CSDBTable::CSDBTable(const QString& clStrSdbDirectory)
    : m_clStrSdbDirectory(clStrSdbDirectory.isEmpty() ? CKestrumPathHandler().cStrGetSdbDirectory() : clStrSdbDirectory)
{
}

// Defaulted here and not in the header, because destroying the unique_ptr members needs the
// complete CSDBField and CSafeFile, which the header only declares.
CSDBTable::~CSDBTable() = default;

QString CSDBTable::cStrInfoFileName(long lDataViewId)
{
    // Data view 42 gives qkDB42_inf.sdb.
    return QStringLiteral("qkDB%1_inf.sdb").arg(lDataViewId);
}

void CSDBTable::vOpen(long lDataViewId, CFileWorkspace* pclWorkspace)
{
    m_lDataViewId = lDataViewId;
    m_pclWorkspace = pclWorkspace;
    // The object outlives this call: vWriteInfoFile opens it again for writing.
    m_pclInfoFile = std::make_unique<CSafeFile>(pclWorkspace);
    QString clStrFolder = m_clStrSdbDirectory;
    if (!clStrFolder.endsWith(QLatin1Char('/')) && !clStrFolder.endsWith(QLatin1Char('\\')))
        clStrFolder += QLatin1Char('/');
    m_clStrInfoPath = clStrFolder + cStrInfoFileName(lDataViewId);
    // Without an info file a new table simply stays empty, with no fields and no records;
    // vWriteInfoFile can create the file later.
    if (!QFileInfo::exists(m_clStrInfoPath))
        return;
    CFileException clError;
    if (!m_pclInfoFile->Open(m_clStrInfoPath, CFile::modeRead | CFile::typeBinary, &clError))
        throw CSDBException(QStringLiteral("Fehler beim Öffnen der Infodatei \"%1\"").arg(m_clStrInfoPath), clError);
    // The header is not examined: the info file is always stored raw.
    m_pclInfoFile->Seek(12, CFile::begin);
    vLoad(m_pclInfoFile.get(), pclWorkspace);
    m_pclInfoFile->Close();
}

void CSDBTable::vAttach(CSDBField& clField) const
{
    // A field needs these four values before it can name, load or write its files, so this runs
    // before the field's own vLoad or vWriteFiles.
    clField.vSetDataViewId(m_lDataViewId);
    clField.vSetRecordCount(m_wRecordCount);
    clField.vSetSdbDirectory(m_clStrSdbDirectory);
    clField.vSetWorkspace(m_pclWorkspace);
}

void CSDBTable::vLoad(CSafeFile* pclFile, CFileWorkspace* pclWorkspace)
{
    try {
        m_clAryFields.clear();
        m_wFieldCount = 0;
        // The order is fixed by vSave: record count, field count, then the fields one after
        // another, each leaving the file position at the start of the next.
        m_wRecordCount = wReadSDBInfoWord(pclFile);
        const quint16 wFields = wReadSDBInfoWord(pclFile);
        for (quint32 i = 0; i < wFields; ++i) {
            auto pclField = std::make_unique<CSDBField>();
            vAttach(*pclField);
            pclField->vLoad(pclFile, pclWorkspace);
            m_clAryFields.push_back(std::move(pclField));
            // Raised field by field, so the count matches the list even when a later field fails
            // to load.
            ++m_wFieldCount;
        }
    } catch (const CException& clError) {
        throw CSDBException(QStringLiteral("Fehler in CSDBTable::vLoad(CSafeFile* , CFileWorkspace*)"), clError);
    }
}

void CSDBTable::vSave(CSafeFile* pclFile, unsigned long* pulBytes)
{
    try {
        vWriteSDBInfoWord(pclFile, m_wRecordCount, pulBytes);
        vWriteSDBInfoWord(pclFile, m_wFieldCount, pulBytes);
        for (const auto& pclField : m_clAryFields)
            pclField->vSave(pclFile, pulBytes);
    } catch (const CException& clError) {
        throw CSDBException(QStringLiteral("Fehler in CSDBTable::vSave(CSafeFile* , unsigned long* "), clError);
    }
}

void CSDBTable::vWriteInfoFile()
{
    // An empty table has no info file; one left from earlier is deleted, so the next vOpen finds
    // none.
    if (m_clAryFields.empty()) {
        if (QFileInfo::exists(m_clStrInfoPath))
            m_pclWorkspace->fDelete(m_clStrInfoPath);
        return;
    }
    CFileException clError;
    if (!m_pclInfoFile->Open(m_clStrInfoPath, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &clError))
        throw CSDBException(QStringLiteral("Fehler beim Öffnen der Info-Datei"), clError);
    // Leaves room for the 12-byte header, whose lengths are known only after vSave has counted the
    // payload.
    m_pclInfoFile->Seek(12, CFile::begin);
    unsigned long ulPayload = 0;
    vSave(m_pclInfoFile.get(), &ulPayload);
    m_pclInfoFile->SetLength(m_pclInfoFile->Seek(0, CFile::current));
    m_pclInfoFile->Seek(0, CFile::begin);
    // Stored raw, so both lengths are equal: a payload of 100 bytes gives 100 and 100 in a file of
    // 112 bytes.
    const QByteArray baHeader = baSDBHeader(false, static_cast<quint32>(ulPayload), static_cast<quint32>(ulPayload));
    m_pclInfoFile->Write(baHeader.constData(), static_cast<unsigned>(baHeader.size()));
    m_pclInfoFile->Close();
}

void CSDBTable::vCheckRecordCount(const CSDBField& clField) const
{
    if (clField.clGetValues().iSize() != m_wRecordCount)
        THROW_SDB(QStringLiteral("Die Anzahl der Datensätze des Feldes stimmt nicht\r\nmit dem Wert überein, der für die "
                                 "Tabelle angegeben wurde"));
}

std::unique_ptr<CSDBField> CSDBTable::pclNewField(CSDBField& clField)
{
    // Keeps the 16-bit field count from wrapping to 0 at the next increment.
    if (m_wFieldCount >= s_iSDBTableMaxCount)
        THROW_SDB(QStringLiteral("Mehr als 65535 Felder in der Tabelle"));
    if (fHasField(clField.lGetFieldBindingId()))
        THROW_SDB(QStringLiteral("vAddField(): FieldBindingId bereits vorhanden"));
    // The first field decides the record count: one with 300 values sets it to 300, and each
    // further field must then bring 300.
    if (!m_clAryFields.empty()) {
        vCheckRecordCount(clField);
    } else {
        // The info file counts records in 16 bits.
        if (clField.clGetValues().iSize() > s_iSDBTableMaxCount)
            THROW_SDB(QStringLiteral("Mehr als 65535 Datensätze in der Tabelle"));
        m_wRecordCount = static_cast<quint16>(clField.clGetValues().iSize());
    }
    auto pclField = std::make_unique<CSDBField>(clField);
    vAttach(*pclField);
    return pclField;
}

void CSDBTable::vAddField(CSDBField& clField)
{
    std::unique_ptr<CSDBField> pclField = pclNewField(clField);
    // The files come before the list entry, so an exception here leaves the list and the field
    // count as they were.
    pclField->vWriteFiles();
    m_clAryFields.push_back(std::move(pclField));
    ++m_wFieldCount;
}

CSDBField& CSDBTable::clReplaceField(CSDBField& clField)
{
    // Both checks run before anything is deleted, so a refused update keeps the old files. The
    // record count must match even when this is the only field.
    vCheckRecordCount(clField);
    const int iIndex = iFindField(clField.lGetFieldBindingId());
    if (iIndex < 0)
        THROW_SDB(QStringLiteral("vUpdateField(): FieldBindingId ist nicht vorhanden"));
    CSDBField& clStored = *m_clAryFields[static_cast<size_t>(iIndex)];
    // The old files follow from the old kind and records per block.
    clStored.vDeleteFiles();
    vAttach(clStored);
    clStored.vSetName(clField.cStrGetName());
    clStored.vSetType(clField.iGetType());
    clStored.vSetBlockSize(clField.wGetBlockSize());
    clStored.clGetValues() = std::move(clField.clGetValues());
    // A moved-from object need not be empty; clearing it makes that certain.
    clField.clGetValues().vClear();
    return clStored;
}

void CSDBTable::vUpdateField(CSDBField& clField)
{
    clReplaceField(clField).vWriteFiles();
}

void CSDBTable::vPutFields(std::vector<CSDBField>& clAryFields)
{
    // What each call would do to the table, in order; only the files wait.
    // Different fields never share a file name, so the order of the
    // deletions and writes of different fields does not matter.
    // A field named twice would be prepared twice at the same time: such a
    // list is put one field after the other.
    QSet<long> clIds;
    for (const CSDBField& clField : clAryFields)
        clIds.insert(clField.lGetFieldBindingId());
    // Ids 7, 9, 7 give a set of 2 for a list of 3, so the fields are handled in turn, and the
    // second 7 updates what the first one left.
    if (clIds.size() != static_cast<qsizetype>(clAryFields.size())) {
        for (CSDBField& clField : clAryFields) {
            if (fHasField(clField.lGetFieldBindingId()))
                vUpdateField(clField);
            else
                vAddField(clField);
        }
        return;
    }
    // The pointers stay valid while m_clAryFields grows, because the vector moves its unique_ptrs
    // and not the fields they own.
    std::vector<CSDBField*> clAryTargets;
    clAryTargets.reserve(clAryFields.size());
    for (CSDBField& clField : clAryFields) {
        if (fHasField(clField.lGetFieldBindingId())) {
            clAryTargets.push_back(&clReplaceField(clField));
        } else {
            m_clAryFields.push_back(pclNewField(clField));
            ++m_wFieldCount;
            clAryTargets.push_back(m_clAryFields.back().get());
            clField.clGetValues().vClear();
        }
    }
    // One slot per field, written only by the thread that prepares it, so the slots need no lock.
    std::vector<std::exception_ptr> clAryErrors(clAryTargets.size());
    vPrepareAndCompressSDBDataFiles(
        clAryTargets.size(),
        [&](size_t i) -> QList<SSDBDataFile>* {
            try {
                clAryTargets[i]->vPrepareFiles();
                // The values are in the payloads now.
                clAryTargets[i]->clGetValues().vClear();
                return &clAryTargets[i]->clAryGetPreparedFiles();
            } catch (...) {
                // The prepare step must not throw, so the exception is kept here; the null result
                // means no payloads, which lets the finish step run and raise it.
                clAryErrors[i] = std::current_exception();
                return nullptr;
            }
        },
        [&](size_t i) {
            // Errors surface in field order: if field 2 fails first, fields 0 and 1 are still
            // written before its exception is raised.
            if (clAryErrors[i])
                std::rethrow_exception(clAryErrors[i]);
            clAryTargets[i]->vWritePreparedFiles();
        });
}

int CSDBTable::iFindField(long lFieldBindingId) const
{
    for (size_t i = 0; i < m_clAryFields.size(); ++i) {
        if (m_clAryFields[i]->lGetFieldBindingId() == lFieldBindingId)
            return static_cast<int>(i);
    }
    return -1;
}

int CSDBTable::bFieldBindingId2Index(long lFieldBindingId) const
{
    // Raises where iFindField would return -1. The index is a position in the list and shifts when
    // an earlier field is removed.
    const int iIndex = iFindField(lFieldBindingId);
    if (iIndex < 0)
        THROW_SDB(QStringLiteral("bFieldBindingId2Index(long lFieldBindingId): FieldBindingId nicht gefunden"));
    return iIndex;
}

bool CSDBTable::fHasField(long lFieldBindingId) const
{
    return iFindField(lFieldBindingId) >= 0;
}

long CSDBTable::lGetFieldBindingId(int iIndex) const
{
    // at() checks the range; an index of -1 becomes a huge size_t and raises std::out_of_range as
    // well.
    return m_clAryFields.at(static_cast<size_t>(iIndex))->lGetFieldBindingId();
}

void CSDBTable::vRemoveField(long lFieldBindingId)
{
    const int iIndex = bFieldBindingId2Index(lFieldBindingId);
    // Taken out of the list first, so the field outlives the erase and can still delete its files.
    std::unique_ptr<CSDBField> pclField = std::move(m_clAryFields[static_cast<size_t>(iIndex)]);
    m_clAryFields.erase(m_clAryFields.begin() + iIndex);
    pclField->vDeleteFiles();
    --m_wFieldCount;
    if (m_clAryFields.empty())
        m_wRecordCount = 0;
}

void CSDBTable::vRemoveAllFields()
{
    // Takes the front field each time, since every removal shifts the rest.
    while (!m_clAryFields.empty())
        vRemoveField(m_clAryFields.front()->lGetFieldBindingId());
}
