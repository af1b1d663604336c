// Replacement chains are kept free of cycles when they are recorded, so that
// following one always ends.
#include "Applikationen/Kestrum/Datenbank/QKArchive/CImportIdMap.h"

void CImportIdMap::vAddImportId(long lNewId, long lArchiveId)
{
    m_clIdMap.insert(lNewId, lArchiveId);
}

// A stored archive id of 0 looks the same as an unknown record.
long CImportIdMap::lGetImportId(long lNewId) const
{
    return m_clIdMap.value(lNewId, 0);
}

// Walks the chain from lReplacing and gives up if it meets lReplaced. With 5 to 7 recorded, a call
// for 7 to 5 starts at 5, steps to 7 and returns without an entry. The walk ends because the
// entries made before are free of cycles too.
void CImportIdMap::vSetReplacement(long lReplaced, long lReplacing)
{
    for (long lId = lReplacing;;) {
        if (lId == lReplaced)
            return;
        const auto it = m_clReplacements.constFind(lId);
        if (it == m_clReplacements.constEnd())
            break;
        lId = it.value();
    }
    m_clReplacements.insert(lReplaced, lReplacing);
}

void CImportIdMap::vAddReplacement(long lReplaced, long lReplacing, const QString& clStrText)
{
    // The link may be refused here as a cycle; the text is stored under the pair all the same.
    vSetReplacement(lReplaced, lReplacing);
    m_clReplacementTexts.insert(i64TextKey(lReplaced, lReplacing), clStrText);
}

// With 5 to 7 and 7 to 9 recorded, id 5 gives 9 and id 9 gives 0.
long CImportIdMap::lGetFinalReplacementId(long lId) const
{
    long lFinal = 0;
    for (auto it = m_clReplacements.constFind(lId); it != m_clReplacements.constEnd(); it = m_clReplacements.constFind(lFinal))
        lFinal = it.value();
    return lFinal;
}

const QString* CImportIdMap::pcGetReplacementText(long lReplaced, long lReplacing) const
{
    const auto it = m_clReplacementTexts.constFind(i64TextKey(lReplaced, lReplacing));
    return it == m_clReplacementTexts.constEnd() ? nullptr : &it.value();
}

void CImportIdMap::vRemoveAll()
{
    m_clIdMap.clear();
    m_clReplacements.clear();
}

// The replaced id fills the upper half, so direction counts: 1 and 2 give 4294967298, 2 and 1 give
// 8589934593.
qint64 CImportIdMap::i64TextKey(long lReplaced, long lReplacing)
{
    // Both as signed 32-bit numbers, as the archive's ids are.
    return static_cast<qint64>(static_cast<qint32>(lReplaced)) * (qint64(1) << 32) + static_cast<qint32>(lReplacing);
}
