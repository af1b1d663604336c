#include "Update/Core/CUpdateHooks.h"

#include "Exception/CKestrumException.h"
#include "Platform/System/SharedLibraryByName.h"

#include <QLibrary>

namespace {

CKestrumException clLibraryError(const QString& clStrText, const QLibrary* pclLibrary)
{
    return CKestrumException(clStrText, CKestrumException(pclLibrary ? pclLibrary->errorString() : QString()));
}

} // namespace

CPatchaidHooks::CPatchaidHooks(const QString& clStrSharedDllFolder, CDaoDatabase* pclDatabase)
    : m_clStrFolder(clStrSharedDllFolder)
    , m_pclDatabase(pclDatabase)
{
}

CPatchaidHooks::~CPatchaidHooks()
{
    if (m_pclLibrary)
        m_pclLibrary->unload();
}

void CPatchaidHooks::vLoad()
{
    if (m_pclLibrary)
        return;
    const QString clStrFile = cStrFindSharedLibrary(m_clStrFolder, QStringLiteral("Patchaid"));
    auto pclLibrary = std::make_unique<QLibrary>(clStrFile);
    if (clStrFile.isEmpty() || !pclLibrary->load())
        throw clLibraryError(QStringLiteral("Fehler beim Laden des Patchaids"), clStrFile.isEmpty() ? nullptr : pclLibrary.get());
    m_pclLibrary = std::move(pclLibrary);
}

void CPatchaidHooks::vFree()
{
    if (!m_pclLibrary)
        return;
    const bool fFreed = m_pclLibrary->unload();
    if (!fFreed) {
        CKestrumException clError = clLibraryError(QStringLiteral("Fehler beim Freigeben des Patchaids"), m_pclLibrary.get());
        m_pclLibrary.reset();
        throw clError;
    }
    m_pclLibrary.reset();
}

int CPatchaidHooks::iCall(const char* pszName, void* pvArgument)
{
    vLoad();
    using Hook = int (*)(CDaoDatabase*, void*);
    const auto pfnHook = reinterpret_cast<Hook>(m_pclLibrary->resolve(pszName));
    if (!pfnHook)
        throw clLibraryError(QStringLiteral("Fehler beim Ermitteln der EinsprungsAdresse von \"%1\" im Patchaid").arg(QLatin1String(pszName)),
                             m_pclLibrary.get());
    return pfnHook(m_pclDatabase, pvArgument);
}
