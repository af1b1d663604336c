// Sorts the texts of a string list without moving them: the indexes of the
// list's texts in ascending order, compared without case (umlauts included),
// each text taken once (its first occurrence). The resource type window and
// the presentation trees order their entries with it. The texts are entered
// one by one into a fixed-size element array, indexed by a balanced tree, so
// that texts already in order cost no more than shuffled ones.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <set>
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
    // entered), else 0. The text must stay unchanged while the object is used.
    int iInsert(const QString& clStrKey, int iValue);
    // Stores an element at the next free place; its index, or -1 (reported)
    // when the element array is full.
    int iAddElement(const QString& clStrKey, int iValue);

    // The values entered so far, in sorted order.
    QList<int> clGetOrder() const;
    // Empties the structure and makes room for that many elements.
    void vReset(std::uint32_t dwCapacity);

private:
    struct Element {
        // The text folded for the comparison without case.
        QString clStrFoldedKey;
        int iValue = 0;
    };

    // Orders element indexes by their folded texts; a folded text looks up
    // its equal without entering it.
    struct CompareElements {
        using is_transparent = void;
        const std::vector<Element>* pclElements;
        const QString& clStrKey(int iElement) const { return (*pclElements)[std::size_t(iElement)].clStrFoldedKey; }
        bool operator()(int iLeft, int iRight) const { return clStrKey(iLeft) < clStrKey(iRight); }
        bool operator()(int iLeft, const QString& clStrRight) const { return clStrKey(iLeft) < clStrRight; }
        bool operator()(const QString& clStrLeft, int iRight) const { return clStrLeft < clStrKey(iRight); }
    };

    int iAddFoldedElement(QString clStrFoldedKey, int iValue);

    std::vector<Element> m_clElements;
    std::uint32_t m_dwElementSize = 0;
    std::uint32_t m_dwNextElement = 0;
    // The element indexes in ascending order of their texts.
    std::set<int, CompareElements> m_clOrder;
};
