// Closing a kept file.
#include "Portwarden/WebServer/CKeptFile.h"

#include <unistd.h>

CKeptFile::~CKeptFile()
{
    if (m_iFile >= 0)
        ::close(m_iFile);
}
