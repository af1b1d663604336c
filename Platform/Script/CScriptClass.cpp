// Script classes and their instances: member tables, member calls with the
// language's rules (a field or argument-less property read with arguments
// indexes the value), Class_Initialize and Class_Terminate.
#include "Platform/Script/CScriptClass.h"

#include "Platform/Script/CScriptArray.h"
#include "Platform/Script/CScriptEngine.h"
#include "Platform/Script/CScriptError.h"
#include "Platform/Script/CScriptExpressions.h"
#include "Platform/Script/CScriptRuntime.h"

namespace {

// Indexes a value read from a member with the remaining arguments.
void vIndexResult(CScriptValue& rValue, CScriptArgs& rArgs, CScriptValue& rResult)
{
    // All arguments become indexes, in the order written; rElement raises error 9 when their
    // number does not match the dimensions.
    if (rValue.fIsArray()) {
        std::vector<int64_t> aIndexes;
        for (int i = 0; i < rArgs.iCount(); ++i)
            aIndexes.push_back(llScriptIndex(rArgs[i]));
        rResult = rValue.pclArray()->rElement(aIndexes.data(), int(aIndexes.size()));
        return;
    }
    if (rValue.fIsObject() && rValue.pclObject()) {
        CScriptObject* pcl = rValue.pclObject();
        const int iMember = pcl->iDefaultMember();
        if (iMember < 0)
            throw CScriptError(438);
        // The call can run script code that overwrites the member rValue refers to, so this copy
        // holds on to the object until the call returns.
        CScriptValue clHold = rValue;
        pcl->vInvoke(iMember, EScriptInvoke::Get, rArgs, rResult);
        return;
    }
    // Reached for a plain value such as a number, and also for an object value that points at
    // nothing.
    throw CScriptError(13);
}

} // namespace

int CScriptClass::iFindMember(const QString& clStrName) const
{
    return m_hMembers.value(clStrName.toLower(), -1);
}

// Fields get consecutive slots in the order they are added. An instance sizes its storage from
// m_iFieldCount when it is created, so all fields must be in the class before the first instance.
bool CScriptClass::fAddField(const QString& clStrName, bool fPublic, const CScriptArrayDecl* pclArray)
{
    const QString clStrKey = clStrName.toLower();
    if (m_hMembers.contains(clStrKey))
        return false;
    CMember cl;
    cl.m_clStrName = clStrName;
    cl.m_eKind = EMemberKind::Field;
    cl.m_fPublic = fPublic;
    cl.m_iField = m_iFieldCount++;
    if (pclArray) {
        // The declaration is copied so that its slot can be set to the field's index, which is
        // where the instance constructor puts the array.
        CScriptArrayDecl clDecl = *pclArray;
        clDecl.m_iSlot = cl.m_iField;
        m_aFieldArrays.push_back(clDecl);
    }
    m_hMembers.insert(clStrKey, int(m_aMembers.size()));
    m_aMembers.push_back(cl);
    return true;
}

// Property Get, Let and Set of one name share one member, each in its own pointer. Any other
// repeated name is refused, and so is a second procedure of the same kind; a refused procedure is
// destroyed on return.
bool CScriptClass::fAddProcedure(std::unique_ptr<CScriptProcedure> pclProcedure)
{
    CScriptProcedure* pcl = pclProcedure.get();
    const QString clStrKey = pcl->m_clStrName.toLower();
    const bool fProperty = pcl->m_eKind == CScriptProcedure::EKind::PropertyGet
        || pcl->m_eKind == CScriptProcedure::EKind::PropertyLet || pcl->m_eKind == CScriptProcedure::EKind::PropertySet;
    int iIndex = m_hMembers.value(clStrKey, -1);
    if (iIndex >= 0) {
        CMember& r = m_aMembers[size_t(iIndex)];
        if (!fProperty || r.m_eKind != EMemberKind::Property)
            return false;
    } else {
        CMember cl;
        cl.m_clStrName = pcl->m_clStrName;
        cl.m_eKind = fProperty ? EMemberKind::Property : EMemberKind::Method;
        cl.m_fPublic = pcl->m_fPublic;
        iIndex = int(m_aMembers.size());
        m_hMembers.insert(clStrKey, iIndex);
        m_aMembers.push_back(cl);
    }
    // Looked up again by index, because the push_back above may have moved the members.
    CMember& r = m_aMembers[size_t(iIndex)];
    CScriptProcedure** ppSlot = &r.m_pclMethod;
    switch (pcl->m_eKind) {
    case CScriptProcedure::EKind::PropertyGet: ppSlot = &r.m_pclGet; break;
    case CScriptProcedure::EKind::PropertyLet: ppSlot = &r.m_pclLet; break;
    case CScriptProcedure::EKind::PropertySet: ppSlot = &r.m_pclSet; break;
    default: break;
    }
    if (*ppSlot)
        return false;
    *ppSlot = pcl;
    // A property becomes public as soon as one of its procedures is.
    if (pcl->m_fPublic)
        r.m_fPublic = true;
    if (pcl->m_fDefault)
        m_iDefault = iIndex;
    // The key is already in lower case, so any spelling of the two names is recognised.
    if (clStrKey == QLatin1String("class_initialize"))
        m_pclInitialize = pcl;
    else if (clStrKey == QLatin1String("class_terminate"))
        m_pclTerminate = pcl;
    // The members hold plain pointers while this list owns the procedures. Growing the list moves
    // only the unique_ptrs, so those pointers stay valid.
    m_aProcedures.push_back(std::move(pclProcedure));
    return true;
}

// The fields are sized through the member m_pclClass, which is initialised first; the parameter of
// that name has been moved from by then.
CScriptInstance::CScriptInstance(std::shared_ptr<CScriptClass> pclClass, std::shared_ptr<CScriptEngineToken> pclToken)
    : m_pclClass(std::move(pclClass)), m_pclToken(std::move(pclToken)), m_aFields(size_t(m_pclClass->m_iFieldCount))
{
    for (const CScriptArrayDecl& r : m_pclClass->m_aFieldArrays) {
        auto* pcl = new CScriptArray(r.m_aUpper);
        // An array declared with bounds is fixed, and ReDim on it fails with error 10.
        pcl->vSetFixed(!r.m_fDynamic);
        m_aFields[size_t(r.m_iSlot)].vSetArray(pcl);
    }
    // Registered last: if creating an array above throws, the destructor does not run, and an
    // earlier entry would stay in the set as a dangling pointer.
    m_pclToken->m_aLive.insert(this);
}

CScriptInstance::~CScriptInstance()
{
    m_pclToken->m_aLive.erase(this);
}

// Clearing the values drops the references that tie objects into a cycle. The vector keeps its
// size, so field indexes remain valid.
void CScriptInstance::vBreakCycles()
{
    for (CScriptValue& r : m_aFields)
        r.vClear();
}

// The one way from an instance to the runtime in member calls; it throws once the token has lost
// its engine.
CScriptRuntime& CScriptInstance::rRuntime() const
{
    if (!m_pclToken->m_pclEngine)
        throw CScriptError(-2147417848, QStringLiteral("Das aufgerufene Objekt wurde von den Clients getrennt."),
                           CScriptError::cStrRuntimeSource());
    return m_pclToken->m_pclEngine->rRuntime();
}

// The lookup from outside: a private member is reported as not found. vInvoke does not test this
// again, so an index taken from the class itself reaches private members too.
int CScriptInstance::iFindMember(const QString& clStrName)
{
    const int i = m_pclClass->iFindMember(clStrName);
    return i >= 0 && m_pclClass->rMember(i).m_fPublic ? i : -1;
}

void CScriptInstance::vInitialize()
{
    if (m_pclClass->m_pclInitialize) {
        CScriptArgs clNone;
        rRuntime().vCall(*m_pclClass->m_pclInitialize, this, clNone, nullptr);
    }
}

void CScriptInstance::vInvoke(int iMember, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult)
{
    const CScriptClass::CMember& r = m_pclClass->rMember(iMember);
    // Fetched before the switch, so even a plain field read fails once the engine is gone.
    CScriptRuntime& rRun = rRuntime();
    // Keeps the instance alive while its code runs, whatever the script does with its references.
    CScriptRef<CScriptInstance> clHold(this);
    switch (r.m_eKind) {
    case CScriptClass::EMemberKind::Field: {
        CScriptValue& rField = m_aFields[size_t(r.m_iField)];
        if (eKind == EScriptInvoke::Get) {
            if (rArgs.iCount() == 0) {
                rResult = rField;
                // What leaves the object is a copy: a fixed array stays fixed only in its field.
                if (rResult.fIsArray() && rResult.pclArray()->fFixed())
                    rResult.vSetArray(rResult.pclArray()->pclClone());
            } else
                vIndexResult(rField, rArgs, rResult);
            return;
        }
        // An assignment carries its value as the last argument, so the caller must pass at least
        // one.
        CScriptValue& rValue = rArgs[rArgs.iCount() - 1];
        // A single argument replaces the whole field. With more, those before the last are
        // indexes: x.a(1, 2) = 5 arrives as 1, 2, 5.
        if (rArgs.iCount() == 1) {
            rField = rValue;
            ScriptValues::vOwnArray(rField);
            return;
        }
        if (!rField.fIsArray())
            throw CScriptError(13);
        std::vector<int64_t> aIndexes;
        for (int i = 0; i + 1 < rArgs.iCount(); ++i)
            aIndexes.push_back(llScriptIndex(rArgs[i]));
        rField.pclArray()->rElement(aIndexes.data(), int(aIndexes.size())) = rValue;
        return;
    }
    case CScriptClass::EMemberKind::Method:
        if (eKind != EScriptInvoke::Get)
            throw CScriptError(450, r.m_clStrName);
        // A function without parameters cannot take the arguments, so they index its result:
        // x.f(2) calls f and then takes element 2 of what it returned. The property read below
        // does the same.
        if (rArgs.iCount() > 0 && r.m_pclMethod->m_aParams.empty() && r.m_pclMethod->fReturnsValue()) {
            CScriptValue clValue;
            CScriptArgs clNone;
            rRun.vCall(*r.m_pclMethod, this, clNone, &clValue);
            vIndexResult(clValue, rArgs, rResult);
            return;
        }
        rRun.vCall(*r.m_pclMethod, this, rArgs, &rResult);
        return;
    case CScriptClass::EMemberKind::Property: {
        if (eKind == EScriptInvoke::Get) {
            if (!r.m_pclGet)
                throw CScriptError(450, r.m_clStrName);
            if (rArgs.iCount() > 0 && r.m_pclGet->m_aParams.empty()) {
                CScriptValue clValue;
                CScriptArgs clNone;
                rRun.vCall(*r.m_pclGet, this, clNone, &clValue);
                vIndexResult(clValue, rArgs, rResult);
                return;
            }
            rRun.vCall(*r.m_pclGet, this, rArgs, &rResult);
            return;
        }
        // Let and Set do not stand in for each other; without the matching procedure the
        // assignment fails.
        CScriptProcedure* pcl = eKind == EScriptInvoke::Set ? r.m_pclSet : r.m_pclLet;
        if (!pcl)
            throw CScriptError(eKind == EScriptInvoke::Set && r.m_pclLet ? 450 : 450, r.m_clStrName);
        // The arguments go on unchanged, so the procedure receives the indexes first and the
        // assigned value last.
        rRun.vCall(*pcl, this, rArgs, nullptr);
        return;
    }
    }
}

// Runs Class_Terminate if the class has one and the engine still exists, then deletes the object
// unless that code has stored a new reference to it.
void CScriptInstance::vFinalRelease() noexcept
{
    if (m_pclClass->m_pclTerminate && m_pclToken->m_pclEngine) {
        // Without this reference, the ones taken and dropped during the call would bring the count
        // to zero again and start a second final release inside the first.
        vAddRef();
        // The method is noexcept, so an exception leaving it would end the process.
        try {
            CScriptArgs clNone;
            m_pclToken->m_pclEngine->rRuntime().vCall(*m_pclClass->m_pclTerminate, this, clNone, nullptr);
        } catch (...) {
            // An error inside Class_Terminate cannot reach anybody: the object is going.
        }
        // One reference is the one added above; a higher count means the script stored the object
        // somewhere, for example with Set g = Me.
        if (iRefCount() > 1) {
            // The terminating code kept a reference: the object lives on.
            vDropRef();
            return;
        }
    }
    delete this;
}
