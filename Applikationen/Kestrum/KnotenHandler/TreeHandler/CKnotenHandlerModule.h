// What the tree handlers of a node-handler plug-in need of its interface
// object: the application's services (the change queue among them) and the
// report of an error under the module's name. Both plug-ins' interface
// objects derive from it.
#pragma once

#include "Applikationen/Kestrum/Applikation/TreeView/CKnotenHandlerInterface.h"

class CApplikationInterface;
class CException;

class CKnotenHandlerModule : public CKnotenHandlerInterface {
public:
    // Shows the error as the error of a call of this module.
    virtual void vReportError(const CException& clError) = 0;

    // Null until code 1.
    CApplikationInterface* m_pclApplikationInterface = nullptr;

protected:
    ~CKnotenHandlerModule() override = default;
};
