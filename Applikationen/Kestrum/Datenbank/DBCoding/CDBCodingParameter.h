// The record class of action parameters (table CODINGPARAMETER): the typed
// parameters an action's body names, each with its Properties string (the
// constraints of its type), its default value and its links to other
// parameters of the action (index, dependency, field mask). It knows which
// values are valid for a type, repairs rows that break their type's rules
// and brings the values stored at action labels in line with changed
// parameters.
//
// The Properties string: "key=value" items separated by ";", keys compared
// without case, the first of two equal keys counting, a ";" inside a value
// stored as the two characters 0xFE ",". Selections and multiple selections
// keep their own formats in it.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/OP_CODINGPARAMETERTYPE.h"

#include <QStringList>

class CDBCodingParameter : public CDB {
public:
    explicit CDBCodingParameter(CDaoDatabase* pclDatabase);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    QString toString() override;
    using CDB::toString;
    // Properties normalised per type, invalid defaults replaced, dangling
    // links to other parameters removed (Part of the check of all tables).
    bool CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate) override;
    // The values of every action label for the parameters of this set.
    void vUpdateAll() override;
    // Brings the stored action-label values of every parameter of the set in
    // line with it: values that no longer fit go back to the default,
    // missing rows are added and surplus rows removed (0: every label).
    void vAdjustVariableParameter(long lVariableId);

    // ---- The Properties string.
    void ParseProperties(QStringList* pclStrAryOut);
    // The value of the key (0xFE "," read as ";"); empty when absent.
    static QString GetProperty(const QString& clStrProperties, const QString& clStrKey);
    QString GetProperty(const QString& clStrKey);
    // The value as a number the way strtol reads it; 0 when absent.
    static int GetPropertyAsInt(const QString& clStrProperties, const QString& clStrKey);
    int GetPropertyAsInt(const QString& clStrKey);
    // Whether the key is present with a non-empty value.
    static bool bPropertyExist(const QString& clStrProperties, const QString& clStrKey);
    // The text with the key set to the value (replacing each item of that
    // key, appended when there is none); every item ends with ";".
    static QString cStrWithProperty(const QString& clStrProperties, const QString& clStrKey, const QString& clStrValue);
    // Stores the key's value in this row's Properties, saves the row and
    // marks what depends on it for regeneration.
    void SetProperty(const QString& clStrKey, const QString& clStrValue);
    void SetProperty(const QString& clStrKey, int iValue);
    // The items of the Properties whose key is not in the ";"-separated list.
    static void GetRemainingProperties(const QString& clStrAllowed, const QString& clStrProperties, QStringList* pclStrAryOut);
    // A ";" in a value as it is stored inside an item, and back.
    static QString cStrEscapeValue(const QString& clStrValue);
    static QString cStrUnescapeValue(const QString& clStrValue);

    // ---- Types and values.
    // The settings of a new parameter: a Text parameter of the group
    // "Allgemein" with the default Properties, its tooltip made from its name.
    void SetDefault();
    static QString GetValidValue(long lType, const QString& clStrProperties);
    // The characters an editor lets the user type; unchanged for types
    // without such a set.
    static void vGetLegalChars(QString* pclStrOut, const QString& clStrProperties, long lType);
    // The first "," read as ".", then the number the text starts with.
    static double GetDoubleFromString(const QString& clStrText);
    static bool fIsValidName(const QString& clStrName);
    // Whether the value fits the type and Properties; the message of the
    // last failed check. While typing, ranges and counts are not checked;
    // a picked value skips the format checks of typed ones.
    static bool fIsValid(const QString& clStrValue, const QString& clStrProperties, long lType, QString* pclStrMessage,
                         bool fTyping = false, bool fPicked = false);
    // "Text", "Zahl", …; "unbekannt" for 7 and values outside 1 to 13.
    static QString cStrTypeName(long lType);

    static const QString s_clStrDefaultProperties;   // "maxlen=50;case=0;multiline=0"
    static const QString s_clStrInvalidValueMarker;  // "Ungültiger Wert!" with a no-break space

    long m_lID = 0;
    QString m_clStrName;
    QString m_clStrGroup;
    long m_lType = 0;
    QString m_clStrToolTip;
    QString m_clStrProperties;
    QString m_clStrDefaultValue;
    long m_lCodingId = 0;
    long m_lIndexedBy = 0;
    long m_lDependsOn = 0;
    long m_lDependsIndex = 0;
    long m_lPosition = 0;
    long m_lRelatedTo = 0;
    long m_lFixedSourceTableId = 0;

protected:
    // A selection parameter's settings name its data view too: an import that
    // renumbers the data view moves that id along with FixedSourceTableId.
    void vChangeIdRef(long lOldId, long lNewId, int iColumnIndex, QString* pclStrReport) override;

private:
    // The normalised Properties of the current row, the findings into the
    // message and the items its type does not allow into the list.
    QString cStrNormalisedProperties(QString& clStrMessage, QStringList& clStrAryInvalid);
};
