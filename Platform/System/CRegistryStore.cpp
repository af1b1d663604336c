// The registry of one root key in its text file. Reads take the file as the
// last writer left it (files are replaced atomically, so a read never sees
// half a write); changes are made under the file's lock on a fresh read, so
// two programs writing at the same time both keep what they wrote.
#include "Platform/System/CRegistryStore.h"

#include "Platform/System/CAtomicFile.h"
#include "Platform/System/CException.h"
#include "Platform/System/CRegistryFile.h"
#include "Platform/System/CRegistrySyntax.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMimeDatabase>

#include <cerrno>

namespace {

// Changes take milliseconds; a program that holds the lock longer is hung.
constexpr int s_iLockWaitMs = 10000;
// A lock file older than this counts as left behind and may be taken over, even when its process
// number now belongs to another program.
constexpr int s_iStaleLockMs = 30000;
// The registry's limit for the name of a value.
constexpr int s_iMaxValueName = 16383;

struct RootName {
    HKEY hRoot;
    const char* pszName;
};

// Only these roots have a file. The names serve three purposes: the file's name, the root in its
// section headers and the lookup in hRootNamed.
constexpr RootName s_aRootNames[] = {
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},
    {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},
    {HKEY_USERS, "HKEY_USERS"},
};

// The empty string for a root outside the table is what fIsKeptRoot and lSplit test, so a new root
// needs no more than a table entry here.
QString cStrRootName(HKEY hRoot)
{
    for (const RootName& clRoot : s_aRootNames) {
        if (clRoot.hRoot == hRoot)
            return QString::fromLatin1(clRoot.pszName);
    }
    return QString();
}

} // namespace

// An unknown root is accepted here and leaves the name empty; lSplit then answers
// ERROR_INVALID_HANDLE. The file is not touched until the first operation.
CRegistryStore::CRegistryStore(HKEY hRoot)
    : m_hRoot(hRoot), m_clStrRootName(cStrRootName(hRoot))
{
}

CRegistryStore::~CRegistryStore() = default;

bool CRegistryStore::fIsKeptRoot(HKEY hRoot)
{
    return !cStrRootName(hRoot).isEmpty();
}

// The whole name must match, so "hkey_users" finds its root but a short form such as "HKU" answers
// 0.
HKEY CRegistryStore::hRootNamed(const QString& clStrName)
{
    for (const RootName& clRoot : s_aRootNames) {
        if (clStrName.compare(QLatin1String(clRoot.pszName), Qt::CaseInsensitive) == 0)
            return clRoot.hRoot;
    }
    return 0;
}

// Asked again on each call, so a change of the environment variable takes effect at the next file
// access.
QString CRegistryStore::cStrGetFolder()
{
    const QString clStrFolder = qEnvironmentVariable("BORVANE_REGISTRY_DIR");
    return clStrFolder.isEmpty() ? QDir::homePath() + QStringLiteral("/.config/Borvane/Registry") : clStrFolder;
}

QString CRegistryStore::cStrGetFilePath() const
{
    return cStrGetFolder() + u'/' + m_clStrRootName + QStringLiteral(".reg");
}

// The fallback text for lFail when the caller has nothing more exact to say; a code without its
// own sentence is shown as a number.
QString CRegistryStore::cStrGetResultText(long lCode)
{
    switch (lCode) {
    case ERROR_SUCCESS: return QStringLiteral("Der Vorgang wurde erfolgreich beendet.");
    case ERROR_FILE_NOT_FOUND: return QStringLiteral("Der Registrierungsschlüssel oder Wert ist nicht vorhanden.");
    case ERROR_ACCESS_DENIED: return QStringLiteral("Zugriff verweigert: der Registrierungsschlüssel darf nicht geändert werden.");
    case ERROR_INVALID_HANDLE: return QStringLiteral("Der Hauptschlüssel der Registrierung ist ungültig.");
    case ERROR_INVALID_PARAMETER: return QStringLiteral("Ein Parameter ist ungültig.");
    case ERROR_BAD_PATHNAME: return QStringLiteral("Der angegebene Schlüsselpfad ist ungültig.");
    case ERROR_MORE_DATA: return QStringLiteral("Der Wert ist größer als der dafür vorgesehene Speicher.");
    case ERROR_BADDB: return QStringLiteral("Die Registrierungsdatei ist beschädigt.");
    case ERROR_REGISTRY_IO_FAILED: return QStringLiteral("Die Registrierungsdatei konnte nicht gelesen oder geschrieben werden.");
    case ERROR_KEY_DELETED: return QStringLiteral("Der Registrierungsschlüssel wurde gelöscht.");
    default: return QStringLiteral("Beim Zugriff auf die Registrierung ist der Fehler %1 aufgetreten.").arg(lCode);
    }
}

// Records the text and hands the code back, so that a caller can fail in one return statement.
// Success does not clear the text: it stays that of the last failure.
long CRegistryStore::lFail(long lCode, const QString& clStrText)
{
    m_clStrErrorText = clStrText.isEmpty() ? cStrGetResultText(lCode) : clStrText;
    return lCode;
}

// The first step of the key operations: it checks the root as well as the path. The empty path
// succeeds with an empty list, which means the root key itself.
long CRegistryStore::lSplit(const QString& clStrKeyPath, QStringList& aclNames)
{
    if (m_clStrRootName.isEmpty())
        return lFail(ERROR_INVALID_HANDLE);
    if (!CRegistrySyntax::fSplitKeyPath(clStrKeyPath, aclNames))
        return lFail(ERROR_BAD_PATHNAME);
    return ERROR_SUCCESS;
}

// Reads the file once and keeps it in m_pclFile, so later queries of this object answer from that
// copy. To see what other programs wrote since, the copy must be dropped first, as lChange does.
long CRegistryStore::lLoad()
{
    if (m_pclFile)
        return ERROR_SUCCESS;
    auto pclFile = std::make_unique<CRegistryFile>(m_clStrRootName);
    QFile clFile(cStrGetFilePath());
    // A file that does not exist is an empty registry, not an error.
    if (clFile.exists()) {
        if (!clFile.open(QIODevice::ReadOnly))
            return lFail(ERROR_REGISTRY_IO_FAILED,
                         QStringLiteral("Die Registrierungsdatei '%1' konnte nicht gelesen werden.").arg(clFile.fileName()));
        pclFile->vRead(clFile.readAll());
    }
    // Kept only after a successful read; after a failure the member is still empty and the next
    // operation tries the file again.
    m_pclFile = std::move(pclFile);
    return ERROR_SUCCESS;
}

// A file or folder that does not exist yet is not read-only, otherwise the first change could not
// create it.
bool CRegistryStore::fIsReadOnly() const
{
    const QFileInfo clFile(cStrGetFilePath());
    const QFileInfo clFolder(cStrGetFolder());
    // The file is replaced on every change, which needs the folder writable too.
    return (clFile.exists() && !clFile.isWritable()) || (clFolder.exists() && !clFolder.isWritable());
}

// Applies only to a key directly below the root whose name is a dot and at least one more
// character. For ".txt" the made-up file name "x.txt" is looked up by its extension alone and
// gives "text/plain". The database's default type means that the extension is unknown and gives
// the empty string.
QString CRegistryStore::cStrDerivedContentType(const QStringList& aclPath) const
{
    if (m_hRoot != HKEY_CLASSES_ROOT || aclPath.size() != 1 || aclPath[0].size() < 2 || !aclPath[0].startsWith(u'.'))
        return QString();
    const QMimeType clType = QMimeDatabase().mimeTypeForFile(QStringLiteral("x") + aclPath[0], QMimeDatabase::MatchExtension);
    return clType.isValid() && !clType.isDefault() ? clType.name() : QString();
}

long CRegistryStore::lOpenKey(const QString& clStrKeyPath)
{
    QStringList aclPath;
    if (const long lResult = lSplit(clStrKeyPath, aclPath); lResult != ERROR_SUCCESS)
        return lResult;
    if (const long lResult = lLoad(); lResult != ERROR_SUCCESS)
        return lResult;
    // A file extension known to the MIME database opens like a stored key, even if the file has no
    // section for it. Existence is tested before write access, so a missing key in a read-only
    // file answers ERROR_FILE_NOT_FOUND.
    if (!m_pclFile->pclFindKey(aclPath) && cStrDerivedContentType(aclPath).isEmpty())
        return lFail(ERROR_FILE_NOT_FOUND);
    if (fIsReadOnly())
        return lFail(ERROR_ACCESS_DENIED);
    return ERROR_SUCCESS;
}

// Turns the file exception into a text, because lChange must still drop its copy and add the
// file's name. m_pclFile must be loaded.
QString CRegistryStore::cStrSave()
{
    try {
        CAtomicFile::vWriteFile(cStrGetFilePath(), m_pclFile->baWrite());
    } catch (const CFileException& e) {
        return e.cStrGetErrorMessage();
    }
    return QString();
}

// The one way to the disk for changes. The order matters: folder, lock, write access, fresh read,
// change, save. The lock object releases the lock on every return, so nothing after this call is
// protected by it.
long CRegistryStore::lChange(const std::function<long(CRegistryFile&, bool&)>& fnApply)
{
    const QString clStrFolder = cStrGetFolder();
    // Must come before the lock, whose file lies in the same folder. Permissions are set only on a
    // folder made here; an existing one keeps its own.
    if (!QFileInfo::exists(clStrFolder)) {
        if (!QDir().mkpath(clStrFolder))
            return lFail(ERROR_REGISTRY_IO_FAILED,
                         QStringLiteral("Der Registrierungsordner '%1' konnte nicht angelegt werden.").arg(clStrFolder));
        // The registry may hold what only its user should read.
        QFile::setPermissions(clStrFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString clStrPath = cStrGetFilePath();
    QLockFile clLock(clStrPath + QStringLiteral(".lock"));
    clLock.setStaleLockTime(s_iStaleLockMs);
    // Both texts go into one arg call, so a "%2" that happens to be part of the path is not taken
    // for a placeholder.
    const auto lNotWritten = [&](const QString& clStrCause) {
        return lFail(ERROR_REGISTRY_IO_FAILED, QStringLiteral("Die Registrierungsdatei '%1' konnte nicht geschrieben werden.\r\n%2").arg(clStrPath, clStrCause));
    };
    // Cleared so that a value found after the failed lock comes from that attempt; if none was
    // set, EIO stands in for it.
    errno = 0;
    if (!clLock.tryLock(s_iLockWaitMs)) {
        // A lock that cannot be made (a full disk) is not another program's.
        if (clLock.error() != QLockFile::LockFailedError) {
            const long lError = errno != 0 ? errno : EIO;
            return lNotWritten(CFileException(CFileException::OsErrorToException(lError), lError, clStrPath + QStringLiteral(".lock")).cStrGetErrorMessage());
        }
        return lFail(ERROR_REGISTRY_IO_FAILED,
                     QStringLiteral("Die Registrierungsdatei '%1' ist von einem anderen Programm gesperrt.").arg(clStrPath));
    }
    if (fIsReadOnly())
        return lFail(ERROR_ACCESS_DENIED);
    // The copy may be older than the file. Applying the change to it and saving would undo what
    // another program wrote in between, so it is read again under the lock.
    m_pclFile.reset();
    if (const long lResult = lLoad(); lResult != ERROR_SUCCESS)
        return lResult;
    bool fChanged = false;
    const long lResult = fnApply(*m_pclFile, fChanged);
    // A refused change is not saved, and the callback's code gets its general text here, which is
    // why the callbacks return plain codes without calling lFail.
    if (lResult != ERROR_SUCCESS)
        return lFail(lResult);
    // Without a change the file is left alone, for instance when the callback found nothing to
    // alter.
    if (!fChanged)
        return ERROR_SUCCESS;
    if (const QString clStrCause = cStrSave(); !clStrCause.isEmpty()) {
        // What is in memory is no longer what the file holds.
        m_pclFile.reset();
        return lNotWritten(clStrCause);
    }
    return ERROR_SUCCESS;
}

long CRegistryStore::lCreateKey(const QString& clStrKeyPath)
{
    QStringList aclPath;
    if (const long lResult = lSplit(clStrKeyPath, aclPath); lResult != ERROR_SUCCESS)
        return lResult;
    // The path was checked before the lock was taken, so a bad path neither waits nor creates the
    // folder.
    return lChange([&](CRegistryFile& clFile, bool& fChanged) {
        clFile.clCreateKey(aclPath, fChanged);
        return ERROR_SUCCESS;
    });
}

// The key is looked up in the freshly read file, since another program may have deleted it after
// it was opened. The caller chooses the code for that case: ERROR_KEY_DELETED for setting,
// ERROR_FILE_NOT_FOUND for deleting. The key reference is valid only during the callback.
long CRegistryStore::lChangeKey(const QString& clStrKeyPath, long lMissing,
                                const std::function<long(CRegistryFile&, CRegistryFile::Key&, bool&)>& fnApply)
{
    QStringList aclPath;
    if (const long lResult = lSplit(clStrKeyPath, aclPath); lResult != ERROR_SUCCESS)
        return lResult;
    return lChange([&](CRegistryFile& clFile, bool& fChanged) {
        CRegistryFile::Key* pclKey = clFile.pclFindKey(aclPath);
        return pclKey ? fnApply(clFile, *pclKey, fChanged) : lMissing;
    });
}

long CRegistryStore::lDeleteKey(const QString& clStrKeyPath, const QString& clStrSubKey)
{
    QStringList aclSubPath;
    // An empty subkey would delete the key itself, or the whole root.
    if (clStrSubKey.isEmpty() || !CRegistrySyntax::fSplitKeyPath(clStrSubKey, aclSubPath))
        return lFail(ERROR_BAD_PATHNAME);
    return lChangeKey(clStrKeyPath, ERROR_FILE_NOT_FOUND, [&](CRegistryFile& clFile, CRegistryFile::Key& clKey, bool& fChanged) {
        CRegistryFile::Key* pclParent = &clKey;
        // Walks down to the parent of the last name. For "B\C" one step leads from the key to B,
        // and C is then deleted from it; for "B" there is no step and the key itself is the
        // parent. A missing name on the way ends the walk with a null parent.
        for (qsizetype i = 0; pclParent && i + 1 < aclSubPath.size(); ++i)
            pclParent = CRegistryFile::pclFindSubKey(*pclParent, aclSubPath[i]);
        fChanged = pclParent && clFile.fDeleteSubKey(*pclParent, aclSubPath.last());
        // Nothing deleted means that the subkey was not there, so the same flag decides both the
        // answer and the save.
        return fChanged ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

long CRegistryStore::lDeleteValue(const QString& clStrKeyPath, const QString& clStrName)
{
    return lChangeKey(clStrKeyPath, ERROR_FILE_NOT_FOUND, [&](CRegistryFile&, CRegistryFile::Key& clKey, bool& fChanged) {
        fChanged = CRegistryFile::fDeleteValue(clKey, clStrName);
        return fChanged ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

long CRegistryStore::lSetValue(const QString& clStrKeyPath, const QString& clStrName, const CRegistryValue& clValue)
{
    // Checked before the lock, so a name that is too long costs no file access.
    if (clStrName.size() > s_iMaxValueName)
        return lFail(ERROR_INVALID_PARAMETER, QStringLiteral("Der Name des Wertes ist länger als %1 Zeichen.").arg(s_iMaxValueName));
    return lChangeKey(clStrKeyPath, ERROR_KEY_DELETED, [&](CRegistryFile&, CRegistryFile::Key& clKey, bool& fChanged) {
        // Success does not depend on the flag: it only tells lChange whether the file has to be
        // written.
        fChanged = CRegistryFile::fSetValue(clKey, clStrName, clValue);
        return ERROR_SUCCESS;
    });
}

long CRegistryStore::lQueryValue(const QString& clStrKeyPath, const QString& clStrName, CRegistryValue& clValue)
{
    QStringList aclPath;
    if (const long lResult = lSplit(clStrKeyPath, aclPath); lResult != ERROR_SUCCESS)
        return lResult;
    if (const long lResult = lLoad(); lResult != ERROR_SUCCESS)
        return lResult;
    CRegistryFile::Key* pclKey = m_pclFile->pclFindKey(aclPath);
    const CRegistryFile::Line* pclLine = pclKey ? CRegistryFile::pclFindValue(*pclKey, clStrName) : nullptr;
    // Only the damaged value itself fails; other values in the same file stay readable.
    if (pclLine && pclLine->eKind == CRegistryFile::Line::Kind::Damaged)
        return lFail(ERROR_BADDB, QStringLiteral("Die Registrierungsdatei '%1' ist in Zeile %2 beschädigt; "
                                                 "der Wert kann nicht gelesen werden.")
                                      .arg(cStrGetFilePath(), QString::number(pclLine->iLineNumber)));
    if (pclLine) {
        clValue = pclLine->clValue;
        return ERROR_SUCCESS;
    }
    // Reached only when the file holds no such value, so a stored content type wins over the
    // derived one. The key itself need not be stored.
    if (clStrName.compare(QLatin1StringView("Content Type"), Qt::CaseInsensitive) == 0) {
        const QString clStrType = cStrDerivedContentType(aclPath);
        if (!clStrType.isEmpty()) {
            clValue = CRegistryValue::clString(clStrType);
            return ERROR_SUCCESS;
        }
    }
    return lFail(ERROR_FILE_NOT_FOUND);
}

long CRegistryStore::lQuerySubKeys(const QString& clStrKeyPath, QStringList& aclNames)
{
    QStringList aclPath;
    if (const long lResult = lSplit(clStrKeyPath, aclPath); lResult != ERROR_SUCCESS)
        return lResult;
    if (const long lResult = lLoad(); lResult != ERROR_SUCCESS)
        return lResult;
    const CRegistryFile::Key* pclKey = m_pclFile->pclFindKey(aclPath);
    // A key that exists only through the MIME database has no subkeys: success, with nothing
    // appended.
    if (!pclKey)
        return cStrDerivedContentType(aclPath).isEmpty() ? lFail(ERROR_FILE_NOT_FOUND) : ERROR_SUCCESS;
    // The list is not cleared, so names the caller already had in it stay in front.
    for (const auto& pclSubKey : pclKey->apclSubKeys)
        aclNames.append(pclSubKey->clStrName);
    return ERROR_SUCCESS;
}
