// The cached interface to the application's numbered settings, the one most
// code uses: reads answer from the cache once a value was read or written,
// writes go to the cache and straight on to the registry.
#pragma once

#include "Applikationen/Kestrum/Applikation/Registry/RegistryNameIds.h"

#include <QString>

#include <cstdint>

class CSettingsInterface {
public:
    virtual ~CSettingsInterface() = default;

    virtual void vWriteBinary(ERegistryNameId eId, const void* pvData, int iLength) = 0;
    virtual void vWriteString(ERegistryNameId eId, const QString& clStrText) = 0;
    virtual void vWriteDWord(ERegistryNameId eId, std::uint32_t dwValue) = 0;
    // Copies at most iLength bytes and answers their number; 0 when the value
    // does not exist. A value not cached yet answers a size query (null
    // buffer) with its size, a cached one with 0.
    virtual int iReadBinary(ERegistryNameId eId, void* pvBuffer, int iLength) = 0;
    // The id's default when the value does not exist or is empty.
    virtual QString cStrReadString(ERegistryNameId eId) = 0;
    // The id's default when the value does not exist.
    virtual std::uint32_t dwReadDWord(ERegistryNameId eId) = 0;
};
