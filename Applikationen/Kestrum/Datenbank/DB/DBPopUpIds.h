// The command ids of the data model's context menus, shared by the record
// classes' menus, the manager jumps and the object-script entries.
#pragma once

enum : unsigned {
    // Jumps to the managers that can show the object.
    DB_PopUpId_GotoDesign = 40187,
    DB_PopUpId_GotoPreview = 40188,
    DB_PopUpId_GotoProperty = 40189,
    DB_PopUpId_GotoSource = 40190,
    DB_PopUpId_GotoDefinition = 40191,
    // Object scripts take the ids from the first to the last one.
    DB_PopUpId_FirstObjectScript = 40194,
    DB_PopUpId_LastObjectScript = 40242,

    DB_PopUpId_Properties = 40289,
    DB_PopUpId_Print = 40290,
    DB_PopUpId_Play = 40291,
    DB_PopUpId_Edit = 40292,
    DB_PopUpId_Open = 40293,
    DB_PopUpId_Child_DeleteUnused = 40341,
    DB_PopUpId_Child_Delete = 40342,
    DB_PopUpId_Child_DataviewMapping = 40343,
    DB_PopUpId_Child_Layoutsettings = 40344,
    DB_PopUpId_Child_Import = 40390,
    DB_PopUpId_Child_Sammel = 40391,
    DB_PopUpId_SubChild_New = 40392,
    DB_PopUpId_Child_New = 40393,
    DB_PopUpId_Child_Refresh = 40394,
    DB_PopUpId_Child_Export = 40395,
    DB_PopUpId_Delete = 40437,
    DB_PopUpId_CreatesNamedAnchor = 40438,
    DB_PopUpId_DataviewMapping = 40440,
    DB_PopUpId_Replace = 40441,
    DB_PopUpId_Layoutsettings = 40443,
    DB_PopUpId_Process = 40444,
    DB_PopUpId_Rename = 40445,
    DB_PopUpId_Change = 40446,
    DB_PopUpId_Insert = 40491,
    DB_PopUpId_Copy = 40492,
    DB_PopUpId_New = 40493,
    DB_PopUpId_ToTemplate = 40494,
    DB_PopUpId_Duplicate = 40495,
    DB_PopUpId_Export = 40496,
    DB_PopUpId_Refresh = 40497
};
