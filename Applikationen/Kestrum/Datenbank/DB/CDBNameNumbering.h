// Numbering names and file names on until they are free, and splitting texts
// at a separator. The record base inherits these statics (CDB::vIncrementName …).
#pragma once

#include <QString>
#include <QStringList>

class CDBNameNumbering {
public:
    // Names are text 50 columns; numbering keeps within that length.
    static constexpr int s_iMaxNameLength = 50;

    // Appends the pieces between separators (empty ones too) and the rest after
    // the last separator when it is not empty; the list is not cleared.
    static void ParseString(const QString& clStrText, QStringList* pclStrAryOut, char cSeparator);
    // "Neue Vorlage" → "Neue Vorlage (2)" → "Neue Vorlage (3)"; cut to fit 50 characters.
    static void vIncrementName(QString& clStrName);
    // "seite.htm" → "seite2.htm", "seite9.htm" → "seite10.htm", "seite" → "seite1".
    static void vIncrementFileName(QString& clStrName);
};
