// The RegExp class with its results: Match (value, position, length,
// sub-matches) and the read-only collections of matches and sub-matches.
#pragma once

#include "Platform/Script/CScriptObject.h"

#include <QString>

// Holds the settings of a regular expression and the objects its Execute method returns. A script
// sets the pattern and flags, calls a method, and gets a list of matches; each match in turn gives
// out a list of its sub-matches. Lists and matches are filled by their constructors and have no
// method that changes them.
class CScriptRegExp : public CScriptObject {
public:
    QString cStrTypeName() const override { return QStringLiteral("IRegExp2"); }
    int iFindMember(const QString& clStrName) override;
    const void* pvMemberKey() const override;
    void vInvoke(int iMember, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult) override;

private:
    // Kept as plain text; it is compiled and checked when a method runs, so the order in which
    // pattern and flags are set does not matter.
    QString m_clStrPattern;
    bool m_fIgnoreCase = false;
    bool m_fGlobal = false;
    bool m_fMultiline = false;
};

// A read-only list: Count, Item (the default member) and For Each.
class CScriptListObject : public CScriptObject {
public:
    CScriptListObject(QString clStrTypeName, std::vector<CScriptValue> aItems)
        : m_clStrTypeName(std::move(clStrTypeName)), m_aItems(std::move(aItems)) {}
    QString cStrTypeName() const override { return m_clStrTypeName; }
    int iFindMember(const QString& clStrName) override;
    const void* pvMemberKey() const override;
    void vInvoke(int iMember, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult) override;
    // Must equal the number of Item in the member table, so that a list called with an index reads
    // an element.
    int iDefaultMember() override { return 1; }
    bool fEnumerate(std::vector<CScriptValue>& aOut) override;

private:
    // Differs by use: the same class serves both matches and sub-matches.
    QString m_clStrTypeName;
    std::vector<CScriptValue> m_aItems;
};

// One match, independent of the expression and the subject it came from.
class CScriptMatch : public CScriptObject {
public:
    CScriptMatch(QString clStrValue, int iFirstIndex, std::vector<CScriptValue> aSubMatches)
        : m_clStrValue(std::move(clStrValue)), m_iFirstIndex(iFirstIndex), m_aSubMatches(std::move(aSubMatches)) {}
    QString cStrTypeName() const override { return QStringLiteral("IMatch2"); }
    int iFindMember(const QString& clStrName) override;
    const void* pvMemberKey() const override;
    void vInvoke(int iMember, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult) override;
    // The number of Value in the member table.
    int iDefaultMember() override { return 0; }

private:
    QString m_clStrValue;
    int m_iFirstIndex;
    // One entry for each group of the pattern, with group 1 at index 0.
    std::vector<CScriptValue> m_aSubMatches;
};
