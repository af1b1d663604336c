// The anchor name of an action label: the name a generated page gives the
// label's place ("<A Name=...>") so that document links can point at it as
// "#" plus the anchor name.
#pragma once

#include <QString>

// Letters a-z, A-Z and digits stay, German umlauts and ß are spelt out
// (Ä "Ae", ß "sz", ...), every other character becomes "_". Names that differ
// only in replaced characters share one anchor name.
QString cStrVarName2AnchorName(const QString& clStrLabelName);
