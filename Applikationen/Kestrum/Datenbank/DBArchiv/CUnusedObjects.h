// What the archive root asks the record classes of its objects (actions,
// resources, data views, templates): whether objects of theirs are used by
// nothing, and to delete those after asking the user.
#pragma once

class CUnusedObjects {
public:
    virtual ~CUnusedObjects() = default;
    // With fSimulate only tells whether there are unused objects; without,
    // asks and deletes them. True when there are (or were) any.
    virtual bool fDeleteUnused(bool fSimulate) = 0;
};
