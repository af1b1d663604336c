// Writes the numbered values <prefix>0 .. <prefix>(count-1) into one key of
// HKEY_CURRENT_USER, one change at a time, each value holding its number.
// Usage: RegistryWriter <key path> <prefix> <count>; exit code 0 when every write succeeded.
#include "Platform/System/CRegistryStore.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const QString clStrKey = QString::fromLocal8Bit(argv[1]);
    const QString clStrPrefix = QString::fromLocal8Bit(argv[2]);
    const int iCount = QString::fromLocal8Bit(argv[3]).toInt();
    for (int i = 0; i < iCount; ++i) {
        CRegistryStore clStore(HKEY_CURRENT_USER);
        long lResult = clStore.lCreateKey(clStrKey);
        if (lResult == ERROR_SUCCESS)
            lResult = clStore.lSetValue(clStrKey, clStrPrefix + QString::number(i), CRegistryValue::clDWord(static_cast<std::uint32_t>(i)));
        if (lResult != ERROR_SUCCESS) {
            std::fprintf(stderr, "%s\n", clStore.cStrGetErrorText().toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
