// The OBJECT script object: the record an object script runs on and its file.
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Object.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CKestrumException.h"
#include "Platform/Script/CScriptError.h"
#include "Platform/Script/CScriptMemberTable.h"
#include "Platform/Script/ScriptConvert.h"
#include "Platform/System/CAtomicFile.h"
#include "Platform/System/CCodePage.h"

#include <QFile>

#include <cerrno>

namespace ScriptObjects {

namespace {

// Lets a script see one database record and read or rewrite the text of the file behind it. vInit
// has to succeed first, because the other methods use the record it opens without testing the
// pointer. A script call arrives as a name, iGetMemberId turns it into a number, and vInvoke picks
// the method for that number and converts argument and result. The enumerators therefore have to
// stay in step with the name table that follows. Failures of the file itself leave Read and Write
// as script errors raised through vThrowFileError.
enum EObjectMember { ObjectName, ObjectType, ObjectFileURL, ObjectFilePath, ObjectFileName, ObjectFileExtension, ObjectRead, ObjectWrite };

const CScriptMemberTable s_clObjectMembers{"Name", "Type", "FileURL", "FilePath", "FileName", "FileExtension", "Read", "Write"};

constexpr long s_lObjectReadError = 1310;
constexpr long s_lObjectWriteError = 1075;

QString cStrObjectQuotedWithBlank(const QString& clStrText)
{
    // Only a blank triggers the quotes: a b.txt comes back as "a b.txt", while ab.txt stays as it
    // is.
    return clStrText.contains(u' ') ? u'"' + clStrText + u'"' : clStrText;
}

CFileException clObjectFileError(const QString& clStrPath)
{
    // errno is copied first, because the calls that build the exception may overwrite it; for the
    // same reason this function has to run directly after the failed file call.
    const long lError = errno;
    return CFileException(CFileException::OsErrorToException(lError), lError, clStrPath);
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares CDB, and
// the unique_ptr needs the complete class to delete it.
CScriptObject_Object::CScriptObject_Object() = default;
CScriptObject_Object::~CScriptObject_Object() = default;

int CScriptObject_Object::iGetMemberId(const QString& clStrName)
{
    return s_clObjectMembers.iFind(clStrName);
}

int CScriptObject_Object::iGetDefaultMemberId()
{
    return ObjectName;
}

void CScriptObject_Object::vInvoke(int iMemberId, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult)
{
    vRequireGet(eKind);
    switch (EObjectMember(iMemberId)) {
    case ObjectName: rResult = CScriptValue::clString(Name()); return;
    case ObjectType: rResult = CScriptValue::clLong(int32_t(Type())); return;
    case ObjectFileURL: rResult = CScriptValue::clString(FileURL()); return;
    case ObjectFilePath: rResult = CScriptValue::clString(FilePath()); return;
    case ObjectFileName: rResult = CScriptValue::clString(FileName()); return;
    case ObjectFileExtension: rResult = CScriptValue::clString(FileExtension()); return;
    case ObjectRead: rResult = CScriptValue::clString(Read()); return;
    // Write is the one member that leaves rResult untouched.
    case ObjectWrite: Write(ScriptConvert::cStrOf(rArgument(rArgs, 0))); return;
    }
    CScriptObject::vInvoke(iMemberId, eKind, rArgs, rResult);
}

void CScriptObject_Object::vInit(En_DbDataType eTableId, long lRecordId, CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface)
{
    CScriptObject::vInit(pclDatabase, pclApplicationInterface, nullptr, nullptr);
    // The former record goes before the new one is looked up, so a failed vInit leaves no record
    // at all instead of a stale one.
    m_pclRecord.reset();
    std::unique_ptr<CDB> pclRecord = CDB::GetInstanceFromId(eTableId, pclDatabase, pclApplicationInterface);
    const QString clStrTable = pclRecord->GetDefaultSQL();
    // The record class supplies the table name, so one statement serves every kind of record: for
    // a field binding with ID 12 it reads SELECT * FROM [FIELDBINDING] WHERE (ID = 12).
    pclRecord->Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM %1 WHERE (ID = %2)").arg(clStrTable, QString::number(lRecordId)));
    if (pclRecord->IsEmpty())
        throw CKestrumException(QStringLiteral("Kann ID %1 in Tabelle %2 nicht finden").arg(QString::number(lRecordId), clStrTable));
    // Stored only after the row was found, so m_pclRecord is either null or a record set that had
    // its row when it was opened.
    m_pclRecord = std::move(pclRecord);
}

QString CScriptObject_Object::Name()
{
    return m_pclRecord->GetName();
}

long CScriptObject_Object::Type()
{
    return long(m_pclRecord->eGetTableId());
}

QString CScriptObject_Object::FileURL()
{
    return cStrObjectQuotedWithBlank(m_pclRecord->cStrSourceUrl());
}

QString CScriptObject_Object::FilePath()
{
    return cStrObjectQuotedWithBlank(m_pclRecord->cStrSourcePath());
}

QString CScriptObject_Object::FileName()
{
    // Takes the path from the record and not from FilePath(), whose closing quote would become
    // part of the name.
    return CPathTools::cStrGetFileName(m_pclRecord->cStrSourcePath());
}

// The extension of the file's name: a "." in a folder of the path is no
// extension of the file.
QString CScriptObject_Object::FileExtension()
{
    return CPathTools::cStrGetExtension(FileName()).toUpper();
}

QString CScriptObject_Object::cStrLocalPath()
{
    return CPathTools::cStrWithSlashes(m_pclRecord->cStrSourcePath());
}

// This never returns, and Read relies on that: after a failed open it has no return of its own.
void CScriptObject_Object::vThrowFileError(long lCode, const QString& clStrFormat, const CException& clCause)
{
    const CKestrumException clError(clStrFormat.arg(m_pclRecord->toString()), clCause);
    vThrowDispatchError(lCode, clError.cStrGetFullText());
}

QString CScriptObject_Object::Read()
{
    const QString clStrPath = cStrLocalPath();
    QFile clFile(clStrPath);
    if (!clFile.open(QIODevice::ReadOnly))
        vThrowFileError(s_lObjectReadError, QStringLiteral("Fehler beim Auslesen der Daten des Objects :\r\n%1"), clObjectFileError(clStrPath));
    const QByteArray baContent = clFile.readAll();
    // readAll has no way to report a failure, so only error() tells a broken read from an empty
    // file.
    if (clFile.error() != QFileDevice::NoError)
        vThrowFileError(s_lObjectReadError, QStringLiteral("Fehler beim Auslesen der Daten des Objects :\r\n%1"), clObjectFileError(clStrPath));
    // Read and Write convert with the same ANSI code page in opposite directions, and the file is
    // opened without text mode, so line ends reach the script unchanged.
    return CCodePage::clStrFromAnsi(baContent);
}

// The new content replaces the file only once it is written whole, so a
// failing write leaves the old file as it was.
void CScriptObject_Object::Write(const QString& clStrText)
{
    const QString clStrPath = cStrLocalPath();
    try {
        CAtomicFile::vWriteFile(clStrPath, CCodePage::baToAnsi(clStrText));
    } catch (const CFileException& e) {
        // Only file exceptions become script error 1075; anything else thrown while converting or
        // writing passes through as it is.
        vThrowFileError(s_lObjectWriteError, QStringLiteral("Fehler beim Schreiben der Daten des Objects :\r\n%1"), e);
    }
}

} // namespace ScriptObjects
