// Keeps the keys of the window around the page out of the page: the menu
// keys, F6 and Ctrl+Tab go to a sink (the owner) instead, so the user gets
// out of the page without the mouse.
#pragma once

#include <QKeyCombination>
#include <QObject>

#include <functional>

class CContainerKeyFilter : public QObject {
public:
    using FnKeySink = std::function<void(QKeyCombination)>;

    explicit CContainerKeyFilter(FnKeySink fnSink, QObject* pclParent = nullptr);

    // Installed on the application: sees each key before the page does.
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    FnKeySink m_fnSink;
};
