// The system's general parameter list: a growable list of typed values. It
// owns exactly the datums its adders created; a datum appended with
// iAddDatum stays the caller's, and a pointer datum never frees its target.
#pragma once

#include "BasicTools/CVarDatum.h"

#include <QList>

#include <memory>
#include <vector>

class CVarDatumArray {
public:
    CVarDatumArray() = default;
    CVarDatumArray(const CVarDatumArray&) = delete;
    CVarDatumArray& operator=(const CVarDatumArray&) = delete;
    CVarDatumArray(CVarDatumArray&&) noexcept = default;
    CVarDatumArray& operator=(CVarDatumArray&&) noexcept = default;
    ~CVarDatumArray() = default;

    // Each adder appends a new owned datum and returns its index.
    int iAddText(const QString& clStrText) { return iAddOwned(CVarDatum(clStrText)); }
    int iAddTextCopy(const QString& clStrText) { return iAddText(clStrText); }
    int iAddTextPtr(const char* pszText) { return iAddOwned(CVarDatum(pszText)); }
    int iAddChar(char c) { return iAddOwned(CVarDatum(c)); }
    int iAddInt(int i) { return iAddOwned(CVarDatum(i)); }
    int iAddLong(long l) { return iAddOwned(CVarDatum(l)); }
    int iAddBool(bool f) { return iAddOwned(CVarDatum(f)); }
    int iAddPointer(void* pv) { return iAddOwned(CVarDatum(pv)); }
    // Appends the caller's datum, which stays the caller's; -1 for none.
    int iAddDatum(CVarDatum* pclDatum);
    // Appends owned copies of every element of the other list; the index of
    // the first copy, -1 when the other list is empty.
    int iAppendCopies(const CVarDatumArray& clOther);

    // Deletes the owned elements and empties the list.
    void vDeleteAll();

    int GetSize() const { return static_cast<int>(m_apclElements.size()); }
    bool IsEmpty() const { return m_apclElements.isEmpty(); }
    // Elements are never null; an index outside the list shows the state
    // report and gives null.
    CVarDatum* GetAt(int iIndex) const;
    CVarDatum* operator[](int iIndex) const { return GetAt(iIndex); }

private:
    int iAddOwned(CVarDatum&& clDatum);

    QList<CVarDatum*> m_apclElements;
    std::vector<std::unique_ptr<CVarDatum>> m_apclOwned;
};
