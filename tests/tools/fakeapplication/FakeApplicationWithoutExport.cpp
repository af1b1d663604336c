// A shared library in the applications folder that is no application: it
// lacks the container's export.
#include <QtGlobal>

extern "C" Q_DECL_EXPORT int iFakeApplicationWithoutExport()
{
    return 1;
}
