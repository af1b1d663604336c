// Sorts the texts of a string list without moving them: the indexes of the
// list's texts in ascending order, compared without case (umlauts included),
// each text taken once (its first occurrence). The resource type window and
// the presentation trees order their entries with it. The texts go into a
// fixed-size element array; a whole list is ordered by a radix sort on the
// folded texts, whose cost grows with the list and not with its order, and
// single texts are entered into the sorted order by a binary search.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CSortStruktur {
public:
    CSortStruktur();
    virtual ~CSortStruktur();
    CSortStruktur(const CSortStruktur&) = delete;
    CSortStruktur& operator=(const CSortStruktur&) = delete;

    // The indexes of the texts in sorted order; every call starts empty.
    QList<int> clSortStrings(const QStringList* pclStrings);

    // Enters a text; 1 when an equal text is present already (nothing
    // entered), else 0.
    int iInsert(const QString& clStrKey, int iValue);
    // Stores an element at the next free place, outside the order; its
    // index, or -1 (reported) when the element array is full.
    int iAddElement(const QString& clStrKey, int iValue);

    // The values in the order, ascending.
    QList<int> clGetOrder() const;
    // Empties the structure and makes room for that many elements.
    void vReset(std::uint32_t dwCapacity);

private:
    struct Element {
        // The text, folded for the comparison without case, in m_clKeys.
        std::size_t uiKeyStart = 0;
        std::size_t uiKeyLength = 0;
        int iValue = 0;
    };

    // Appends the text folded to m_clKeys; its view there.
    std::u16string_view clFold(const QString& clStrKey);
    std::u16string_view clKey(int iElement) const
    {
        const Element& clElement = m_clElements[std::size_t(iElement)];
        return std::u16string_view(m_clKeys).substr(clElement.uiKeyStart, clElement.uiKeyLength);
    }
    // Stores the element of the text last folded.
    int iAddFoldedElement(std::u16string_view clKeyView, int iValue);
    // The position in the order where the folded text is or would go.
    std::vector<int>::iterator itLowerBound(std::u16string_view clKeyView);
    // Orders the elements [iBegin, iEnd) of the work list, all equal in their first iDepth characters.
    void vRadixSort(int iBegin, int iEnd, int iDepth);
    void vInsertionSort(int iBegin, int iEnd, int iDepth);

    std::vector<Element> m_clElements;
    // The folded texts of all elements, one after the other, so that the
    // sort reads them from one block.
    std::u16string m_clKeys;
    std::uint32_t m_dwElementSize = 0;
    std::uint32_t m_dwNextElement = 0;
    // Element indexes in ascending order of their texts, each text once.
    std::vector<int> m_clOrder;
    // An element as the radix sort moves it: its text at hand, so that a
    // pass reads the work list in order and one character of each text.
    struct WorkItem {
        std::u16string_view clKey;
        int iElement;
    };
    // The radix sort's work list and its buffer.
    std::vector<WorkItem> m_clWork;
    std::vector<WorkItem> m_clBuffer;
};
