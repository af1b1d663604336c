#include "support/ProcessProbe.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

QByteArray clProcFile(qint64 iProcessId, const char* pszName)
{
    QFile clFile(QStringLiteral("/proc/%1/%2").arg(QString::number(iProcessId), QLatin1String(pszName)));
    return clFile.open(QIODevice::ReadOnly) ? clFile.readAll() : QByteArray();
}

} // namespace

int iOpenDescriptors(qint64 iProcessId)
{
    return int(QDir(QStringLiteral("/proc/%1/fd").arg(iProcessId)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size());
}

int iSoftDescriptorLimit(qint64 iProcessId)
{
    const QRegularExpressionMatch clMatch =
        QRegularExpression("Max open files\\s+(\\d+)").match(QString::fromLatin1(clProcFile(iProcessId, "limits")));
    return clMatch.hasMatch() ? clMatch.captured(1).toInt() : -1;
}

qint64 iResidentKb(qint64 iProcessId)
{
    const QRegularExpressionMatch clMatch =
        QRegularExpression("VmRSS:\\s+(\\d+) kB").match(QString::fromLatin1(clProcFile(iProcessId, "status")));
    return clMatch.hasMatch() ? clMatch.captured(1).toLongLong() : -1;
}

char cProcessState(qint64 iProcessId)
{
    const QByteArray clStat = clProcFile(iProcessId, "stat");
    // The state follows the command in parentheses.
    const qsizetype iState = clStat.lastIndexOf(')') + 2;
    return !clStat.isEmpty() && iState < clStat.size() ? clStat[iState] : '\0';
}

bool fProcessAlive(qint64 iProcessId)
{
    const char cState = cProcessState(iProcessId);
    return cState != '\0' && cState != 'Z';
}
