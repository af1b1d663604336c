// The internet error number of a libcurl result.
#pragma once

#include <curl/curl.h>

// fServerRefused: a server reply refused what was asked, and the error is
// that reply (12003), unless the result says more (a time-out, a refused login).
unsigned long ulInternetErrorOf(CURLcode eResult, bool fServerRefused);
