// All-or-none placement of the files of one commit.
#include "Applikationen/Kestrum/Datenbank/DataFiles/CFilePlacement.h"

#include "Platform/System/CException.h"
#include "Platform/System/CFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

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
    const QFileInfo clInfo(clStrPath);
    return clInfo.exists() || clInfo.isSymLink();
}

} // namespace

CFilePlacement::~CFilePlacement()
{
    for (const QString& clStrPath : m_clStrAryLeftovers)
        QFile::remove(clStrPath);
}

QString CFilePlacement::cStrReserveBeside(const QString& clStrTarget, const char* pszKind)
{
    // A hidden name in the target's folder, so that moving it in is a rename
    // within one file system, and no pattern of generated names matches it.
    const QFileInfo clTarget(clStrTarget);
    QTemporaryFile clReserved(clTarget.absolutePath() + QStringLiteral("/.") + clTarget.fileName() + QLatin1Char('.')
                              + QLatin1String(pszKind) + QStringLiteral("-XXXXXX"));
    clReserved.setAutoRemove(false);
    errno = 0;
    if (!clReserved.open())
        CFileException::ThrowOsError(errno != 0 ? errno : EIO, clStrTarget);
    return clReserved.fileName();
}

void CFilePlacement::vAddCopy(const QString& clStrSource, const QString& clStrTarget)
{
    const QString clStrNew = cStrReserveBeside(clStrTarget, "new");
    m_clStrAryLeftovers.append(clStrNew);
    // On the same file system a second name for the source saves the copy;
    // the source itself is never written again.
    const bool fLinked = QFile::remove(clStrNew)
                         && ::link(QFile::encodeName(clStrSource).constData(), QFile::encodeName(clStrNew).constData()) == 0;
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
