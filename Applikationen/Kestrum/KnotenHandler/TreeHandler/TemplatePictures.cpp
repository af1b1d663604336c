/*
 * Chooses a picture by comparing the text after the last dot with a small table and adding the
 * row's offset to the caller's first picture.
 */
#include "Applikationen/Kestrum/KnotenHandler/TreeHandler/TemplatePictures.h"

namespace {

struct CTemplateExtensionRow {
    const char* pszExtension;
    int iOffset; // from the tree's first picture
};

constexpr CTemplateExtensionRow s_aclTemplateExtensions[] = {
    {"htm", 0}, {"html", 0}, {"hta", 0}, {"asp", 1}, {"inc", 1}, {"js", 2}, {"css", 3}, {"vbs", 4},
};

} // namespace

int iTemplateFilePicture(const QString& clStrFileName, int iFirstPicture, int iOtherPicture)
{
    const qsizetype iDot = clStrFileName.lastIndexOf(u'.');
    if (iDot < 0)
        return iOtherPicture;
    // For "a.min.JS" this is "JS": offset 2, so picture 12 when the first is 10.
    const QString clStrExtension = clStrFileName.mid(iDot + 1);
    for (const CTemplateExtensionRow& clRow : s_aclTemplateExtensions)
        if (clStrExtension.compare(QLatin1String(clRow.pszExtension), Qt::CaseInsensitive) == 0)
            return iFirstPicture + clRow.iOffset;
    return iOtherPicture;
}
