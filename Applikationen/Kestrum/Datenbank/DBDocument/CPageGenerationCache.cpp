// The actions, templates and presentations one generation run shares.
#include "Applikationen/Kestrum/Datenbank/DBDocument/CPageGenerationCache.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCoding.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPresentation.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"

CPageGenerationCache::CPageGenerationCache(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface)
    : m_pclDatabase(pclDatabase), m_pclApplicationInterface(pclApplicationInterface)
{
}

CPageGenerationCache::~CPageGenerationCache() = default;

CPageGenerationCache::CAction& CPageGenerationCache::clAction(long lCodingId)
{
    if (const auto it = m_clActions.find(lCodingId); it != m_clActions.end())
        return it->second;
    CAction clNew;
    clNew.pclCoding = std::make_unique<CDBCoding>(m_pclDatabase);
    clNew.pclCoding->vInit(m_pclDatabase, m_pclApplicationInterface);
    clNew.pclCoding->vOpen(QStringLiteral("SELECT * FROM %1 WHERE ID=%2").arg(clNew.pclCoding->GetDefaultSQL(), QString::number(lCodingId)));
    clNew.pclParameters = std::make_unique<CDBCodingParameter>(m_pclDatabase);
    clNew.pclParameters->vInit(m_pclDatabase, m_pclApplicationInterface);
    // Read only, and held in memory: the pages move through them for every
    // reference, and a snapshot reads no row again after the labels' writes.
    clNew.pclParameters->Open(dbOpenSnapshot,
                              QStringLiteral("SELECT * FROM %1 WHERE CodingId=%2").arg(clNew.pclParameters->GetDefaultSQL(), QString::number(lCodingId)),
                              dbReadOnly);
    return m_clActions.emplace(lCodingId, std::move(clNew)).first->second;
}

namespace {

// The record of the id from the map, opened on first use.
template <class Record>
Record& clCachedRecord(std::unordered_map<long, std::unique_ptr<Record>>& clMap, long lId, CDaoDatabase* pclDatabase,
                       CApplikationInterface* pclApplicationInterface)
{
    std::unique_ptr<Record>& pclRecord = clMap[lId];
    if (!pclRecord) {
        pclRecord = std::make_unique<Record>(pclDatabase);
        pclRecord->vInit(pclDatabase, pclApplicationInterface);
        pclRecord->vOpen(QStringLiteral("SELECT * FROM %1 WHERE ID=%2").arg(pclRecord->GetDefaultSQL(), QString::number(lId)));
    }
    return *pclRecord;
}

} // namespace

CDBTemplate& CPageGenerationCache::clTemplate(long lTemplateId)
{
    return clCachedRecord(m_clTemplates, lTemplateId, m_pclDatabase, m_pclApplicationInterface);
}

CDBPresentation& CPageGenerationCache::clPresentation(long lPresentationId)
{
    return clCachedRecord(m_clPresentations, lPresentationId, m_pclDatabase, m_pclApplicationInterface);
}
