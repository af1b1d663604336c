// A library as the loader's tests load it: a text in its static data, a
// string it hands out that points into its pages, a type it registers with
// Qt from its own copy of Qt's type data, and an end that counts.
#include <QString>
#include <QVariant>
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

// As a view sets a cell's alignment: Qt keeps the type data of the first
// library that used the type.
Q_DECL_EXPORT QVariant clAlignment()
{
    return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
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
