// The line syntax of the registry files: section headers "[ROOT\Key\Path]",
// value lines "name"="text" (with \-escapes), "name"=dword:0000000a and
// "name"=hex:01,02, "@" for the default value, ";" for comment lines.
#pragma once

#include "Platform/System/CRegistryValue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace CRegistrySyntax {

// Splits a key path at its backslashes; a trailing backslash is ignored, the
// empty path is the root. False for an empty name inside the path (a leading
// or doubled backslash) or a name with control characters.
bool fSplitKeyPath(const QString& clStrPath, QStringList& aclNames);

// True when the line is a header of the root; aclPath receives the key path.
bool fParseHeader(const QString& clStrLine, const QString& clStrRootName, QStringList& aclPath);
QByteArray baFormatHeader(const QString& clStrRootName, const QStringList& aclPath);

enum class LineKind { Blank, Comment, Header, Value, Damaged };
// What a line looks like by its first character; a header or value line may
// still turn out damaged when parsed.
LineKind eClassify(const QString& clStrLine);

// Parses a value line. False when the line is damaged; fNameRead then tells
// whether at least its name could be read.
bool fParseValueLine(const QString& clStrLine, QString& clStrName, bool& fNameRead, CRegistryValue& clValue);
QByteArray baFormatValueLine(const QString& clStrName, const CRegistryValue& clValue);

} // namespace CRegistrySyntax
