// The suite's one way to read and write the registry: a root and a base key;
// every operation builds its full key path from the base key and an optional
// further part, opens the key, does one thing and lets it go again. Failures
// raise CGetLastErrorException with the registry's result code, whose cause
// names the key, the value and, for writes, the data.
#pragma once

#include "Platform/System/RegistryTypes.h"

#include <QString>
#include <QStringList>

#include <functional>

class CRegistryStore;
class CRegistryValue;

class CRegistry {
public:
    CRegistry();
    explicit CRegistry(HKEY hRoot);

    // Takes HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE or
    // HKEY_USERS; anything else leaves the root as it is and answers false.
    bool REG_fSetRoot(HKEY hRoot);
    HKEY REG_hGetRoot() const { return m_hRoot; }
    void REG_vSetKey(const QString& clStrKey) { m_clStrBaseKey = clStrKey; }

    // The base key directly followed by the suffix, when both together are
    // shorter than iSize characters.
    bool BuildServiceKey(const QString& clStrSuffix, QString& clStrOut, int iSize) const;
    // BuildServiceKey (into 260 characters) joined with the name, when that is
    // shorter than iSize characters.
    bool BuildConfigKey(const QString& clStrSuffix, const QString& clStrName, QString& clStrOut, int iSize) const;

    // Creates (or opens) the key path below the root, with every key above it.
    void REG_vCreateKey(const QString& clStrKeyPath);
    // Deletes the subkey of the base key (or of its part) with its subkeys.
    void REG_vDeleteKey(const QString& clStrSubKey);
    void REG_vDeleteKeyIn(const QString& clStrPart, const QString& clStrSubKey);
    void REG_vDeleteValue(const QString& clStrName);
    void REG_vDeleteValue(const QString& clStrPart, const QString& clStrName);

    // Writes a text value; the byte count includes the terminating zero (one
    // byte per character), a smaller count cuts the text.
    void REG_vSetString(const QString& clStrName, const QString& clStrText, unsigned long ulByteCount);
    void REG_vSetStringIn(const QString& clStrPart, const QString& clStrName, const QString& clStrText, unsigned long ulByteCount);
    void REG_vSetDWord(const QString& clStrName, std::uint32_t dwValue);
    void REG_vSetDWord(const QString& clStrPart, const QString& clStrName, std::uint32_t dwValue);
    void REG_vSetBinary(const QString& clStrName, const void* pvData, unsigned long ulByteCount);
    void REG_vSetBinary(const QString& clStrPart, const QString& clStrName, const void* pvData, unsigned long ulByteCount);

    // Reads a value as text into clStrBuffer; ulSize is the room in bytes on
    // the way in and the bytes read (terminating zero included) on the way
    // out, 0 when the value does not exist (the buffer is then left alone).
    void REG_vQueryString(const QString& clStrName, QString& clStrBuffer, unsigned long& ulSize);
    void REG_vQueryString(const QString& clStrPart, const QString& clStrName, QString& clStrBuffer, unsigned long& ulSize);
    // The text of a value of up to 511 characters; "" when it does not exist.
    QString REG_cStrGetString(const QString& clStrPart, const QString& clStrName);
    // 0 when the value does not exist.
    std::uint32_t REG_dwQueryDWord(const QString& clStrName);
    std::uint32_t REG_dwQueryDWord(const QString& clStrPart, const QString& clStrName);
    // Like REG_vQueryString, into a byte buffer of ulSize bytes.
    void REG_vQueryBinary(const QString& clStrName, void* pvBuffer, unsigned long& ulSize);
    void REG_vQueryBinary(const QString& clStrPart, const QString& clStrName, void* pvBuffer, unsigned long& ulSize);

    // True when the key (a full path; null: the base key) opens and holds the
    // value with a size above 0. Never raises.
    bool REG_fValueExists(const QString* pclStrKeyPath, const QString& clStrName);

    // Appends the names of the subkeys in their stored order.
    void REG_vQuerySubKeys(QStringList& aclNames);
    void REG_vQuerySubKeys(const QString& clStrPart, QStringList& aclNames);

private:
    // The base key joined with the part; a null part means none.
    QString cStrFullKey(const QString& clStrPart) const;
    // Opens the key (always with full access), does the one call, and raises
    // with the message when either fails; a failed call of a read or write is
    // first reported as an undefined state.
    void vOpenAndCall(const QString& clStrKeyPath, const std::function<long(CRegistryStore&)>& fnCall, bool fReportFailedCall,
                      const QString& clStrMessage);
    // Reads the value's bytes, at most ulRoom of them.
    QByteArray baQuery(const QString& clStrKeyPath, const QString& clStrName, unsigned long ulRoom);
    void vSetValue(const QString& clStrKeyPath, const QString& clStrName, const CRegistryValue& clValue,
                   const QString& clStrMessage);
    void vDeleteKey(const QString& clStrKeyPath, const QString& clStrSubKey);
    void vDeleteValue(const QString& clStrKeyPath, const QString& clStrName);
    void vQuerySubKeys(const QString& clStrKeyPath, QStringList& aclNames);

    QString m_clStrBaseKey;
    HKEY m_hRoot;
};
