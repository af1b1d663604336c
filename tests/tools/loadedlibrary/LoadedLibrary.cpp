// A library as the loader's tests load it: a text in its static data, a
// string it hands out that points into its pages, and an end that counts.
#include <QString>
#include <QtGlobal>

namespace {

int g_iEnds = 0;

} // namespace

extern "C" {

Q_DECL_EXPORT const char* pszText()
{
    return LOADED_LIBRARY_TEXT;
}

// Its characters lie in the library's own pages, not on the heap.
Q_DECL_EXPORT QString cStrLiteral()
{
    return QStringLiteral(LOADED_LIBRARY_TEXT);
}

Q_DECL_EXPORT int iEnds()
{
    return g_iEnds;
}

Q_DECL_EXPORT void vLibraryDetach()
{
    ++g_iEnds;
}

} // extern "C"
