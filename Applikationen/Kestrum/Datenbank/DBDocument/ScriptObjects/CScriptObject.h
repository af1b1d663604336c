// The base of the automation objects that action scripts and object scripts
// see (ACTION, COMMON, OBJECT, PROG ...): the project database, the
// application's services and the page being generated, plus a chain of
// dependent objects (maps, cursors) that the object made for the script and
// owns. The objects live in the namespace ScriptObjects because the script
// engine has a class of the same name for its own values.
#pragma once

#include "Platform/Script/CScriptDispatch.h"

#include <QStringList>

#include <memory>

class CApplikationInterface;
class CDaoDatabase;
class CDBDocument;
class CDBPresentation;

namespace ScriptObjects {

class CScriptObject : public CScriptDispatch {
public:
    CScriptObject();
    // Deletes the dependent chain.
    ~CScriptObject() override;

    // Stores the four pointers (none is owned).
    virtual void vInit(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, CDBPresentation* pclPresentation,
                       CDBDocument* pclDocument);
    // Deletes the dependent chain; script references to its objects are cut.
    virtual void vReset();

    // Appends the object at the end of the dependent chain, which owns it from then on.
    void vAddDependent(std::unique_ptr<CScriptObject> pclObject);
    // What is registered with the script host.
    CScriptDispatch* GetIDispatch() { return this; }

    // An object without members of its own.
    int iGetMemberId(const QString& clStrName) override;
    void vInvoke(int iMemberId, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult) override;

    CDaoDatabase* m_pclDatabase = nullptr;
    CApplikationInterface* m_pclApplicationInterface = nullptr;
    std::unique_ptr<CScriptObject> m_pclNext;
    CDBPresentation* m_pclPresentation = nullptr;
    CDBDocument* m_pclDocument = nullptr;

protected:
    // The error a member raises: the code and description reach the script.
    [[noreturn]] static void vThrowDispatchError(long lCode, const QString& clStrDescription);
    // An argument that must be there (error 450 when the call gives too few).
    static const CScriptValue& rArgument(CScriptArgs& rArgs, int iIndex);
    // A property that may only be read refuses an assignment.
    static void vRequireGet(EScriptInvoke eKind);
    // An array whose element 0 is empty and whose elements 1 to n hold the texts.
    static CScriptValue clArrayFromOne(const QStringList& clStrAryTexts);

private:
    void vDeleteChain();
};

} // namespace ScriptObjects
