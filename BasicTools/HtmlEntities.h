// HTML entity coding: the characters HTML treats specially and the upper half
// of Latin-1 as named character references, and back. Characters are those of
// the Windows-1252 code page; its bytes 128 to 159 have no names and stay.
#pragma once

#include <QString>

// Replaces every table character by "&name;"; an "&" that already starts a
// named reference of the table stays as it is.
void vEncodeHtmlEntities(QString& clStrText);
// Replaces every named reference of the table, and every decimal reference
// of a number from 0 to 255, by its character.
void vDecodeHtmlEntities(QString& clStrText);
