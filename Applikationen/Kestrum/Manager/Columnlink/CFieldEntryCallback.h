// What the record search asks of the form: show the current record's page,
// find the n-th occurrence of the text in the record's entries and select it,
// and select the last hit again.
#pragma once

#include <QString>

class CFieldEntryCallback {
public:
    virtual ~CFieldEntryCallback() = default;
    // The page, or the current one for -1, after the save question.
    virtual void vShowFieldPage(int iPage) = 0;
    // iFindType is the record set's find kind (next, previous, first, last);
    // the text is in upper case.
    virtual bool fFindInRecord(bool fAllFields, long lFindType, const QString& clStrText, int iComparison, int iOccurrence,
                               bool fFreshSearch) = 0;
    virtual void vShowLastHit() = 0;
};
