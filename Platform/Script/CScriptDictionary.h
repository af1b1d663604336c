// Scripting.Dictionary: keys of any subtype in insertion order, compared
// binary or without case (CompareMode), with the language's members.
#pragma once

#include "Platform/Script/CScriptObject.h"

#include <QHash>

#include <memory>

struct CScriptEngineToken;

class CScriptDictionary : public CScriptObject {
public:
    // The token's registry lets a reset break cycles (a dictionary holding itself).
    explicit CScriptDictionary(std::shared_ptr<CScriptEngineToken> pclToken);
    ~CScriptDictionary() override;
    void vBreakCycles() override;
    QString cStrTypeName() const override { return QStringLiteral("Dictionary"); }
    int iFindMember(const QString& clStrName) override;
    const void* pvMemberKey() const override;
    void vInvoke(int iMember, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult) override;
    int iDefaultMember() override;
    bool fEnumerate(std::vector<CScriptValue>& aOut) override;

private:
    QString cStrKeyOf(const CScriptValue& rKey) const;
    int iIndexOf(const CScriptValue& rKey) const;
    void vRehash();
    int iAdd(const CScriptValue& rKey, const CScriptValue& rItem);

    std::vector<std::pair<CScriptValue, CScriptValue>> m_aEntries;
    QHash<QString, int> m_hIndex;
    int m_iCompareMode = 0;
    std::shared_ptr<CScriptEngineToken> m_pclToken;
};
