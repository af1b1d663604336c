// Turns a setting id into its registry value name, points the registry at the
// id's root and key (the user's key for all but the engine setting, which
// lies in the machine's key) and supplies the id's defaults. Every settings
// operation converts its id first and then finds that id's defaults here.
#pragma once

#include "Applikationen/Kestrum/Applikation/Registry/RegistryNameIds.h"
#include "BasicTools/CRegistry.h"

#include <QString>

#include <cstdint>

class CConvertId2RegistryName {
public:
    // The registry form of a setting.
    enum class EType { eDWord, eString, eBinary };

    struct CEntry {
        ERegistryNameId eId;
        const char* pszValueName;
        EType eType;
        std::uint32_t dwDefault;
        const char* pszDefault;
    };

    static const char* const s_pszUserKey;
    static const char* const s_pszMachineKey;

    // The value name; empty (after the reports) for an id outside 1 to 46.
    QString cStrConvert(ERegistryNameId eRegistryNameId);
    std::uint32_t dwGetLastDefault() const { return m_dwDefault; }
    const QString& cStrGetLastDefault() const { return m_clStrDefault; }

    // The table entry of a valid id; null for any other.
    static const CEntry* pclFindEntry(ERegistryNameId eId);

protected:
    CRegistry m_clRegistry;
    QString m_clStrDefault;
    std::uint32_t m_dwDefault = 0;
};
