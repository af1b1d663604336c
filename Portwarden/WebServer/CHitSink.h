// Where a port reports its requests: the server's document keeps them in its
// hit list and writes them to the hit log once their connection has ended.
#pragma once

#include "Portwarden/WebServer/CRequestInfo.h"

class CHitSink {
public:
    virtual ~CHitSink() = default;
    virtual void vAddHit(const CRequestInfoPtr& pclRequest) = 0;
};
