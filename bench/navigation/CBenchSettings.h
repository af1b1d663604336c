// The navigation benches' settings: nothing stored, everything reads as 0
// (the key delay 0: the managers follow every step at once).
#pragma once

#include "Applikationen/Kestrum/Applikation/Registry/CSettingsInterface.h"

class CBenchSettings : public CSettingsInterface {
public:
    void vWriteBinary(ERegistryNameId, const void*, int) override {}
    void vWriteString(ERegistryNameId, const QString&) override {}
    void vWriteDWord(ERegistryNameId, std::uint32_t) override {}
    int iReadBinary(ERegistryNameId, void*, int) override { return 0; }
    QString cStrReadString(ERegistryNameId) override { return QString(); }
    std::uint32_t dwReadDWord(ERegistryNameId) override { return 0; }
};
