#include "UiTools/MessageButtonSet.h"

#include "Platform/System/MessageBoxTypes.h"

SMessageButtonSet clGetMessageButtonSet(unsigned uiType)
{
    switch (uiType & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{"OK", "Abbrechen", QString()}, {IDOK, IDCANCEL, 0}, {true, true, false}, 3};
    case MB_ABORTRETRYIGNORE:
        return {{"&Abbrechen", "&Wiederholen", "&Ignorieren"}, {IDABORT, IDRETRY, IDIGNORE}, {true, true, true}, 4};
    case MB_YESNOCANCEL:
        return {{"&Ja", "&Nein", "&Abbrechen"}, {IDYES, IDNO, IDCANCEL}, {true, true, true}, 4};
    case MB_YESNO:
        return {{"&Ja", "&Nein", QString()}, {IDYES, IDNO, 0}, {true, true, false}, 3};
    case MB_RETRYCANCEL:
        return {{"&Wiederholen", "&Abbrechen", QString()}, {IDRETRY, IDCANCEL, 0}, {true, true, false}, 3};
    default:
        return {{"OK", QString(), QString()}, {IDOK, IDCANCEL, 0}, {true, false, false}, 2};
    }
}
