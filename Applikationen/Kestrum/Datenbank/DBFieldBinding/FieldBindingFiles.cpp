// The generated files of one field binding.
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/FieldBindingFiles.h"

#include "Applikationen/Kestrum/Datenbank/DataFiles/CJsDataLibrary.h"

#include <QDir>
#include <QFileInfo>

// Finds the generated files of one field binding by looking in the folder itself on each call,
// keeping nothing between calls.
QStringList clStrAryFieldFiles(const QString& clStrFolder, long lDataViewId, long lBindingId)
{
    const QString clStrBase = QStringLiteral("qkDB%1_%2").arg(QString::number(lDataViewId), QString::number(lBindingId));
    QStringList clStrAryFiles;
    const QStringList clStrAryCandidates =
        QDir(clStrFolder).entryList({clStrBase + QStringLiteral("*.sdb")}, QDir::Files, QDir::Name);
    // The wildcard also catches longer numbers: with the base qkDB3_1 it finds qkDB3_12.sdb, where
    // the character after the base is 2, so the loop drops it.
    for (const QString& clStrName : clStrAryCandidates) {
        const QChar cAfter = clStrName.size() > clStrBase.size() ? clStrName[clStrBase.size()] : QChar();
        if (cAfter == u'.' || cAfter == u'_')
            clStrAryFiles << clStrName;
    }
    return clStrAryFiles;
}

// The name is built from the column's position, not the binding's id, so the path follows the
// position when columns are reordered.
QString clStrJsLibraryPath(const QString& clStrFolder, long lDataViewId, long lPosition)
{
    const QString clStrPath = clStrFolder + u'/' + CJsDataLibrary::GetJsLibFileName(lDataViewId, lPosition);
    return QFileInfo::exists(clStrPath) ? clStrPath : QString();
}
