// A class declared by a script: its fields, methods and properties (each
// public or private), its default member and its Class_Initialize and
// Class_Terminate. Instances hold the class by shared pointer and the
// engine's token, so an instance that outlives a Reset refuses to run code.
#pragma once

#include "Platform/Script/CScriptObject.h"
#include "Platform/Script/CScriptProcedure.h"

#include <QHash>
#include <QString>

#include <memory>
#include <unordered_set>
#include <vector>

class CScriptEngine;
class CScriptRuntime;

// Which engine runs the code; cleared when that engine resets or ends. It
// also knows the living objects that hold values (instances, dictionaries),
// so a reset can break the reference cycles among them.
struct CScriptEngineToken {
    CScriptEngine* m_pclEngine = nullptr;
    std::unordered_set<CScriptObject*> m_aLive;
};

class CScriptClass {
public:
    enum class EMemberKind { Field, Method, Property };
    struct CMember {
        QString m_clStrName;
        EMemberKind m_eKind = EMemberKind::Field;
        bool m_fPublic = true;
        int m_iField = -1;
        CScriptProcedure* m_pclMethod = nullptr;
        CScriptProcedure* m_pclGet = nullptr;
        CScriptProcedure* m_pclLet = nullptr;
        CScriptProcedure* m_pclSet = nullptr;
    };

    explicit CScriptClass(QString clStrName) : m_clStrName(std::move(clStrName)) {}

    const QString& cStrName() const { return m_clStrName; }
    // Any member, private ones included (for code inside the class); -1 if none.
    int iFindMember(const QString& clStrName) const;
    const CMember& rMember(int i) const { return m_aMembers[size_t(i)]; }
    // Adds a field; false when the name exists already.
    bool fAddField(const QString& clStrName, bool fPublic, const CScriptArrayDecl* pclArray);
    // Adds a procedure; false when it clashes with an existing member.
    bool fAddProcedure(std::unique_ptr<CScriptProcedure> pclProcedure);

    int m_iDefault = -1;
    int m_iFieldCount = 0;
    QHash<QString, CScriptValue> m_hConsts; // lower-case name: constants of the class body
    std::vector<CScriptArrayDecl> m_aFieldArrays;
    CScriptProcedure* m_pclInitialize = nullptr;
    CScriptProcedure* m_pclTerminate = nullptr;
    std::vector<std::unique_ptr<CScriptProcedure>> m_aProcedures;

private:
    QString m_clStrName;
    std::vector<CMember> m_aMembers;
    QHash<QString, int> m_hMembers;
};

class CScriptInstance : public CScriptObject {
public:
    CScriptInstance(std::shared_ptr<CScriptClass> pclClass, std::shared_ptr<CScriptEngineToken> pclToken);

    QString cStrTypeName() const override { return m_pclClass->cStrName(); }
    int iFindMember(const QString& clStrName) override;
    const void* pvMemberKey() const override { return m_pclClass.get(); }
    void vInvoke(int iMember, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult) override;
    int iDefaultMember() override { return m_pclClass->m_iDefault; }

    CScriptValue& rField(int i) { return m_aFields[size_t(i)]; }
    const CScriptClass& rClass() const { return *m_pclClass; }
    // Runs Class_Initialize (after New).
    void vInitialize();
    void vBreakCycles() override;

protected:
    ~CScriptInstance() override;
    void vFinalRelease() noexcept override;

private:
    CScriptRuntime& rRuntime() const;

    std::shared_ptr<CScriptClass> m_pclClass;
    std::shared_ptr<CScriptEngineToken> m_pclToken;
    std::vector<CScriptValue> m_aFields;
};
