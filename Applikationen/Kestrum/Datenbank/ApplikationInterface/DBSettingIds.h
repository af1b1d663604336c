// The ids of the application's numbered settings that the data model reads
// and writes through the application interface (the application's settings
// store knows their value names and defaults).
#pragma once

namespace DBSetting {
inline constexpr int LimitRecords = 3;
inline constexpr int LimitRecordsValid = 4;
inline constexpr int BoundVariableWarning = 5;
// Managers apply pending changes without asking when they are left.
inline constexpr int AutoSaving = 6;
inline constexpr int BaseCurrency = 7;
// The visual editor's display options, one bit each.
inline constexpr int LayoutSettings = 12;
inline constexpr int ColorDialogSettings = 8;
inline constexpr int ScriptEngineTimeout = 29;
inline constexpr int ImportCompletedDlgMode = 33;
inline constexpr int ImportDirectory = 34;
inline constexpr int ExportDirectory = 35;
inline constexpr int HTMLHelpWindowSettings = 36;
inline constexpr int ConfirmDeleteDlgMode = 38;
inline constexpr int Dao360 = 39;
inline constexpr int DataviewSettings = 40;
inline constexpr int DataviewDetailSettings = 41;
inline constexpr int TextEditDialogSettings = 42;
inline constexpr int PostScriptValid = 44;
inline constexpr int PostScript = 45;
} // namespace DBSetting
