// The pictures the visual editor's dialogs choose are resources of the
// project: a dialog shows a resource's name and turns it into an address
// when it closes ("FILE://" and the file path for images and table
// backgrounds, "../Ressourcen/" and the Source for the page background).
#pragma once

#include <QString>

class CDaoDatabase;

namespace PictureResources {

struct CResource {
    long lId = 0;
    QString clStrName;
    QString clStrSource;
    QString clStrPath;
};

// The resource whose Name is the text; lId 0 when there is none.
CResource clFindByName(CDaoDatabase* pclDatabase, const QString& clStrName);
// The resource whose Source is the file name (name and extension) of the address; lId 0 when none.
CResource clFindByAddress(CDaoDatabase* pclDatabase, const QString& clStrAddress);
// The name of the resource the address names; empty when none.
QString clStrNameForAddress(CDaoDatabase* pclDatabase, const QString& clStrAddress);

QString clStrFileAddress(const CResource& clResource);
QString clStrPageBackgroundAddress(const CResource& clResource);
// The path an unregistered "FILE:" address names, for the report.
QString clStrLocalPath(const QString& clStrAddress);

} // namespace PictureResources
