#include "BasicTools/CSortStruktur.h"

#include "Exception/CheckReport.h"

#include <algorithm>
#include <array>

namespace {

// Below this many texts a bucket is ordered by insertion.
constexpr int s_iInsertionLimit = 16;
// Bucket 0: the text ends here; 1 to 255: the characters 0 to 254; 256: every other character.
constexpr int s_iBuckets = 257;

int iSortBucket(std::u16string_view clKey, std::size_t uiDepth)
{
    if (uiDepth >= clKey.size())
        return 0;
    const char16_t c = clKey[uiDepth];
    return c < 255 ? c + 1 : s_iBuckets - 1;
}

} // namespace

CSortStruktur::CSortStruktur() = default;

CSortStruktur::~CSortStruktur() = default;

void CSortStruktur::vReset(std::uint32_t dwCapacity)
{
    m_clOrder.clear();
    m_clElements.clear();
    m_clElements.reserve(dwCapacity);
    m_clKeys.clear();
    m_dwElementSize = dwCapacity;
    m_dwNextElement = 0;
}

std::u16string_view CSortStruktur::clFold(const QString& clStrKey)
{
    const std::size_t uiStart = m_clKeys.size();
    for (const QChar c : clStrKey)
        m_clKeys.push_back(c.toCaseFolded().unicode());
    return std::u16string_view(m_clKeys).substr(uiStart);
}

int CSortStruktur::iAddElement(const QString& clStrKey, int iValue)
{
    return iAddFoldedElement(clFold(clStrKey), iValue);
}

int CSortStruktur::iAddFoldedElement(std::u16string_view clKeyView, int iValue)
{
    if (!KESTRUM_CHECK(m_dwElementSize > m_dwNextElement)) {
        m_clKeys.resize(m_clKeys.size() - clKeyView.size());
        return -1;
    }
    m_clElements.push_back(Element{m_clKeys.size() - clKeyView.size(), clKeyView.size(), iValue});
    return int(m_dwNextElement++);
}

std::vector<int>::iterator CSortStruktur::itLowerBound(std::u16string_view clKeyView)
{
    return std::lower_bound(m_clOrder.begin(), m_clOrder.end(), clKeyView,
                            [this](int iElement, std::u16string_view clOther) { return clKey(iElement) < clOther; });
}

int CSortStruktur::iInsert(const QString& clStrKey, int iValue)
{
    const std::u16string_view clFolded = clFold(clStrKey);
    const auto itPlace = itLowerBound(clFolded);
    if (itPlace != m_clOrder.end() && clKey(*itPlace) == clFolded) {
        m_clKeys.resize(m_clKeys.size() - clFolded.size());
        return 1;
    }
    const auto iPosition = itPlace - m_clOrder.begin();
    const int iElement = iAddFoldedElement(clFolded, iValue);
    if (iElement >= 0)
        m_clOrder.insert(m_clOrder.begin() + iPosition, iElement);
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

void CSortStruktur::vInsertionSort(int iBegin, int iEnd, int iDepth)
{
    const auto uiDepth = std::size_t(iDepth);
    for (int i = iBegin + 1; i < iEnd; ++i) {
        const WorkItem clItem = m_clWork[std::size_t(i)];
        int j = i;
        // Strictly less: equal texts keep their order, the first stays first.
        for (; j > iBegin && clItem.clKey.substr(uiDepth) < m_clWork[std::size_t(j - 1)].clKey.substr(uiDepth); --j)
            m_clWork[std::size_t(j)] = m_clWork[std::size_t(j - 1)];
        m_clWork[std::size_t(j)] = clItem;
    }
}

void CSortStruktur::vRadixSort(int iBegin, int iEnd, int iDepth)
{
    if (iEnd - iBegin < s_iInsertionLimit) {
        vInsertionSort(iBegin, iEnd, iDepth);
        return;
    }
    // A stable distribution by the character at the depth.
    const auto uiDepth = std::size_t(iDepth);
    std::array<int, s_iBuckets + 1> aiStart{};
    for (int i = iBegin; i < iEnd; ++i)
        ++aiStart[std::size_t(iSortBucket(m_clWork[std::size_t(i)].clKey, uiDepth) + 1)];
    aiStart[0] = iBegin;
    for (std::size_t b = 1; b < aiStart.size(); ++b)
        aiStart[b] += aiStart[b - 1];
    std::array<int, s_iBuckets> aiNext{};
    std::copy(aiStart.begin(), aiStart.end() - 1, aiNext.begin());
    for (int i = iBegin; i < iEnd; ++i) {
        const WorkItem& clItem = m_clWork[std::size_t(i)];
        m_clBuffer[std::size_t(aiNext[std::size_t(iSortBucket(clItem.clKey, uiDepth))]++)] = clItem;
    }
    std::copy(m_clBuffer.begin() + iBegin, m_clBuffer.begin() + iEnd, m_clWork.begin() + iBegin);
    // Bucket 0 holds equal texts that ended here; the last one characters beyond 254.
    for (int b = 1; b < s_iBuckets; ++b) {
        const int iFrom = aiStart[std::size_t(b)];
        const int iTo = aiStart[std::size_t(b + 1)];
        if (iTo - iFrom < 2)
            continue;
        if (b == s_iBuckets - 1)
            std::stable_sort(m_clWork.begin() + iFrom, m_clWork.begin() + iTo, [uiDepth](const WorkItem& clLeft, const WorkItem& clRight) {
                return clLeft.clKey.substr(uiDepth) < clRight.clKey.substr(uiDepth);
            });
        else
            vRadixSort(iFrom, iTo, iDepth + 1);
    }
}

QList<int> CSortStruktur::clSortStrings(const QStringList* pclStrings)
{
    vReset(std::uint32_t(pclStrings->size()));
    std::size_t uiKeysLength = 0;
    for (const QString& clStrText : *pclStrings)
        uiKeysLength += std::size_t(clStrText.size());
    m_clKeys.reserve(uiKeysLength);
    for (const QString& clStrText : *pclStrings)
        iAddFoldedElement(clFold(clStrText), int(m_dwNextElement));
    const int iCount = int(m_clElements.size());
    m_clWork.clear();
    for (int i = 0; i < iCount; ++i)
        m_clWork.push_back(WorkItem{clKey(i), i});
    m_clBuffer.resize(std::size_t(iCount));
    vRadixSort(0, iCount, 0);
    // Equal texts stand together, the first occurrence first.
    for (const WorkItem& clItem : m_clWork)
        if (m_clOrder.empty() || clKey(m_clOrder.back()) != clItem.clKey)
            m_clOrder.push_back(clItem.iElement);
    return clGetOrder();
}
