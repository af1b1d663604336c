// The tray icon over the desktop's notification area.
#include "Portwarden/ShellNotify/CShellNotify.h"

#include "Portwarden/ShellNotify/CShellNotifyError.h"

#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

// Keeps a set of icons by id and shows the current one in the desktop's tray. Adding, selecting
// and setting the tip change only members; vNotify carries them to the tray, so a change appears
// with its next call. The tray object is made on the first call that finds a notification area and
// then kept.
CShellNotify::CShellNotify(QObject* pclParent)
    : QObject(pclParent)
{
}

CShellNotify::~CShellNotify()
{
    if (m_pclTray)
        m_pclTray->hide();
}

QIcon CShellNotify::clLoadIcon(unsigned uiResourceId)
{
    if (uiResourceId != 128)
        return QIcon();
    // The server's icon: a globe-like disc with the server's initial.
    QPixmap clPixmap(32, 32);
    clPixmap.fill(Qt::transparent);
    QPainter clPainter(&clPixmap);
    clPainter.setRenderHint(QPainter::Antialiasing);
    clPainter.setBrush(QColor(0, 90, 160));
    clPainter.setPen(Qt::NoPen);
    clPainter.drawEllipse(2, 2, 28, 28);
    clPainter.setPen(Qt::white);
    QFont clFont = clPainter.font();
    clFont.setBold(true);
    clFont.setPixelSize(18);
    clPainter.setFont(clFont);
    clPainter.drawText(clPixmap.rect(), Qt::AlignCenter, "W");
    clPainter.end();
    return QIcon(clPixmap);
}

unsigned CShellNotify::iAddIcon(unsigned uiResourceId, unsigned uiIconId)
{
    const QIcon clIcon = clLoadIcon(uiResourceId);
    if (clIcon.isNull())
        throw CShellNotifyError(CShellNotifyError::Kind::LoadIcon, uiResourceId);
    // Id 0 takes the next counter value: 1 on the first such call, 2 on the second. A failed load
    // has thrown before this and uses up no number.
    if (uiIconId == 0)
        uiIconId = m_uiNextId++;
    m_clIcons.insert(uiIconId, clIcon);
    // The first icon becomes the current one, so vNotify can show it without a vSelectIcon.
    if (m_clIcons.size() == 1)
        m_uiCurrent = uiIconId;
    return uiIconId;
}

void CShellNotify::vSetWindow(std::function<void()> fnContextMenu, unsigned, const QString& clStrTip)
{
    m_fnContextMenu = std::move(fnContextMenu);
    vSetTip(clStrTip);
}

void CShellNotify::vSetTip(const QString& clStrTip)
{
    m_clStrTip = clStrTip.left(s_iMaxTip);
}

void CShellNotify::vSelectIcon(unsigned uiIconId)
{
    if (!m_clIcons.contains(uiIconId))
        throw CShellNotifyError(CShellNotifyError::Kind::UnknownId, uiIconId);
    m_uiCurrent = uiIconId;
}

void CShellNotify::vNotify()
{
    // m_fAdded stays false here, so a later call tries again.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    if (!m_pclTray) {
        m_pclTray = std::make_unique<QSystemTrayIcon>();
        connect(m_pclTray.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason eReason) {
            if (eReason == QSystemTrayIcon::Context && m_fnContextMenu)
                m_fnContextMenu();
        });
    }
    m_pclTray->setIcon(m_clIcons.value(m_uiCurrent));
    m_pclTray->setToolTip(m_clStrTip);
    if (!m_fAdded) {
        m_pclTray->show();
        // Thrown before m_fAdded is set: the next vNotify calls show() again on the same tray
        // object.
        if (!m_pclTray->isVisible())
            throw CShellNotifyError();
        m_fAdded = true;
    }
}

void CShellNotify::vShowIcon(unsigned uiIconId)
{
    // An unknown id throws here, before the tray is touched.
    vSelectIcon(uiIconId);
    vNotify();
}
