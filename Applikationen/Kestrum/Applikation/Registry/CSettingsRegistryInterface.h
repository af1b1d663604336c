// The uncached interface to the application's numbered settings: every
// operation goes straight to the registry. Writes here do not reach the
// cache of the cached interface.
#pragma once

#include "Applikationen/Kestrum/Applikation/Registry/RegistryNameIds.h"

#include <QString>

#include <cstdint>

class CSettingsRegistryInterface {
public:
    virtual ~CSettingsRegistryInterface() = default;

    // True when the id's key opens and its value holds something (an empty
    // text counts as absent).
    virtual bool fExists(ERegistryNameId eId) = 0;
    // Creates, under the root, a key whose path is the id's value name.
    virtual void vCreateKey(ERegistryNameId eId) = 0;
    // Deletes the subkey named by the id's value name below the id's key.
    virtual void vDeleteKey(ERegistryNameId eId) = 0;
    // REG_SZ writes an empty text, REG_BINARY an empty binary value,
    // REG_DWORD the number 0; any other type is reported.
    virtual void vCreateValue(ERegistryNameId eId, std::uint32_t ulRegistryType) = 0;
    virtual void vDeleteValue(ERegistryNameId eId) = 0;
    virtual void vWriteBinary(ERegistryNameId eId, const void* pvData, int iLength) = 0;
    virtual void vWriteDWord(ERegistryNameId eId, std::uint32_t dwValue) = 0;
    virtual void vWriteString(ERegistryNameId eId, const QString& clStrText) = 0;
    // The value's size; with a null buffer it only measures, otherwise it
    // copies the value into the buffer of iLength bytes (a smaller buffer
    // raises). 0 when the value does not exist.
    virtual int iReadBinary(ERegistryNameId eId, void* pvBuffer, int iLength) = 0;
    // Empty when the value does not exist.
    virtual QString cStrReadString(ERegistryNameId eId) = 0;
    // 0 when the value does not exist.
    virtual std::uint32_t dwReadDWord(ERegistryNameId eId) = 0;
};
