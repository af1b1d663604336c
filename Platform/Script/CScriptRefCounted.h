// Intrusive reference counting for the script engine's arrays and objects.
// The engine runs on one thread, so the count is a plain integer; the last
// release calls vFinalRelease, which script classes use to run Class_Terminate.
#pragma once

class CScriptRefCounted {
public:
    CScriptRefCounted() = default;
    CScriptRefCounted(const CScriptRefCounted&) = delete;
    CScriptRefCounted& operator=(const CScriptRefCounted&) = delete;

    void vAddRef() noexcept { ++m_iRefs; }
    void vRelease() noexcept
    {
        if (--m_iRefs == 0)
            vFinalRelease();
    }
    int iRefCount() const noexcept { return m_iRefs; }

protected:
    virtual ~CScriptRefCounted() = default;
    // Called once the last reference is gone; deletes the object.
    virtual void vFinalRelease() noexcept { delete this; }
    // Gives back a reference taken inside vFinalRelease without releasing again.
    void vDropRef() noexcept { --m_iRefs; }

private:
    int m_iRefs = 0;
};

// An owning pointer that holds one reference.
template <class T>
class CScriptRef {
public:
    CScriptRef() noexcept = default;
    CScriptRef(T* p) noexcept : m_p(p) { if (m_p) m_p->vAddRef(); }
    CScriptRef(const CScriptRef& o) noexcept : m_p(o.m_p) { if (m_p) m_p->vAddRef(); }
    CScriptRef(CScriptRef&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
    ~CScriptRef() { if (m_p) m_p->vRelease(); }
    CScriptRef& operator=(CScriptRef o) noexcept { T* p = m_p; m_p = o.m_p; o.m_p = p; return *this; }
    T* get() const noexcept { return m_p; }
    T* operator->() const noexcept { return m_p; }
    T& operator*() const noexcept { return *m_p; }
    explicit operator bool() const noexcept { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};
