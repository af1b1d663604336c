// The rules of action parameters, by which a constant's value is checked
// wherever an action-label parameter refers to it: whether a value is valid
// for a parameter type and its properties text, which characters may be
// typed, the named properties of a properties text, and the reset of an
// action-label parameter to its action parameter's default. The action
// parameters' record classes implement them and register the implementation;
// while none is registered, every value counts as valid, every character may
// be typed and a properties text names no property.
#pragma once

#include <QString>

class CDB;

class CActionParameterRules {
public:
    virtual ~CActionParameterRules() = default;

    // Whether the value is valid for the type and properties; the reason
    // into the message when it is not and one is asked for.
    virtual bool fIsValid(const QString& clStrValue, const QString& clStrProperties, long lType, QString* pclStrMessage) = 0;
    // The characters allowed while a value of the type is typed.
    virtual QString cStrGetLegalChars(const QString& clStrProperties, long lType) = 0;
    virtual bool bPropertyExist(const QString& clStrProperties, const QString& clStrName) = 0;
    virtual QString GetProperty(const QString& clStrProperties, const QString& clStrName) = 0;
    virtual long GetPropertyAsInt(const QString& clStrProperties, const QString& clStrName) = 0;
    // Sets the Value of the current record of the action-label parameters
    // (the caller edits and updates around it) to the action parameter's default.
    virtual void vSetDefault(CDB& clParameter, long lActionLabelId, long lActionParameterId) = 0;

    // The registered rules; null while none are.
    static CActionParameterRules* pclGet();
    // Registers the rules (null removes them) and returns the ones they replace.
    static CActionParameterRules* pclRegister(CActionParameterRules* pclRules);
};
