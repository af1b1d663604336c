// The routing patterns of a port: file wildcards ("*.php") that send a
// request to the routing server when they match its file name.
#pragma once

#include <QString>

namespace CRoutingPattern {

// The wildcard as a regular expression: "?" any one character, "*" any run,
// "." a point, every other character with its meaning in the expression;
// anchored at both ends unless the pattern begins with "*" or "?".
QString cStrWildcardToRegex(const QString& clStrWildcard);
// Whether the pattern, in upper case, makes an expression at all.
bool fIsValid(const QString& clStrWildcard);
// True when the pattern, in upper case, is found in the upper-cased file
// name; a pattern that does not compile matches nothing. A plain wildcard
// takes time in proportion to the two lengths; an expression has a small
// step budget and past it matches nothing.
bool fMatches(const QString& clStrWildcard, const QString& clStrUpperFileName);

} // namespace CRoutingPattern
