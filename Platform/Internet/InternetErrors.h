// The numbers of the internet errors this layer reports, in the numbering the
// callers know from the platform's internet functions, and our German text for
// each. Errors of local files are reported with their system error numbers.
#pragma once

#include <QString>

namespace InternetErrors {

constexpr unsigned long ulTimeout = 12002;
// The server refused: the text is the server's last reply.
constexpr unsigned long ulExtendedError = 12003;
constexpr unsigned long ulInternalError = 12004;
constexpr unsigned long ulInvalidName = 12005;
constexpr unsigned long ulNameNotResolved = 12007;
constexpr unsigned long ulLoginRefused = 12014;
constexpr unsigned long ulCancelled = 12017;
constexpr unsigned long ulCannotConnect = 12029;
constexpr unsigned long ulConnectionAborted = 12030;
constexpr unsigned long ulTransferInProgress = 12110;
constexpr unsigned long ulInvalidServerReply = 12152;
constexpr unsigned long ulInvalidHeader = 12153;
// Numbers of our own, above the platform's, for what it had no number for.
constexpr unsigned long ulStoredSizeDiffers = 12190;
constexpr unsigned long ulListingTooLong = 12191;
constexpr unsigned long ulReplyTooLong = 12192;
constexpr unsigned long ulNotTheKnownSize = 12193;

// Our text for one of the numbers above (not 12003); false for any other number.
bool fGetText(unsigned long ulCode, QString& clStrOut);

} // namespace InternetErrors
