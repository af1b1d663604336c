// The text rules of action labels: decoding the HTML entities in a label's
// name and value, and the object-name rule a label name must follow.
#pragma once

#include <QString>

namespace CHTMLLabelText {

// Replaces the references "&quot;", "&amp;", "&lt;", "&gt;", the named
// references of the Latin-1 characters 160 to 255 (HTML 4) and the decimal
// references 0 to 255 by their characters; other references stay unchanged.
void vDecodeEntities(QString& clStrText);

// True when every character is allowed in an object name: letters, German
// umlauts and ß, digits, blank and - _ ! * ' @ ~ ( ) & $. Otherwise every
// other character is replaced by "_" and the answer is false.
bool fCheckName(QString& clStrName);

} // namespace CHTMLLabelText
