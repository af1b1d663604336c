// Where the record form puts its fields: twelve slots per field page, six in
// the left column and six in the right. A multi-line entry is twice as high
// and takes two slots, except in the last slot of the left column, where it
// reaches no further than the column. Headless, so that tests and the
// benchmark lay out field lists without a form.
#pragma once

#include <vector>

struct CColumnlinkLayout {
    static constexpr int s_iSlots = 12;
    static constexpr int s_iLastLeftSlot = 5;

    // Lays out the fields in order; each flag tells whether the field has a
    // multi-line entry.
    static CColumnlinkLayout clLayOut(const std::vector<bool>& afMultiLine);

    // The slot (0 to 11) of each field.
    std::vector<int> aiSlots;
    // The index of each page's first field.
    std::vector<int> aiPageStarts;
};
