// The registry interface to the application's numbered settings: every
// operation converts its id and goes straight to the registry; nothing is kept.
#pragma once

#include "Applikationen/Kestrum/Applikation/Registry/CConvertId2RegistryName.h"
#include "Applikationen/Kestrum/Applikation/Registry/CSettingsRegistryInterface.h"

class CRegistryValue;

class CKestrumRegistry : public CSettingsRegistryInterface, public CConvertId2RegistryName {
public:
    bool fExists(ERegistryNameId eId) override;
    void vCreateKey(ERegistryNameId eId) override;
    void vDeleteKey(ERegistryNameId eId) override;
    void vCreateValue(ERegistryNameId eId, std::uint32_t ulRegistryType) override;
    void vDeleteValue(ERegistryNameId eId) override;
    void vWriteBinary(ERegistryNameId eId, const void* pvData, int iLength) override;
    void vWriteDWord(ERegistryNameId eId, std::uint32_t dwValue) override;
    void vWriteString(ERegistryNameId eId, const QString& clStrText) override;
    int iReadBinary(ERegistryNameId eId, void* pvBuffer, int iLength) override;
    QString cStrReadString(ERegistryNameId eId) override;
    std::uint32_t dwReadDWord(ERegistryNameId eId) override;

private:
    // Converts the id; false (after the conversion's reports) for an id
    // without a setting, which then touches nothing.
    bool fConvert(ERegistryNameId eId, QString& clStrName);
    // The stored value of the converted id; false when it is not there.
    bool fQueryStored(const QString& clStrName, CRegistryValue& clValue);
};
