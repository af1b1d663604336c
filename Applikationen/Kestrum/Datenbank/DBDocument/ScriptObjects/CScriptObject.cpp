// The script objects' base: the page's pointers and the dependent chain.
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject.h"

#include "Platform/Script/CScriptArray.h"
#include "Platform/Script/CScriptError.h"

namespace ScriptObjects {

// Holds what the script objects have in common: four borrowed pointers to the page's surroundings,
// and an owning linked list of dependent objects that hangs off m_pclNext. vReset and the
// destructor both empty that list through vDeleteChain, while the pointers stay until the next
// vInit. The static helpers turn bad calls into script errors.
CScriptObject::CScriptObject() = default;

CScriptObject::~CScriptObject()
{
    vDeleteChain();
}

void CScriptObject::vInit(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, CDBPresentation* pclPresentation,
                          CDBDocument* pclDocument)
{
    m_pclDatabase = pclDatabase;
    m_pclApplicationInterface = pclApplicationInterface;
    m_pclPresentation = pclPresentation;
    m_pclDocument = pclDocument;
}

void CScriptObject::vReset()
{
    vDeleteChain();
}

void CScriptObject::vAddDependent(std::unique_ptr<CScriptObject> pclObject)
{
    // Starting at this object covers the empty chain too: the first dependent then becomes its own
    // m_pclNext. Existing dependents keep their place.
    CScriptObject* pclLast = this;
    while (pclLast->m_pclNext)
        pclLast = pclLast->m_pclNext.get();
    pclLast->m_pclNext = std::move(pclObject);
}

// One object after the other from the head, so that a script that made
// many maps cannot exhaust the stack with nested destructors.
void CScriptObject::vDeleteChain()
{
    std::unique_ptr<CScriptObject> pclHead = std::move(m_pclNext);
    // The move takes the successor out of the old head before that head is deleted, so its
    // destructor finds no chain and does not recurse.
    while (pclHead)
        pclHead = std::move(pclHead->m_pclNext);
}

int CScriptObject::iGetMemberId(const QString&)
{
    return -1;
}

void CScriptObject::vInvoke(int, EScriptInvoke, CScriptArgs&, CScriptValue&)
{
    throw CScriptError(438);
}

void CScriptObject::vThrowDispatchError(long lCode, const QString& clStrDescription)
{
    throw CScriptError(lCode, clStrDescription, QString());
}

const CScriptValue& CScriptObject::rArgument(CScriptArgs& rArgs, int iIndex)
{
    if (iIndex >= rArgs.iCount())
        throw CScriptError(450);
    return rArgs[iIndex];
}

void CScriptObject::vRequireGet(EScriptInvoke eKind)
{
    if (eKind != EScriptInvoke::Get)
        throw CScriptError(450);
}

CScriptValue CScriptObject::clArrayFromOne(const QStringList& clStrAryTexts)
{
    std::vector<CScriptValue> aclValues;
    aclValues.reserve(size_t(clStrAryTexts.size()) + 1);
    // This empty element 0 shifts the texts: "a" and "b" give three elements, with "a" at index 1.
    aclValues.emplace_back();
    for (const QString& clStrText : clStrAryTexts)
        aclValues.push_back(CScriptValue::clString(clStrText));
    return CScriptValue::clArray(new CScriptArray(std::move(aclValues)));
}

} // namespace ScriptObjects
