// Renaming a resource inside a template's text: the old name is replaced
// wherever it stands as a whole word, so logo.gif changes and biglogo.gif
// does not.
#pragma once

#include <QByteArray>
#include <QString>

// The text with every occurrence of the old name, found without regard to
// letter case, that has no letter or digit directly before or after it
// replaced by the new name. The text's bytes stay as they are elsewhere; the
// names are encoded as the text is (UTF-8 or Windows-1252).
QByteArray baReplaceResourceReferences(const QByteArray& baText, bool fHtmlConform, const QString& clStrOldName,
                                       const QString& clStrNewName);
