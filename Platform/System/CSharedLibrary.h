// The one loader of shared libraries loaded at run time (plug-ins, the
// application library, Patchaid, Dbaudit, the help window). A library stays
// mapped until its process ends: Qt keeps registered types, static strings
// and posted calls that point into a library's pages, so unmapping it under
// live objects crashes later, far from the cause. When the last handle of a
// library is released, the library's end runs (its export "vLibraryDetach",
// where it has one, in place of the static destructors an unload would run);
// the code stays mapped. A file that was replaced since it was mapped (an
// update's new Patchaid) is mapped anew, so the new code is what runs.
#pragma once

#include <QString>

#include <QtGlobal>

class QLibrary;

// What a library exports to end its state when its last handle goes.
inline constexpr char g_szLibraryDetachExport[] = "vLibraryDetach";

class CSharedLibrary {
public:
    CSharedLibrary();
    explicit CSharedLibrary(const QString& clStrFile);
    ~CSharedLibrary() { vRelease(); }
    CSharedLibrary(const CSharedLibrary&) = delete;
    CSharedLibrary& operator=(const CSharedLibrary&) = delete;

    void vSetFileName(const QString& clStrFile);
    QString cStrFileName() const { return m_clStrFile; }

    bool fLoad();
    bool fIsLoaded() const { return m_pclLibrary != nullptr; }
    // Loads first when needed; null when the library or the name is missing.
    QFunctionPointer pfnResolve(const char* pszSymbol);
    QString cStrErrorString() const { return m_clStrError; }
    // The handle goes (the last one runs the library's end); the code stays
    // mapped for whatever still uses it.
    void vRelease();

private:
    QString m_clStrFile;
    QString m_clStrError;
    // Owned by the process's table of mapped libraries.
    QLibrary* m_pclLibrary = nullptr;
};
