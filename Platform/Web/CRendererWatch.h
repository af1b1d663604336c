// Watches the renderer of a web page: it is asked now and then to answer a
// trivial script, and one that has not answered for a few seconds (a page
// script that never ends) is ended, so that the next page gets a fresh
// renderer instead of waiting behind the busy one for good.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

class QWebEnginePage;

class CRendererWatch : public QObject {
public:
    // How long a renderer may leave the question unanswered.
    static constexpr int s_iAnswerMs = 5000;

    // Watches the page's renderer from now on, as a child of the page; fnHung
    // is told the address of the page shown once its renderer, which did not
    // answer, has been ended.
    CRendererWatch(QWebEnginePage* pclPage, std::function<void(const QUrl&)> fnHung);

private:
    void vCheck();
    // Any sign of life: the question asked last counts as answered.
    void vAlive();
    void vEndRenderer();

    QWebEnginePage* m_pclPage;
    std::function<void(const QUrl&)> m_fnHung;
    QTimer m_clTicks;
    // Since when the last question waits for its answer; invalid when none waits.
    QElapsedTimer m_clWaiting;
    // Numbers the questions, so that a late answer to an old one is not taken for the new one's.
    quint64 m_uQuestion = 0;
};
