// A folder that a program run by a test finds read-only.
#include "support/ReadOnlyFolder.h"

#include <QFile>
#include <QProcess>

#include <unistd.h>

namespace {

// Mounts each writable file ($WRITABLE, one a line) over itself, then the
// folder ($0) with them read-only over itself, then runs the command.
const QString s_clStrMountScript = QStringLiteral(
    "printf '%s' \"$WRITABLE\" | while IFS= read -r f; do [ -z \"$f\" ] && continue; mount --bind \"$f\" \"$f\" || exit 1; done && "
    "mount --rbind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\" && exec \"$@\"");

} // namespace

CReadOnlyFolder::CReadOnlyFolder(const QString& clStrFolder, const QStringList& clStrAryWritableFiles)
    : m_clStrFolder(clStrFolder), m_clStrAryWritableFiles(clStrAryWritableFiles), m_fRoot(::geteuid() == 0), m_eModes(QFile::permissions(clStrFolder))
{
    if (m_fRoot) {
        QStringList clStrAryProbe = clStrAryLauncher() << QStringLiteral("true");
        QProcess clProbe;
        clProbe.start(clStrAryProbe.takeFirst(), clStrAryProbe);
        m_fAvailable = clProbe.waitForFinished(30000) && clProbe.exitStatus() == QProcess::NormalExit && clProbe.exitCode() == 0;
    } else {
        m_fAvailable = QFile::setPermissions(
            m_clStrFolder, m_eModes & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther));
    }
}

CReadOnlyFolder::~CReadOnlyFolder()
{
    if (!m_fRoot)
        QFile::setPermissions(m_clStrFolder, m_eModes);
}

QStringList CReadOnlyFolder::clStrAryLauncher() const
{
    if (!m_fRoot)
        return {};
    return {QStringLiteral("env"), QStringLiteral("WRITABLE=") + m_clStrAryWritableFiles.join(u'\n') + u'\n', QStringLiteral("unshare"),
            QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"), QStringLiteral("sh"), QStringLiteral("-c"),
            s_clStrMountScript, m_clStrFolder};
}
