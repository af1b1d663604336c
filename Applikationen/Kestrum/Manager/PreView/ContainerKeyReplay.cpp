#include "Applikationen/Kestrum/Manager/PreView/ContainerKeyReplay.h"

#include <QEvent>
#include <QString>
#include <QWindow>

#include <array>

// Qt's own entry for a key from the window system (exported by Qt GUI and
// declared only in its test library's headers): shortcuts first, then the
// key event to the window.
Q_DECL_IMPORT void qt_handleKeyEvent(QWindow* pclWindow, QEvent::Type enType, int iKey, Qt::KeyboardModifiers clModifiers,
                                     const QString& clStrText = QString(), bool fAutoRepeat = false, ushort usCount = 1);

namespace {

struct SModifierKey {
    Qt::KeyboardModifier enModifier;
    Qt::Key enKey;
};
constexpr std::array<SModifierKey, 3> s_aclModifierKeys = {{
    {Qt::ControlModifier, Qt::Key_Control},
    {Qt::ShiftModifier, Qt::Key_Shift},
    {Qt::AltModifier, Qt::Key_Alt},
}};

} // namespace

void vReplayContainerKey(QWindow& clWindow, QKeyCombination clKey)
{
    const Qt::KeyboardModifiers clModifiers = clKey.keyboardModifiers();
    Qt::KeyboardModifiers clDown;
    for (const SModifierKey& clModifier : s_aclModifierKeys) {
        if (!(clModifiers & clModifier.enModifier))
            continue;
        clDown |= clModifier.enModifier;
        qt_handleKeyEvent(&clWindow, QEvent::KeyPress, clModifier.enKey, clDown);
    }
    qt_handleKeyEvent(&clWindow, QEvent::KeyPress, clKey.key(), clModifiers);
    qt_handleKeyEvent(&clWindow, QEvent::KeyRelease, clKey.key(), clModifiers);
    for (auto it = s_aclModifierKeys.rbegin(); it != s_aclModifierKeys.rend(); ++it) {
        if (!(clModifiers & it->enModifier))
            continue;
        clDown &= ~it->enModifier;
        qt_handleKeyEvent(&clWindow, QEvent::KeyRelease, it->enKey, clDown);
    }
}
