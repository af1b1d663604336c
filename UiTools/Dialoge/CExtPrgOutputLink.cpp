#include "UiTools/Dialoge/CExtPrgOutputLink.h"

#include "UiTools/Dialoge/CExtPrgOutputDlg.h"

#include <QCoreApplication>
#include <QPointer>

#include <mutex>
#include <utility>

struct CExtPrgOutputLink::SShared {
    // The newest text not yet shown; a show call is posted while one waits.
    std::mutex clTextLock;
    QString clStrPending;
    bool fShowPosted = false;
    // The thread's close request, dropped when the link goes: closing the
    // window must not reach a thread that no longer owns it. Held while it
    // runs, so that the link cannot go away under it.
    std::mutex clCloseLock;
    std::function<void()> fnClose;
    // The application's thread only.
    QPointer<CExtPrgOutputDlg> pclDialog;
};

namespace {

void vExtPrgOutputOnGuiThread(std::function<void()> fnCall)
{
    if (QCoreApplication* pclApp = QCoreApplication::instance())
        QMetaObject::invokeMethod(pclApp, std::move(fnCall), Qt::QueuedConnection);
}

} // namespace

CExtPrgOutputLink::CExtPrgOutputLink(std::function<void()> fnClose, QWidget* pclParent)
    : m_pclShared(std::make_shared<SShared>())
{
    m_pclShared->fnClose = std::move(fnClose);
    QPointer<QWidget> pclOwner(pclParent);
    // Posted before the thread starts, so it runs before any show or the deletion.
    vExtPrgOutputOnGuiThread([pclShared = m_pclShared, pclOwner] {
        auto* pclDialog = new CExtPrgOutputDlg(
            [pclShared] {
                const std::lock_guard clGuard(pclShared->clCloseLock);
                if (pclShared->fnClose)
                    pclShared->fnClose();
                pclShared->fnClose = nullptr;
            },
            pclOwner);
        pclShared->pclDialog = pclDialog;
        {
            const std::lock_guard clGuard(pclShared->clTextLock);
            pclDialog->vShowText(pclShared->clStrPending);
        }
        pclDialog->show();
    });
}

CExtPrgOutputLink::~CExtPrgOutputLink()
{
    {
        const std::lock_guard clGuard(m_pclShared->clCloseLock);
        m_pclShared->fnClose = nullptr;
    }
    vExtPrgOutputOnGuiThread([pclShared = m_pclShared] {
        delete pclShared->pclDialog.data();
    });
}

void CExtPrgOutputLink::vShowProtocol(const QString& clStrProtocol)
{
    const std::lock_guard clGuard(m_pclShared->clTextLock);
    m_pclShared->clStrPending = clStrProtocol;
    if (m_pclShared->fShowPosted)
        return;
    m_pclShared->fShowPosted = true;
    vExtPrgOutputOnGuiThread([pclShared = m_pclShared] {
        QString clStrText;
        {
            const std::lock_guard clGuard(pclShared->clTextLock);
            clStrText = pclShared->clStrPending;
            pclShared->fShowPosted = false;
        }
        if (pclShared->pclDialog)
            pclShared->pclDialog->vShowText(clStrText);
    });
}
