// The application's settings store: the cached interface on top of the
// registry interface. A value read or written once is kept (as bytes, or as a
// text for the text settings); the cache only grows and is never reloaded, so
// a change made through the registry interface alone is not seen here. The
// application object builds one and hands out both interfaces.
#pragma once

#include "Applikationen/Kestrum/Applikation/Registry/CKestrumRegistry.h"
#include "Applikationen/Kestrum/Applikation/Registry/CSettingsInterface.h"

#include <QByteArray>
#include <QString>

#include <unordered_map>

class CDefaultSettings : public CSettingsInterface {
public:
    void vWriteBinary(ERegistryNameId eId, const void* pvData, int iLength) override;
    void vWriteString(ERegistryNameId eId, const QString& clStrText) override;
    void vWriteDWord(ERegistryNameId eId, std::uint32_t dwValue) override;
    int iReadBinary(ERegistryNameId eId, void* pvBuffer, int iLength) override;
    QString cStrReadString(ERegistryNameId eId) override;
    std::uint32_t dwReadDWord(ERegistryNameId eId) override;

    // The uncached interface the cache sits on.
    CSettingsRegistryInterface& clGetRegistryInterface() { return m_clRegistry; }

private:
    // One id's cached value: bytes for DWORD and binary settings, a text for
    // the text settings.
    struct CCacheEntry {
        bool fText = false;
        QByteArray baBytes;
        QString clStrText;

        // The bytes a copy out of the entry takes from (a text as its bytes).
        QByteArray baCopySource() const;
    };

    void vCacheBytes(ERegistryNameId eId, const QByteArray& baBytes);
    void vCacheText(ERegistryNameId eId, const QString& clStrText);
    const CCacheEntry* pclCached(ERegistryNameId eId) const;

    CKestrumRegistry m_clRegistry;
    std::unordered_map<int, CCacheEntry> m_mapCache;
};
