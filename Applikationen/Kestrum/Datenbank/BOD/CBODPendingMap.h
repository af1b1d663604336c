// The pending map of the build-on-demand service: the request paths under
// which the web server will ask for out-of-date objects, each with its object
// value (bit 31 set for a data view, bits 0 to 30 the record id). An object is
// pending while any key holds its value; one object may stand under several
// keys. Keys compare exactly, case included.
#pragma once

#include "Applikationen/Kestrum/Datenbank/BOD/CBODStatusFile.h"
#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"

#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>

class CBODPendingMap {
public:
    using Map = CBODStatusFile::Map;
    static constexpr std::uint32_t s_dwDataViewBit = 0x80000000u;

    // Only the data-view table sets bit 31; every other id is taken as a document's.
    static std::uint32_t dwObjectValue(En_DbDataType eTableId, long lId);
    static bool fIsDataView(std::uint32_t dwValue) { return (dwValue & s_dwDataViewBit) != 0; }
    static long lRecordId(std::uint32_t dwValue) { return static_cast<long>(dwValue & ~s_dwDataViewBit); }
    // The text between a leading "/" and the key's last "/"; empty for a key
    // that does not begin with "/".
    static QString cStrPresentationPart(const QString& clStrKey);

    bool fIsEmpty() const { return m_clMap.isEmpty(); }
    const Map& clGetMap() const { return m_clMap; }
    void vSetMap(const Map& clMap);
    void vClear();

    // A key already present takes the new value.
    void vDefine(const QString& clStrKey, std::uint32_t dwValue);
    // The whole path, else the text after its last "/" (so a data file is
    // found wherever a request path puts it).
    std::optional<std::uint32_t> ofFindRequest(const QString& clStrPath) const;
    bool fHolds(std::uint32_t dwValue) const { return m_clKeysOfValue.contains(dwValue); }
    // Removes every key that holds the value.
    void vRemoveAllMapValues(std::uint32_t dwValue);
    // Takes out every object with a key whose presentation part is the path,
    // or a key without any "/" (the data files, which every presentation
    // update takes along); all keys of such an object go. The values, each once.
    QList<std::uint32_t> clTakePresentation(const QString& clStrPresentationPath);

private:
    Map m_clMap;
    // The keys of each value, so that an object's keys are found without a scan.
    QHash<std::uint32_t, QSet<QString>> m_clKeysOfValue;
};
