// An object script works on the object's own file, so the editor's text has
// to stand in that file while the script runs. The guard keeps the saved
// content as a copy beside the file (a unique name with a known prefix) and
// puts it back by rename whatever the script does; a copy that a crash left
// behind is put back the next time the object is loaded.
#pragma once

#include <QByteArray>
#include <QString>

class CScriptFileGuard {
public:
    // Copies the saved content beside the file; throws CKestrumException
    // ("LeseFehler" as the cause of a short read) when it cannot.
    explicit CScriptFileGuard(const QString& clStrPath);
    // Puts the saved content back unless vRestore did already.
    ~CScriptFileGuard();
    CScriptFileGuard(const CScriptFileGuard&) = delete;
    CScriptFileGuard& operator=(const CScriptFileGuard&) = delete;

    // Replaces the file's content; throws on failure.
    void vWrite(const QByteArray& baContent);
    // The file's content as the script left it; throws on failure.
    QByteArray baRead() const;
    // Renames the copy over the file; throws when the rename fails (the copy
    // then stays beside the file for the next load).
    void vRestore();

    // Puts back a copy of the file that an earlier run left behind; true when
    // there was one.
    static bool fRecoverLeftCopy(const QString& clStrPath);

private:
    QString m_clStrPath;
    QString m_clStrCopy;
    bool m_fRestored = false;
};
