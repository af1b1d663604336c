// The output thread's side of the window "Ausgabe". The thread makes it,
// tells it the whole text after every change and destroys it when it ends,
// all on the thread's own side; the window lives on the application's
// thread. Nothing here waits for the other side: texts are handed over (only
// the newest one counts, so a fast writer does not flood the window), and
// the window is made and destroyed by posted calls. Closing the window asks
// the thread to end only while the thread still owns this link.
#pragma once

#include "BasicTools/CTextOutView.h"

#include <functional>
#include <memory>

class QWidget;

class CExtPrgOutputLink : public CTextOutView {
public:
    // The window opens modeless over the parent (none: on its own).
    CExtPrgOutputLink(std::function<void()> fnClose, QWidget* pclParent);
    ~CExtPrgOutputLink() override;

    void vShowProtocol(const QString& clStrProtocol) override;

    struct SShared;

private:
    std::shared_ptr<SShared> m_pclShared;
};
