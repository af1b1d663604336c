// The script host of page generation and the four script objects action
// scripts see (COMMON, PRESENTATION, DOCUMENT, ACTION). They exist once per
// thread: made for the first page, reset for every page, kept until the
// module ends (a worker thread of a parallel run shuts its own down).
#pragma once

#include <memory>

class CScript;

namespace ScriptObjects {
class CScriptObject_Action;
class CScriptObject_Common;
class CScriptObject_Document;
class CScriptObject_Presentation;
} // namespace ScriptObjects

class CPageScripting {
public:
    ~CPageScripting();
    CPageScripting(const CPageScripting&) = delete;
    CPageScripting& operator=(const CPageScripting&) = delete;

    // The calling thread's instance, made on first use.
    static CPageScripting& clGet();
    // Whether the instance was made (and not yet shut down).
    static bool fExists();
    // At the module's end: the host is reset with a long time-out, then the
    // objects and the host go.
    static void vShutdown();

    CScript& clScript() { return *m_pclScript; }
    ScriptObjects::CScriptObject_Common& clCommon() { return *m_pclCommon; }
    ScriptObjects::CScriptObject_Presentation& clPresentation() { return *m_pclPresentation; }
    ScriptObjects::CScriptObject_Document& clDocument() { return *m_pclDocument; }
    ScriptObjects::CScriptObject_Action& clAction() { return *m_pclAction; }

private:
    CPageScripting();

    std::unique_ptr<CScript> m_pclScript;
    std::unique_ptr<ScriptObjects::CScriptObject_Common> m_pclCommon;
    std::unique_ptr<ScriptObjects::CScriptObject_Presentation> m_pclPresentation;
    std::unique_ptr<ScriptObjects::CScriptObject_Document> m_pclDocument;
    std::unique_ptr<ScriptObjects::CScriptObject_Action> m_pclAction;
};
