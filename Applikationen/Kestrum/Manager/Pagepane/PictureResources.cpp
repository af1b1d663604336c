/*
 * Looks up rows of the RESOURCE table by one text column and converts between their fields and the
 * addresses used in pages. Name and address lookups both end in one query helper; an address is
 * first cut down to its bare file name, which is compared with Source. The reverse functions build
 * address text from a filled record without touching the database, so a caller must look at lId
 * before using their result.
 */
#include "Applikationen/Kestrum/Manager/Pagepane/PictureResources.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"

#include <QFileInfo>
#include <QUrl>

namespace PictureResources {

namespace {

CResource clFind(CDaoDatabase* pclDatabase, const QString& clStrColumn, const QString& clStrValue)
{
    // A null database or an empty value leaves lId at 0, the same answer as no match.
    CResource clResource;
    if (!pclDatabase || clStrValue.isEmpty())
        return clResource;
    CDBResource clRecord(pclDatabase);
    clRecord.vInit(pclDatabase, CDB::pcGetApplicationInterface());
    // The column name goes into the statement unquoted, so pass a fixed name; the value goes
    // through the literal helper. With several matches the first row counts, and no order is set.
    clRecord.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM RESOURCE WHERE %1 = %2").arg(clStrColumn, cStrSqlTextLiteral(clStrValue)));
    if (clRecord.IsEOF())
        return clResource;
    clResource.lId = static_cast<long>(clRecord.GetFieldValue(QStringLiteral("ID")).dGetDouble());
    clResource.clStrName = clRecord.GetFieldValue(QStringLiteral("Name")).cStrGetText();
    clResource.clStrSource = clRecord.GetFieldValue(QStringLiteral("Source")).cStrGetText();
    clResource.clStrPath = clRecord.cStrSourcePath();
    return clResource;
}

// The file name of an address: its last path segment, an escaped blank decoded.
QString clStrFileName(const QString& clStrAddress)
{
    QString clStrPath = clStrAddress;
    clStrPath.replace(u'\\', u'/');
    return QUrl::fromPercentEncoding(QFileInfo(clStrPath.section(u'/', -1)).fileName().toUtf8());
}

} // namespace

CResource clFindByName(CDaoDatabase* pclDatabase, const QString& clStrName)
{
    return clFind(pclDatabase, QStringLiteral("Name"), clStrName);
}

CResource clFindByAddress(CDaoDatabase* pclDatabase, const QString& clStrAddress)
{
    return clFind(pclDatabase, QStringLiteral("Source"), clStrFileName(clStrAddress));
}

QString clStrNameForAddress(CDaoDatabase* pclDatabase, const QString& clStrAddress)
{
    return clFindByAddress(pclDatabase, clStrAddress).clStrName;
}

QString clStrFileAddress(const CResource& clResource)
{
    // Works on a copy because replace changes the string in place.
    QString clStrPath = clResource.clStrPath;
    return QStringLiteral("FILE://") + clStrPath.replace(u'\\', u'/');
}

QString clStrPageBackgroundAddress(const CResource& clResource)
{
    return QStringLiteral("../Ressourcen/") + clResource.clStrSource;
}

QString clStrLocalPath(const QString& clStrAddress)
{
    if (!clStrAddress.startsWith(QLatin1String("FILE:"), Qt::CaseInsensitive))
        return clStrAddress;
    // A drive letter ahead of a colon stays; otherwise the path after the slashes of the address.
    const qsizetype iColon = clStrAddress.indexOf(u':', 5);
    if (iColon > 5)
        return clStrAddress.mid(iColon - 1);
    QString clStrPath = clStrAddress.mid(5);
    // Drops one slash per round until a single one leads: "///srv/a.png" ends as "/srv/a.png".
    while (clStrPath.startsWith(QLatin1String("//")))
        clStrPath.remove(0, 1);
    return clStrPath;
}

} // namespace PictureResources
