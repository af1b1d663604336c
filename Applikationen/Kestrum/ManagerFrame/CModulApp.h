// The module object of a plug-in library: one per library, made on first use.
// It knows the library's display name.
#pragma once

#include <QString>

class CModulApp {
public:
    explicit CModulApp(const char* pszModulBezeichnung);
    virtual ~CModulApp() = default;
    CModulApp(const CModulApp&) = delete;
    CModulApp& operator=(const CModulApp&) = delete;

    // The library's display name; "Unbekannte Modulbezeichnung" when it has none.
    QString cStrGetModulBezeichnung();

protected:
    // The name last read by cStrGetModulBezeichnung.
    QString m_clStrModulBezeichnung;

private:
    const char* m_pszModulBezeichnung;
};
