// What a plug-in may ask of the application's plug-in lists: the part of the
// table access that init parameter [1] of code 1 points to. A plug-in calls
// it without linking the application library; the application's
// CAllKnotenHandlerAndManagerHandling implements it. Part of the plug-in
// contract: changing it raises both interface versions.
#pragma once

class QString;

class CKnotenAndManagerTableAccess {
public:
    CKnotenAndManagerTableAccess(const CKnotenAndManagerTableAccess&) = delete;
    CKnotenAndManagerTableAccess& operator=(const CKnotenAndManagerTableAccess&) = delete;

    // One MainKnotenHandler row by ID; an id no row has leaves the outputs
    // unchanged; a null output is not wanted.
    virtual void vGetKnotenHandler(long lId, QString* pclStrName, QString* pclStrFileName, long* plOrder) = 0;

protected:
    CKnotenAndManagerTableAccess() = default;
    // The application owns the object; a plug-in never deletes it.
    ~CKnotenAndManagerTableAccess() = default;
};
