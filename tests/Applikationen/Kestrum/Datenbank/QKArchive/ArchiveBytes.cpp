#include "ArchiveBytes.h"

#include "Exception/CPellmoorException.h"

QString cStrChainText(const CException& e)
{
    if (fIsFamilyException(&e))
        return static_cast<const CPellmoorException&>(e).cStrGetFullText();
    return e.cStrGetErrorMessage();
}
