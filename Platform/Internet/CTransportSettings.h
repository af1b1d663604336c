// What every connection of a session takes from it: the agent text, the way
// to the servers, the limits and the session's cancel.
#pragma once

#include "Platform/Internet/CInternetLimits.h"
#include "Platform/Internet/CInternetProxy.h"

#include <QByteArray>

#include <memory>

class CCancelSignal;

struct CTransportSettings {
    QByteArray baAgent;
    CInternetProxy clProxy;
    CInternetLimits clLimits;
    std::shared_ptr<CCancelSignal> pclCancel;
};
