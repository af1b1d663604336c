// The record class of constants (table SYSTEM): named values of the project
// (a text, a whole number or a colour) that action-label parameters refer to
// through their SystemId instead of holding a value of their own. Besides
// the record it offers the steps of the constants manager that change data:
// new constants with their type's default value, renaming within unique
// names, new values that mark every user for regeneration, and deletion that
// hands the value to the parameters that used it.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

#include <QStringList>

class CDBSystem : public CDB {
public:
    // The type numbers are those of the first three action-parameter types.
    enum EType { TypeText = 1, TypeNumber = 2, TypeColor = 3 };

    explicit CDBSystem(CDaoDatabase* pclDatabase);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // "Konstante \"name\" (ID n / Wert v / Typ t)\r\n".
    QString toString() override;
    using CDB::toString;
    // Cleans the constants' names and repairs the action-label parameters
    // that refer to a constant of another type or whose context does not
    // admit its value; constants scheduled for deletion are skipped.
    bool CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate) override;
    // A constant of the same name, value and type is the same constant.
    QString cStrGetConflictCriteria() override;
    // The imported constant gives way to the identical existing one.
    void vDecideAbout(CDB* pclExisting) override;

    // The constants manager over the parent, on this set.
    void vShow(QObject* pclParent);

    // "Text", "Zahl", "Farbe"; empty for any other type.
    static QString cStrTypeWord(long lType);
    // What a new constant of the type holds: "Textkonstante", "12345", "#0000cc".
    static QString cStrDefaultValue(long lType);
    // Whether no constant other than lExceptId has the name (compared without case).
    bool fIsNameFree(const QString& clStrName, long lExceptId);
    // A new constant with the type's default value; the set stands on it. Its id.
    long lNewConstant(const QString& clStrName, long lType);
    // The current constant's new name, when no other constant has it; false otherwise.
    bool fRenameConstant(const QString& clStrName);
    // Stores a new value and marks everything that uses the constant for regeneration.
    void vChangeValue(const QString& clStrValue);
    // Every parameter that refers to the current constant takes its value
    // and refers to none; then the constant goes. All or nothing.
    void vDeleteConstant();

    // The Properties texts of the action parameters whose action-label
    // parameters refer to the current constant, in id order.
    QStringList clStrAryGetContexts();
    // Which values the current constant may take, and where it is used.
    QString cStrGetInformation();
    // Whether the value editor accepts the text for a constant of the type
    // used in the contexts: only allowed characters, valid everywhere.
    static bool fIsAcceptedValue(const QString& clStrText, long lType, const QStringList& clStrAryContexts);

    long m_lID = 0;
    QString m_clStrName;
    QString m_clStrValue;
    long m_lType = TypeText;

private:
    // The parameters referring to the current constant that have another type.
    void vCheckParameterTypes(CTextOutEdit* pclProtocol, bool fSimulate, bool& fConsistent);
    // The parameters referring to it in whose context its value is invalid.
    void vCheckParameterValues(CTextOutEdit* pclProtocol, bool fSimulate, bool& fConsistent);
    // The usage part of the information text.
    QString cStrGetUsage();
};
