/*
 * Finds the fields whose texts need a larger entry by reading the records against a shrinking list
 * of undecided fields.
 */
#include "Applikationen/Kestrum/Manager/Columnlink/CColumnlinkMultiLine.h"

#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"

namespace ColumnlinkMultiLine {

namespace {

constexpr qsizetype s_iSingleLineLimit = 50;

} // namespace

bool fNeedsMultiLine(const QString& clStrText)
{
    return clStrText.size() > s_iSingleLineLimit || clStrText.contains(u'\n') || clStrText.contains(u'\r');
}

std::vector<bool> afMultiLineFields(CDataView& clRecords, const QStringList& clStrAryFields)
{
    std::vector<bool> afMultiLine(static_cast<std::size_t>(clStrAryFields.size()));
    // Holds field indexes, so an entry still names its field after others were erased.
    std::vector<int> aiOpen(afMultiLine.size());
    for (std::size_t i = 0; i < aiOpen.size(); ++i)
        aiOpen[i] = static_cast<int>(i);
    // Without records nothing calls for more room, and all fields stay single-line.
    if (aiOpen.empty() || clRecords.IsEmpty())
        return afMultiLine;
    for (clRecords.MoveFirst(); !aiOpen.empty() && !clRecords.IsEOF(); clRecords.MoveNext())
        std::erase_if(aiOpen, [&](int i) {
            if (!fNeedsMultiLine(clRecords.GetFieldValue(clStrAryFields[i], FVT_Text)))
                return false;
            // One such value settles the field; erasing it spares reading it in later records.
            afMultiLine[static_cast<std::size_t>(i)] = true;
            return true;
        });
    return afMultiLine;
}

} // namespace ColumnlinkMultiLine
