/*
 * Loads the Patchaid library on demand, looks up a hook by name and calls it with the database and
 * one argument. The library stays bound between calls until vFree, and the next call binds it
 * again, which is how a replaced library comes into use.
 */
#include "Update/Core/CUpdateHooks.h"

#include "Exception/CKestrumException.h"
#include "Platform/System/CSharedLibrary.h"
#include "Platform/System/SharedLibraryByName.h"

namespace {

CKestrumException clLibraryError(const QString& clStrText, const CSharedLibrary* pclLibrary)
{
    // The loader's own message becomes the cause; without a library the cause is empty.
    return CKestrumException(clStrText, CKestrumException(pclLibrary ? pclLibrary->cStrErrorString() : QString()));
}

} // namespace

CPatchaidHooks::CPatchaidHooks(const QString& clStrSharedDllFolder, CDaoDatabase* pclDatabase)
    : m_clStrFolder(clStrSharedDllFolder)
    , m_pclDatabase(pclDatabase)
{
}

CPatchaidHooks::~CPatchaidHooks() = default;

void CPatchaidHooks::vLoad()
{
    if (m_pclLibrary)
        return;
    const QString clStrFile = cStrFindSharedLibrary(m_clStrFolder, QStringLiteral("Patchaid"));
    auto pclLibrary = std::make_unique<CSharedLibrary>(clStrFile);
    if (clStrFile.isEmpty() || !pclLibrary->fLoad())
        throw clLibraryError(QStringLiteral("Fehler beim Laden des Patchaids"), clStrFile.isEmpty() ? nullptr : pclLibrary.get());
    // Kept only after a successful load, so after a failure the next call tries again.
    m_pclLibrary = std::move(pclLibrary);
}

// Freeing only lets the library go: its code stays mapped, as the database
// layer may still hold what a hook handed it.
void CPatchaidHooks::vFree() noexcept
{
    m_pclLibrary.reset();
}

int CPatchaidHooks::iCall(const char* pszName, void* pvArgument)
{
    // Does nothing while the library is bound, so callers need no vLoad of their own.
    vLoad();
    using Hook = int (*)(CDaoDatabase*, void*);
    const auto pfnHook = reinterpret_cast<Hook>(m_pclLibrary->pfnResolve(pszName));
    if (!pfnHook)
        throw clLibraryError(QStringLiteral("Fehler beim Ermitteln der EinsprungsAdresse von \"%1\" im Patchaid").arg(QLatin1String(pszName)),
                             m_pclLibrary.get());
    // The hook's answer is passed on unjudged; 0 for failure is the caller's to handle.
    return pfnHook(m_pclDatabase, pvArgument);
}
