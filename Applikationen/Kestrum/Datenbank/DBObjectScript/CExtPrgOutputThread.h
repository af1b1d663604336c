// The output thread of external programs and object scripts: a thread of its
// own keeps the text of the output window "Ausgabe" and shows it there. Writers
// hand texts over by messages (append, empty, end); the window's close button
// ends the thread, and the next write starts a new one with an empty text.
#pragma once

#include <QString>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

class CTextOutView;

class CExtPrgOutputThread : public QThread {
public:
    // Message numbers of the window's thread: append a text, empty, end.
    enum EMessage { WM_OUTPUT_TEXT = 0x46F, WM_OUTPUT_CLEAR = 0x470, WM_OUTPUT_QUIT = 0x471 };
    // A writer cuts a text to this length.
    static constexpr qsizetype s_iMaxPiece = 32767;
    // Above this length the text loses its first s_iTrim characters.
    static constexpr qsizetype s_iMaxText = 65536;
    static constexpr qsizetype s_iTrim = 8192;

    // Appends the text to the process-wide output window, starting the thread
    // (and opening the window through the interaction) when none runs.
    static void vWrite(const QString& clStrText);
    // Empties the window when the thread runs.
    static void vClearOutput();
    // Module exit: ends the thread and waits at most 50 times 100 ms for it.
    // A thread that is still running then is left alone rather than deleted
    // under its feet.
    static void vShutdown();
    // The whole text shown now; empty when no thread runs.
    static QString cStrGetShownText();

    // Queues one message; the thread takes ownership of the text.
    void vPostMessage(EMessage eMessage, QString clStrText = QString());
    QString cStrGetText() const;
    // True once the quit message is queued: the thread takes no further text.
    bool fIsEnding() const;

    ~CExtPrgOutputThread() override;

protected:
    void run() override;

private:
    CExtPrgOutputThread() = default;
    // Waits (bounded) for the current instance to end and forgets it; the writers' lock is held.
    static void vRetireInstance();
    void vAppend(const QString& clStrText);
    void vShow();

    struct CMessage {
        EMessage eMessage;
        QString clStrText;
    };
    mutable std::mutex m_clLock;       // guards the queue and the text
    std::condition_variable m_clWake;
    std::deque<CMessage> m_aclQueue;
    bool m_fQuitQueued = false;
    QString m_clStrText;
    std::unique_ptr<CTextOutView> m_pclWindow;
};
