// Whether other objects refer to a record: a record class that can tell
// (documents: the data views and action parameter values that link to them)
// implements it; the records of other classes count as referred to by nothing.
#pragma once

#include <QString>

class CObjectUsage {
public:
    virtual ~CObjectUsage() = default;
    // True when something refers to the record; the text (when given) then
    // lists what does.
    virtual bool fIsUsed(long lId, QString* pclStrText) = 0;
};
