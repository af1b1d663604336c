// A window that other programs address over the message channel: it registers
// a local socket under a numeric handle and its title in the channel folder,
// serves every message sent or posted to it through one handler, and removes
// its files again when it is destroyed (the files of a process that died are
// removed by the next lookup). It keeps listening when its process runs out
// of descriptors (CChannelListener). Lives on the thread that runs the event loop.
#pragma once

#include "Platform/System/CChannelFrame.h"
#include "Platform/System/CChannelMessage.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>

class CChannelListener;
class QLocalSocket;

class CChannelEndpoint : public QObject {
    Q_OBJECT
public:
    // Answers one message. The answer to a posted message is dropped. The
    // handler may itself send (and so serve other messages while it waits).
    using Handler = std::function<CChannelAnswer(const CChannelMessage&)>;

    // Registers the endpoint. Throws CFileException when the channel folder is
    // not private to this user or the socket cannot be set up.
    explicit CChannelEndpoint(const QString& clStrTitle, QObject* pclParent = nullptr);
    ~CChannelEndpoint() override;

    quint32 hWnd() const { return m_hWnd; }
    const QString& cStrGetTitle() const { return m_clStrTitle; }
    // SetWindowText: others find the endpoint under the new title from now on.
    // Throws CFileException when the title cannot be written.
    void vSetTitle(const QString& clStrTitle);
    void vSetHandler(Handler fnHandler) { m_fnHandler = std::move(fnHandler); }

    // Kept by the synchronous send: while one waits, sent messages are served
    // at once but posted messages wait until no send is waiting any more.
    static void vSendWaitBegins();
    static void vSendWaitEnds();

private:
    struct CPending {
        QPointer<QLocalSocket> pclSocket;
        CChannelFrame clFrame;
    };

    void vOnNewConnection(int iSocket);
    void vOnReadyRead(QLocalSocket* pclSocket);
    void vScheduleDispatch();
    void vDispatch();
    CChannelAnswer clCallHandler(const CChannelMessage& clMessage);
    void vWriteTitle(const QString& clStrTitle);

    QString m_clStrFolder;
    quint32 m_hWnd = 0;
    QString m_clStrTitle;
    std::unique_ptr<CChannelListener> m_pclListener;
    Handler m_fnHandler;
    std::unordered_map<QLocalSocket*, CChannelFrameReader> m_mapReaders;
    std::deque<CPending> m_qSent;
    std::deque<CPending> m_qPosted;
    bool m_fDispatchScheduled = false;
};
