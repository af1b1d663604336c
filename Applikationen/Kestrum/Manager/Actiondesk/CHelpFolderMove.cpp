/*
 * Checks and moves an action's help folder on disk. The caller first asks whether a stored folder
 * name is plain, then has the folder renamed below one common parent; the move itself does not
 * repeat that check.
 */
#include "Applikationen/Kestrum/Manager/Actiondesk/CHelpFolderMove.h"

#include "BasicTools/CPathTools.h"
#include "Exception/CGetLastErrorException.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

// An empty name or "." would mean the parent folder itself, ".." its parent. "Brief" passes;
// "Alt/Brief", "..\Brief" and "C:Brief" do not.
bool fIsPlainHelpDir(const QString& clStrHelpDir)
{
    return !clStrHelpDir.isEmpty() && clStrHelpDir != QStringLiteral(".") && clStrHelpDir != QStringLiteral("..")
           && !clStrHelpDir.contains(u'/') && !clStrHelpDir.contains(u'\\') && !clStrHelpDir.contains(u':');
}

void vMoveHelpFolder(const QString& clStrAktionenFolder, const QString& clStrOldHelpDir, const QString& clStrNewHelpDir)
{
    const QString clStrOld = CPathTools::cStrAppendPath(clStrAktionenFolder, clStrOldHelpDir);
    const QString clStrNew = CPathTools::cStrAppendPath(clStrAktionenFolder, clStrNewHelpDir);
    // The target is tested first, so an existing target is reported even when the old folder is
    // missing too.
    if (QFileInfo::exists(clStrNew))
        throw CGetLastErrorException(clStrOld, nullptr, EEXIST);
    if (!QFileInfo(clStrOld).isDir())
        throw CGetLastErrorException(clStrOld, nullptr, ENOENT);
    if (!QDir().rename(clStrOld, clStrNew))
        throw CGetLastErrorException(clStrOld, nullptr, 0);
}
