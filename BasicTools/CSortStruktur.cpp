#include "BasicTools/CSortStruktur.h"

#include "Exception/CheckReport.h"

CSortStruktur::CSortStruktur() : m_clOrder(CompareElements{&m_clElements}) {}

CSortStruktur::~CSortStruktur() = default;

void CSortStruktur::vReset(std::uint32_t dwCapacity)
{
    m_clOrder.clear();
    m_clElements.clear();
    m_clElements.reserve(dwCapacity);
    m_dwElementSize = dwCapacity;
    m_dwNextElement = 0;
}

int CSortStruktur::iAddElement(const QString& clStrKey, int iValue)
{
    return iAddFoldedElement(clStrKey.toCaseFolded(), iValue);
}

int CSortStruktur::iAddFoldedElement(QString clStrFoldedKey, int iValue)
{
    if (!KESTRUM_CHECK(m_dwElementSize > m_dwNextElement))
        return -1;
    m_clElements.push_back(Element{std::move(clStrFoldedKey), iValue});
    return int(m_dwNextElement++);
}

int CSortStruktur::iInsert(const QString& clStrKey, int iValue)
{
    QString clStrFolded = clStrKey.toCaseFolded();
    const auto itEqualOrGreater = m_clOrder.lower_bound(clStrFolded);
    if (itEqualOrGreater != m_clOrder.end() && m_clElements[std::size_t(*itEqualOrGreater)].clStrFoldedKey == clStrFolded)
        return 1;
    const int iElement = iAddFoldedElement(std::move(clStrFolded), iValue);
    if (iElement >= 0)
        m_clOrder.insert(itEqualOrGreater, iElement);
    return 0;
}

QList<int> CSortStruktur::clGetOrder() const
{
    QList<int> clValues;
    clValues.reserve(qsizetype(m_clOrder.size()));
    for (const int iElement : m_clOrder)
        clValues.append(m_clElements[std::size_t(iElement)].iValue);
    return clValues;
}

QList<int> CSortStruktur::clSortStrings(const QStringList* pclStrings)
{
    vReset(std::uint32_t(pclStrings->size()));
    for (qsizetype i = 0; i < pclStrings->size(); ++i)
        iInsert(pclStrings->at(i), int(i));
    return clGetOrder();
}
