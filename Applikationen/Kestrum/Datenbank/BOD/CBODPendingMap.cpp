// The pending map with its index from object value to keys.
#include "Applikationen/Kestrum/Datenbank/BOD/CBODPendingMap.h"

// Masks bit 31 off the id before setting the flag, so the id can never pass for the flag: record 5
// gives 0x80000005 for DBD_SourceTable and 5 for any other table.
std::uint32_t CBODPendingMap::dwObjectValue(En_DbDataType eTableId, long lId)
{
    const std::uint32_t dwId = static_cast<std::uint32_t>(lId) & ~s_dwDataViewBit;
    return eTableId == DBD_SourceTable ? dwId | s_dwDataViewBit : dwId;
}

QString CBODPendingMap::cStrPresentationPart(const QString& clStrKey)
{
    // "/Shop/a/b.htm" has its last "/" at 7, so mid(1, 6) gives "Shop/a"; "/b.htm" has it at 0 and
    // gives an empty part.
    const qsizetype iLast = clStrKey.lastIndexOf(u'/');
    if (!clStrKey.startsWith(u'/') || iLast == 0)
        return QString();
    return clStrKey.mid(1, iLast - 1);
}

void CBODPendingMap::vSetMap(const Map& clMap)
{
    // The map passed in must not be this object's own clGetMap(), which is emptied here before the
    // copy.
    vClear();
    for (auto it = clMap.cbegin(); it != clMap.cend(); ++it)
        vDefine(it.key(), it.value());
}

void CBODPendingMap::vClear()
{
    m_clMap.clear();
    m_clKeysOfValue.clear();
}

void CBODPendingMap::vDefine(const QString& clStrKey, std::uint32_t dwValue)
{
    const auto it = m_clMap.find(clStrKey);
    if (it != m_clMap.end()) {
        if (it.value() == dwValue)
            return;
        // Moves the key out of the old value's set first. An emptied set has to go as well,
        // because fHolds takes the mere presence of a value in the index as pending.
        auto itKeys = m_clKeysOfValue.find(it.value());
        itKeys->remove(clStrKey);
        if (itKeys->isEmpty())
            m_clKeysOfValue.erase(itKeys);
        it.value() = dwValue;
    } else {
        m_clMap.insert(clStrKey, dwValue);
    }
    m_clKeysOfValue[dwValue].insert(clStrKey);
}

std::optional<std::uint32_t> CBODPendingMap::ofFindRequest(const QString& clStrPath) const
{
    if (const auto it = m_clMap.constFind(clStrPath); it != m_clMap.cend())
        return it.value();
    // For "/Shop/data/x.js" this looks up "x.js", so it finds just keys stored without any "/".
    if (const auto it = m_clMap.constFind(clStrPath.mid(clStrPath.lastIndexOf(u'/') + 1)); it != m_clMap.cend())
        return it.value();
    return std::nullopt;
}

void CBODPendingMap::vRemoveAllMapValues(std::uint32_t dwValue)
{
    const auto itKeys = m_clKeysOfValue.constFind(dwValue);
    if (itKeys == m_clKeysOfValue.cend())
        return;
    for (const QString& clStrKey : *itKeys)
        m_clMap.remove(clStrKey);
    m_clKeysOfValue.erase(itKeys);
}

QList<std::uint32_t> CBODPendingMap::clTakePresentation(const QString& clStrPresentationPath)
{
    // Collects first and removes afterwards, since removing inside the loop would disturb the
    // iterator. With "/Shop/a.htm" at 7 and both "x.js" and "/Other/b.htm" at 9, the path "Shop"
    // returns 7 and 9, and all three keys go.
    QList<std::uint32_t> clValues;
    QSet<std::uint32_t> clSeen;
    for (auto it = m_clMap.cbegin(); it != m_clMap.cend(); ++it) {
        const bool fMatches = !it.key().contains(u'/') || cStrPresentationPart(it.key()) == clStrPresentationPath;
        if (fMatches && !clSeen.contains(it.value())) {
            clSeen.insert(it.value());
            clValues.append(it.value());
        }
    }
    for (const std::uint32_t dwValue : clValues)
        vRemoveAllMapValues(dwValue);
    return clValues;
}
