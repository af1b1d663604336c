// The rule an object name follows (action labels, resources captured from a
// template, records named by the user): letters, German umlauts and ß,
// digits, blank and - _ ! * ' @ ~ ( ) & $.
#pragma once

#include <QString>

// True when every character is allowed; otherwise every other character is
// replaced by "_" and the answer is false.
bool fCheckObjectName(QString& clStrName);
