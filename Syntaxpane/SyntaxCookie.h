// The scanner's state carried from the end of one line to the start of the
// next (the "cookie"), and the coloured run it cuts a line into. The editor
// keeps each line's cookie as the user state of its text block.
#pragma once

#include <QtGlobal>

enum : quint32 {
    COOKIE_HTML_COMMENT = 0x00000001,
    COOKIE_IN_TAG = 0x00000002,
    COOKIE_AFTER_NAME = 0x00000004,
    COOKIE_SQ_VALUE = 0x00000008,
    COOKIE_STRING = 0x00000010,
    COOKIE_SCRIPT = 0x00000020,
    COOKIE_PARAMETER = 0x00000040,
    COOKIE_SCRIPT_ELEMENT = 0x00000080,
    COOKIE_SCRIPT_COMMENT = 0x00000100,
    COOKIE_SCRIPT_TAG = 0x20000000,
    COOKIE_SAVED_SQ = 0x40000000,
    COOKIE_SAVED_STRING = 0x80000000,
    // What a line hands on: an open tag, a parameter and a script comment end
    // with their line. Bit 1 is never carried, so a carried cookie is never
    // the text block's "no state" value -1.
    COOKIE_CARRIED_MASK = 0xE00000BD,
};

// A coloured run: it lasts from its position to the next run's position
// (the last one to the line end).
struct TEXTBLOCK {
    int m_nCharPos;
    int m_nColorIndex;
};
