// The registry of one root key: a text file per root in the registry folder
// ($BORVANE_REGISTRY_DIR, else ~/.config/Borvane/Registry), key paths and
// value names without case. Every change locks the file, reads it again,
// applies itself and replaces the file atomically, so several programs share
// it. Operations answer the registry's result codes (RegistryTypes.h).
#pragma once

#include "Platform/System/CRegistryFile.h"
#include "Platform/System/CRegistryValue.h"
#include "Platform/System/RegistryTypes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CRegistryStore {
public:
    // A store of one of the four kept roots; any other root fails every
    // operation with ERROR_INVALID_HANDLE.
    explicit CRegistryStore(HKEY hRoot);
    ~CRegistryStore();
    CRegistryStore(const CRegistryStore&) = delete;
    CRegistryStore& operator=(const CRegistryStore&) = delete;

    static bool fIsKeptRoot(HKEY hRoot);
    // The kept root of the name ("HKEY_LOCAL_MACHINE", without case); 0 for any other.
    static HKEY hRootNamed(const QString& clStrName);
    static QString cStrGetFolder();
    QString cStrGetFilePath() const;

    // Succeeds when the key exists and may be changed: keys are always opened
    // for full access, so a key in a file the user may not write counts as
    // not openable (ERROR_ACCESS_DENIED).
    long lOpenKey(const QString& clStrKeyPath);
    // Creates the key and every missing key above it.
    long lCreateKey(const QString& clStrKeyPath);
    // Deletes the subkey (a path below the key) with all its subkeys.
    long lDeleteKey(const QString& clStrKeyPath, const QString& clStrSubKey);
    long lDeleteValue(const QString& clStrKeyPath, const QString& clStrName);
    // Sets a value of an existing key (ERROR_KEY_DELETED when it is gone);
    // value names have at most 16383 characters (ERROR_INVALID_PARAMETER).
    long lSetValue(const QString& clStrKeyPath, const QString& clStrName, const CRegistryValue& clValue);
    // A damaged value answers ERROR_BADDB with the damaged place in the error text.
    long lQueryValue(const QString& clStrKeyPath, const QString& clStrName, CRegistryValue& clValue);
    // Appends the names of the key's subkeys in their stored order.
    long lQuerySubKeys(const QString& clStrKeyPath, QStringList& aclNames);

    // The German text of the last failure.
    const QString& cStrGetErrorText() const { return m_clStrErrorText; }
    // The German text of a result code.
    static QString cStrGetResultText(long lCode);

private:
    long lFail(long lCode, const QString& clStrText = QString());
    long lSplit(const QString& clStrKeyPath, QStringList& aclNames);
    long lLoad();
    bool fIsReadOnly() const;
    // Under the file's lock: reads the file again, applies the change (which
    // answers a result code and whether it changed anything) and saves it.
    long lChange(const std::function<long(CRegistryFile&, bool&)>& fnApply);
    // lChange on an existing key; lMissing when the key is not there.
    long lChangeKey(const QString& clStrKeyPath, long lMissing,
                    const std::function<long(CRegistryFile&, CRegistryFile::Key&, bool&)>& fnApply);
    // Empty when the file is written, else why not.
    QString cStrSave();
    // Content types of file extensions below HKEY_CLASSES_ROOT, from the MIME database.
    QString cStrDerivedContentType(const QStringList& aclPath) const;

    HKEY m_hRoot;
    QString m_clStrRootName;
    std::unique_ptr<CRegistryFile> m_pclFile;
    QString m_clStrErrorText;
};
