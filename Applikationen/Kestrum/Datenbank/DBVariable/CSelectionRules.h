// What the values of selection parameters ("Auswahl") obey: the settings a
// selection parameter's properties hold and whether a value is one of its
// choices. The selection settings of the data-view side know them and
// register them here; until they do, a selection starts empty and its
// values are taken as they are.
#pragma once

#include <QString>

class CSelectionRules {
public:
    // The settings of a selection parameter, read from its properties.
    struct CSelection {
        QString clStrDefaultValue;
        // 1: the choices come from a data view.
        int iSourceKind = 0;
        bool fMultipleChoice = false;
    };

    virtual ~CSelectionRules() = default;

    virtual CSelection clReadSelection(const QString& clStrProperties) = 0;
    // Whether the value is a valid choice of the selection; the reason when it is not.
    virtual bool fIsSelectionValueValid(const QString& clStrProperties, const QString& clStrValue, QString& clStrReason) = 0;
    // Replaces a data view's id inside a selection value; whether it changed.
    virtual bool fChangeSourceTableIdInSelection(QString& clStrValue, long lOldId, long lNewId) = 0;

    // Registers the rules (null removes them) and returns the ones they replace.
    static CSelectionRules* pclRegister(CSelectionRules* pclRules);
    // The registered rules; null when none are.
    static CSelectionRules* pclGet();
};
