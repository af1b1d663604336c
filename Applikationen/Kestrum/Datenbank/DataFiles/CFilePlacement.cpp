// All-or-none placement of the files of one commit.
#include "Applikationen/Kestrum/Datenbank/DataFiles/CFilePlacement.h"

#include "Platform/System/CException.h"
#include "Platform/System/CFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void vRenameOrThrowPlacement(const QString& clStrFrom, const QString& clStrTo, const QString& clStrReported)
{
    if (std::rename(QFile::encodeName(clStrFrom).constData(), QFile::encodeName(clStrTo).constData()) != 0)
        CFileException::ThrowOsError(errno != 0 ? errno : EIO, clStrReported);
}

bool fPathPresentForPlacement(const QString& clStrPath)
{
    // A dangling link is present too: it is what the target name resolves to.
    struct stat clStat {};
    return ::lstat(QFile::encodeName(clStrPath).constData(), &clStat) == 0;
}

// A hidden name in the target's folder, so that moving it in is a rename
// within one file system, and no pattern of generated names matches it.
QString cStrHiddenBeside(const QString& clStrTarget, const char* pszKind)
{
    const QFileInfo clTarget(clStrTarget);
    return clTarget.absolutePath() + QStringLiteral("/.") + clTarget.fileName() + QLatin1Char('.') + QLatin1String(pszKind)
           + QLatin1Char('-');
}

// A second name for the source beside the target, made under a free random
// name; empty when the file system makes no such link (another file system,
// or none that has them), so that the source is copied instead.
QString cStrLinkBeside(const QString& clStrSource, const QString& clStrTarget)
{
    static constexpr char s_acTagCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int s_iTagLength = 6;
    constexpr int s_iMostTries = 64;
    const QByteArray baSource = QFile::encodeName(clStrSource);
    const QString clStrPrefix = cStrHiddenBeside(clStrTarget, "new");
    for (int iTry = 0; iTry < s_iMostTries; ++iTry) {
        QString clStrName = clStrPrefix;
        for (int i = 0; i < s_iTagLength; ++i)
            clStrName += QLatin1Char(s_acTagCharacters[QRandomGenerator::global()->bounded(int(sizeof s_acTagCharacters) - 1)]);
        if (::link(baSource.constData(), QFile::encodeName(clStrName).constData()) == 0)
            return clStrName;
        if (errno != EEXIST)
            break;
    }
    return QString();
}

} // namespace

CFilePlacement::~CFilePlacement()
{
    for (const QString& clStrPath : m_clStrAryLeftovers)
        QFile::remove(clStrPath);
}

QString CFilePlacement::cStrReserveBeside(const QString& clStrTarget, const char* pszKind)
{
    QTemporaryFile clReserved(cStrHiddenBeside(clStrTarget, pszKind) + QStringLiteral("XXXXXX"));
    clReserved.setAutoRemove(false);
    errno = 0;
    if (!clReserved.open())
        CFileException::ThrowOsError(errno != 0 ? errno : EIO, clStrTarget);
    return clReserved.fileName();
}

void CFilePlacement::vAddCopy(const QString& clStrSource, const QString& clStrTarget)
{
    // On the same file system a second name for the source saves the copy;
    // the source itself is never written again.
    QString clStrNew = cStrLinkBeside(clStrSource, clStrTarget);
    const bool fLinked = !clStrNew.isEmpty();
    if (!fLinked)
        clStrNew = cStrReserveBeside(clStrTarget, "new");
    m_clStrAryLeftovers.append(clStrNew);
    if (!fLinked) {
        CFile clSource(clStrSource, CFile::modeRead);
        CFile clCopy(clStrNew, CFile::modeWrite | CFile::modeCreate);
        char acBuffer[65536];
        while (const unsigned uRead = clSource.Read(acBuffer, sizeof acBuffer))
            clCopy.Write(acBuffer, uRead);
        clCopy.Close();
    }
    // The reserved name is private to its owner; the placed file is not.
    const QFileDevice::Permissions eMode = fPathPresentForPlacement(clStrTarget)
        ? QFile::permissions(clStrTarget)
        : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
              | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(clStrNew, eMode);
    m_clAryItems.push_back({clStrTarget, clStrNew, {}, false});
}

void CFilePlacement::vAddRemoval(const QString& clStrTarget)
{
    m_clAryItems.push_back({clStrTarget, {}, {}, false});
}

void CFilePlacement::vPlaceItem(SItem& clItem)
{
    if (fPathPresentForPlacement(clItem.clStrTarget)) {
        clItem.clStrBackup = cStrReserveBeside(clItem.clStrTarget, "old");
        m_clStrAryLeftovers.append(clItem.clStrBackup);
        vRenameOrThrowPlacement(clItem.clStrTarget, clItem.clStrBackup, clItem.clStrTarget);
    }
    clItem.fPlaced = true;
    if (!clItem.clStrNewContent.isEmpty())
        vRenameOrThrowPlacement(clItem.clStrNewContent, clItem.clStrTarget, clItem.clStrTarget);
}

void CFilePlacement::vPutBack()
{
    for (auto it = m_clAryItems.rbegin(); it != m_clAryItems.rend(); ++it) {
        if (!it->fPlaced)
            continue;
        // Whatever was put at the target goes again; the new content stays
        // a leftover and is removed with the others.
        if (!it->clStrNewContent.isEmpty() && !fPathPresentForPlacement(it->clStrNewContent))
            std::rename(QFile::encodeName(it->clStrTarget).constData(),
                        QFile::encodeName(it->clStrNewContent).constData());
        if (!it->clStrBackup.isEmpty()
            && std::rename(QFile::encodeName(it->clStrBackup).constData(),
                           QFile::encodeName(it->clStrTarget).constData()) == 0)
            m_clStrAryLeftovers.removeOne(it->clStrBackup);
        it->fPlaced = false;
    }
}

void CFilePlacement::vPlace()
{
    try {
        for (SItem& clItem : m_clAryItems)
            vPlaceItem(clItem);
    } catch (const CFileException&) {
        vPutBack();
        throw;
    }
    // Every target is in place: the replaced files and reservations go.
    for (const SItem& clItem : m_clAryItems)
        m_clStrAryLeftovers.removeOne(clItem.clStrNewContent);
}
