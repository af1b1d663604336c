// Engineswitch: started by the update hooks from the installation's Temp
// folder after an online update, it writes the two registry script files
// that choose the database interface at the application's next start, in
// its own folder. A file that is there already is never written again. It
// has no window: the hook reads no result, so a file it could not create is
// reported on standard error and the program still ends with 0.
#include "Exception/CGetLastErrorException.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>

namespace {

struct CScriptFile {
    const char* pszName;
    const char* pszContent;
};

// The exact bytes of the files, single-byte text without a terminator.
constexpr CScriptFile s_aclScriptFiles[] = {
    {"Dao 350 Benutzen.reg",
     "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Borvane\\BORVANE Telluvo!\\1.0]\r\n\"Dao360\"=dword:00000000\r\n"},
    {"Dao 360 Benutzen.reg",
     "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Borvane\\BORVANE Telluvo!\\1.0]\r\n\"Dao360\"=dword:00000001\r\n"},
};

void vWriteScriptFile(const QString& clStrPath, const char* pszContent)
{
    if (QFile::exists(clStrPath))
        return;
    QFile clFile(clStrPath);
    // Made anew or not at all: a file of that name made meanwhile stays.
    const QByteArray baContent(pszContent);
    if (clFile.open(QIODevice::WriteOnly | QIODevice::NewOnly) && clFile.write(baContent) == baContent.size() && clFile.flush())
        return;
    const int iError = errno;
    const CGetLastErrorException clError(clStrPath, nullptr, static_cast<unsigned long>(iError));
    std::fprintf(stderr, "%s\n", clError.cStrGetMessageText().trimmed().toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication clApp(argc, argv);
    const QDir clProgramFolder(QCoreApplication::applicationDirPath());
    for (const CScriptFile& clScript : s_aclScriptFiles)
        vWriteScriptFile(clProgramFolder.filePath(QString::fromUtf8(clScript.pszName)), clScript.pszContent);
    return 0;
}
