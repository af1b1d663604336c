// The server's icon in the desktop's notification area: the icons it may
// show, the tip (at most 63 characters) and the owner's callback; added the
// first time it is shown, changed afterwards, removed at the end. Where the
// desktop has no notification area the server runs without it.
#pragma once

#include <QIcon>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QSystemTrayIcon;

class CShellNotify : public QObject {
    Q_OBJECT
public:
    static constexpr int s_iMaxTip = 63;

    explicit CShellNotify(QObject* pclParent = nullptr);
    ~CShellNotify() override;

    // Loads the icon of the resource id and keeps it under the id (0 = next free); answers the id.
    unsigned iAddIcon(unsigned uiResourceId, unsigned uiIconId = 0);
    // The owner's handler of the right button's release; the callback id names the icon.
    void vSetWindow(std::function<void()> fnContextMenu, unsigned uiCallback, const QString& clStrTip);
    void vSetTip(const QString& clStrTip);
    void vSelectIcon(unsigned uiIconId);
    void vNotify();
    void vShowIcon(unsigned uiIconId);

    const QString& cStrGetTip() const { return m_clStrTip; }
    bool fIsAdded() const { return m_fAdded; }
    // The icon of a resource id of the program; a null icon when it has none.
    static QIcon clLoadIcon(unsigned uiResourceId);

private:
    QMap<unsigned, QIcon> m_clIcons;
    unsigned m_uiNextId = 1;
    unsigned m_uiCurrent = 0;
    QString m_clStrTip;
    bool m_fAdded = false;
    std::function<void()> m_fnContextMenu;
    std::unique_ptr<QSystemTrayIcon> m_pclTray;
};
