// The update hooks of Patchaid, bound by name around their calls: each
// takes the open project database and one pointer argument and answers
// nonzero for success. The library is bound only around the calls, never
// while files are being replaced; its code stays mapped, and a Patchaid the
// update replaced is mapped anew for the calls after it.
#pragma once

#include <QString>

#include <memory>

class CDaoDatabase;
class CSharedLibrary;

class CUpdateHooks {
public:
    virtual ~CUpdateHooks() = default;
    // Throws "Fehler beim Laden des Patchaids"; freeing lets the library go (its code stays mapped).
    virtual void vLoad() = 0;
    virtual void vFree() noexcept = 0;
    // Throws "Fehler beim Ermitteln der EinsprungsAdresse von "<name>" im Patchaid".
    virtual int iCall(const char* pszName, void* pvArgument) = 0;
};

// The hooks of the installed Patchaid ("Patchaid.so" in the shared-library folder, found without case).
class CPatchaidHooks : public CUpdateHooks {
public:
    CPatchaidHooks(const QString& clStrSharedDllFolder, CDaoDatabase* pclDatabase);
    ~CPatchaidHooks() override;

    void vLoad() override;
    void vFree() noexcept override;
    int iCall(const char* pszName, void* pvArgument) override;

private:
    QString m_clStrFolder;
    CDaoDatabase* m_pclDatabase;
    std::unique_ptr<CSharedLibrary> m_pclLibrary;
};
