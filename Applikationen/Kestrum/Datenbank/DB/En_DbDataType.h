// The table ids by which the data model names its tables everywhere (change
// reports, the record factory, archives, mixed record lists) and the kinds of
// a reported change.
#pragma once

#include <cstdint>

enum En_DbDataType : std::int32_t {
    DBD_First = 0,
    DBD_Archiv = 1,
    DBD_Presentation = 2,
    DBD_Document = 3,
    DBD_DocumentGroup = 4,
    DBD_PResource = 5,
    DBD_Resource = 6,
    DBD_Variable = 7,
    DBD_TVariable = 8,
    DBD_FieldBinding = 9,
    // 10 to 13 name no table.
    DBD_SourceTable = 14,
    DBD_Template = 15,
    DBD_TemplateGroup = 16,
    DBD_System = 17,
    DBD_SResource = 18,
    DBD_CResource = 19,
    DBD_TResource = 20,
    DBD_VariableParameter = 21,
    DBD_Coding = 22,
    DBD_CodingParameter = 23,
    DBD_CodingGroup = 24,
    DBD_ResourceGroup = 25,
    // 26 names no table.
    DBD_Publication = 27,
    DBD_SDocument = 28,
    DBD_DBObjectScript = 29,
    DBD_Last = 30
};

// The number of table-id slots (0 to 29) that per-table lists keep.
inline constexpr int g_iTableIdSlots = DBD_Last;

// Whether a received table id lies strictly between the bounds.
constexpr bool fIsValidTableId(long lTableId)
{
    return lTableId > DBD_First && lTableId < DBD_Last;
}

// The edit mode of a record object uses the same numbers, so a pending edit
// is reported as its change kind.
enum En_KindOfChange : std::int32_t {
    KoC_First = 0,
    KoC_New = 1,
    KoC_Modified = 2,
    KoC_Deleted = 3,
    KoC_Last = 4
};
