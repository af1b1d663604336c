// What the record class of resources tells the shared lists about its current
// row beyond its columns: a name text, the display name of its type and the
// name of its resource group.
#pragma once

#include <QString>

class CResourceListing {
public:
    virtual ~CResourceListing() = default;
    virtual QString clGetFirstResourceName() = 0;
    virtual QString clGetResourceTypeName() = 0;
    virtual QString clGetResourceGroupName() = 0;
};
