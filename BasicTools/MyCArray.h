// The growable array the record operations take and return (record ids, as a
// rule): a list with the member names the data-model code uses.
#pragma once

#include <QList>

template <class TYPE, class ARG_TYPE = const TYPE&>
class MyCArray : public QList<TYPE> {
public:
    using QList<TYPE>::QList;

    int GetSize() const { return static_cast<int>(this->size()); }
    bool IsEmpty() const { return this->isEmpty(); }
    // The index of the new element.
    int Add(ARG_TYPE value)
    {
        this->append(value);
        return GetSize() - 1;
    }
    TYPE GetAt(int iIndex) const { return this->at(iIndex); }
    void SetAt(int iIndex, ARG_TYPE value) { (*this)[iIndex] = value; }
    void RemoveAll() { this->clear(); }
};
