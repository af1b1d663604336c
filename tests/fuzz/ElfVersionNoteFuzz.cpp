// fuzz-link: Platform Qt6::Core
// Feeds arbitrary bytes as a file to the version-note reader: it must answer
// true or false without reading outside what it checked.
#include "Platform/System/CElfVersionNote.h"

#include <QFile>
#include <QTemporaryFile>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pucData, std::size_t iSize)
{
    static QTemporaryFile s_clFile;
    if (!s_clFile.isOpen() && !s_clFile.open())
        return 0;
    s_clFile.resize(0);
    s_clFile.seek(0);
    s_clFile.write(reinterpret_cast<const char*>(pucData), static_cast<qint64>(iSize));
    s_clFile.flush();
    CElfVersionNote clNote;
    if (clNote.fRead(s_clFile.fileName()))
        (void)clNote.cStrGetValue(QStringLiteral("FileVersion"));
    return 0;
}
