// The container's document class.
#include "Server/CHttpSvrDoc.h"

// Builds the nine template strings afresh in a fixed order on each call; a part is known by its
// position alone, so an insertion shifts the later ones.
QStringList CHttpSvrDoc::clStrAryGetTemplateParts()
{
    return {QStringLiteral("BORVANE Telluvo!") + QChar(0xA0),
            QStringLiteral("default"),
            QStringLiteral("HttpSvr"),
            QStringLiteral("HttpSvr Config Files (*.hsc)"),
            QStringLiteral(".hsc"),
            QStringLiteral("HttpSvr.Document"),
            QStringLiteral("HttpSvr Document"),
            QStringLiteral("HTPC"),
            QStringLiteral("HttpSvr Config Files")};
}
