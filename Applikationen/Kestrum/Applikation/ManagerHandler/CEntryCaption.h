// The text that names a navigation entry: its kind, its item text in
// quotes and the current manager's name, or for a multi-selection the count
// with the plural. The main window's title and the menu handler's context
// menu heading use it.
#pragma once

#include <QString>

class CEntryCaption {
public:
    enum : unsigned { ADD_TYPE = 1, ADD_ITEM_TEXT = 2, ADD_MANAGER = 4 };

    struct STypeNames {
        QString clStrSingular;
        QString clStrPlural;
        // The node stands for all objects of its kind: its item text is not named.
        bool fAllOfKind = false;
    };
    static STypeNames clGetTypeNames(long lTableId, long lRecordId);

    // fSelected: the entry is the selected one, which is never described as
    // a multi-selection. An empty manager name adds nothing.
    static QString cStrDescribe(unsigned uiFlags, long lTableId, long lRecordId, int iIdCount, bool fSelected,
                                const QString& clStrItemText, const QString& clStrManagerName);
};
