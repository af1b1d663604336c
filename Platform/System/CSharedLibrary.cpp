// The one loader of shared libraries loaded at run time.
#include "Platform/System/CSharedLibrary.h"

#include "Platform/System/FileEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QList>
#include <QRecursiveMutex>
#include <QTemporaryDir>

#include <optional>
#include <utility>

namespace {

using FileEntries::clIdentityOf;
using FileEntries::SFileIdentity;

// Every library this process mapped, by path and by the file it was mapped
// from; entries are never removed, as the mappings are never undone. The
// dynamic loader answers a path it mapped once with that mapping even after
// the file was replaced, so a replaced file is mapped from a private copy.
class CMappedLibraries {
public:
    static CMappedLibraries& instance()
    {
        // Never destroyed: the libraries outlast the statics.
        static CMappedLibraries* s_pclLibraries = new CMappedLibraries;
        return *s_pclLibraries;
    }

    // The loaded library of the file as it is now; null with the reason when it cannot be loaded.
    QLibrary* pclLoad(const QString& clStrFile, QString& clStrError)
    {
        // Loading may run a library's initialisers, which may load others.
        QMutexLocker clLock(&m_clMutex);
        const QString clStrKey = QFileInfo(clStrFile).absoluteFilePath();
        const SFileIdentity clIdentity = clIdentityOf(clStrKey);
        QList<SMapping>& aclMappings = m_clMappings[clStrKey];
        for (const SMapping& clMapping : std::as_const(aclMappings))
            if (clMapping.clIdentity == clIdentity)
                return clMapping.pclLibrary;
        std::optional<QTemporaryDir> clCopyFolder;
        QString clStrPath = clStrFile;
        if (!aclMappings.isEmpty()) {
            // The loader would answer a removed file with the old mapping.
            if (clIdentity == SFileIdentity{}) {
                clStrError = QStringLiteral("Die Bibliothek %1 wurde nicht gefunden.").arg(clStrKey);
                return nullptr;
            }
            clCopyFolder.emplace(QDir::temp().filePath(QStringLiteral("Bibliothek-XXXXXX")));
            clStrPath = clCopyFolder->filePath(QFileInfo(clStrKey).fileName());
            if (!clCopyFolder->isValid() || !QFile::copy(clStrKey, clStrPath)) {
                clStrError = QStringLiteral("Die ersetzte Bibliothek %1 kann nicht geladen werden.").arg(clStrKey);
                return nullptr;
            }
        }
        auto pclLibrary = std::make_unique<QLibrary>(clStrPath);
        // RTLD_NODELETE: neither an unload nor Qt's clean-up at exit unmaps it.
        pclLibrary->setLoadHints(QLibrary::PreventUnloadHint);
        if (!pclLibrary->load()) {
            clStrError = pclLibrary->errorString();
            return nullptr;
        }
        // A copy has done its work once mapped; the folder goes with it.
        aclMappings.append({clIdentity, pclLibrary.get()});
        return pclLibrary.release();
    }

    void vAddHandle(QLibrary* pclLibrary)
    {
        QMutexLocker clLock(&m_clMutex);
        ++m_clHandles[pclLibrary];
    }

    // The library's end runs as its last handle goes, outside the lock: it may release others.
    void vReleaseHandle(QLibrary* pclLibrary)
    {
        QFunctionPointer pfnDetach = nullptr;
        {
            QMutexLocker clLock(&m_clMutex);
            if (--m_clHandles[pclLibrary] == 0)
                pfnDetach = pclLibrary->resolve(g_szLibraryDetachExport);
        }
        if (pfnDetach)
            pfnDetach();
    }

private:
    struct SMapping {
        SFileIdentity clIdentity;
        QLibrary* pclLibrary;
    };
    QRecursiveMutex m_clMutex;
    QHash<QString, QList<SMapping>> m_clMappings;
    // Library -> the handles that hold it now.
    QHash<QLibrary*, int> m_clHandles;
};

} // namespace

CSharedLibrary::CSharedLibrary() = default;

CSharedLibrary::CSharedLibrary(const QString& clStrFile) : m_clStrFile(clStrFile)
{
}

void CSharedLibrary::vSetFileName(const QString& clStrFile)
{
    vRelease();
    m_clStrFile = clStrFile;
}

bool CSharedLibrary::fLoad()
{
    if (m_pclLibrary)
        return true;
    m_clStrError.clear();
    m_pclLibrary = CMappedLibraries::instance().pclLoad(m_clStrFile, m_clStrError);
    if (m_pclLibrary)
        CMappedLibraries::instance().vAddHandle(m_pclLibrary);
    return m_pclLibrary != nullptr;
}

QFunctionPointer CSharedLibrary::pfnResolve(const char* pszSymbol)
{
    if (!fLoad())
        return nullptr;
    const QFunctionPointer pfn = m_pclLibrary->resolve(pszSymbol);
    if (!pfn)
        m_clStrError = m_pclLibrary->errorString();
    return pfn;
}

void CSharedLibrary::vRelease()
{
    if (QLibrary* pclLibrary = std::exchange(m_pclLibrary, nullptr))
        CMappedLibraries::instance().vReleaseHandle(pclLibrary);
}
