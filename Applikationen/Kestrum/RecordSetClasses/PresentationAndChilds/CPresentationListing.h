// What the record class of presentations tells the shared lists about its
// current row beyond its columns: where the presentation is uploaded and the
// address of its start document.
#pragma once

#include <QString>

class CPresentationListing {
public:
    virtual ~CPresentationListing() = default;
    virtual QString clGetUploadDirectory() = 0;
    // The start document's address, or the presentation's own without one.
    virtual QString cStrDefaultDocumentUrl() = 0;
};
