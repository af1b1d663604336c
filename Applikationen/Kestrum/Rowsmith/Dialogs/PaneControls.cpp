// The shared controls of the panes.
#include "Applikationen/Kestrum/Rowsmith/Dialogs/PaneControls.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>

// Builds the buttons and check timers of the panes and sorts out their focus events. Buttons and
// timers are owned by the Qt parent passed in, so callers only borrow the pointers.
// vAddApplyRestoreRow makes its two buttons through pclMakeButton and leaves connecting them to
// the caller.
QPushButton* pclMakeButton(const QString& clStrText, int iId, QWidget* pclParent)
{
    auto* pclButton = new QPushButton(clStrText, pclParent);
    pclButton->setObjectName(QString::number(iId));
    pclButton->setAutoDefault(false);
    return pclButton;
}

void vAddApplyRestoreRow(QFormLayout* pclForm, QWidget* pclParent, QPushButton*& pclApply, QPushButton*& pclRestore)
{
    pclApply = pclMakeButton(QStringLiteral("&Übernehmen"), 9024, pclParent);
    pclRestore = pclMakeButton(QStringLiteral("&Wiederherstellen"), 9023, pclParent);
    auto* pclRow = new QHBoxLayout;
    pclRow->addStretch();
    pclRow->addWidget(pclApply);
    pclRow->addWidget(pclRestore);
    pclForm->addRow(pclRow);
}

// The timer is returned stopped; the caller starts it. With the parent as context of the
// connection, fnFired is no longer called once the parent is destroyed.
QTimer* pclMakeCheckTimer(int iMilliseconds, QWidget* pclParent, std::function<void()> fnFired)
{
    auto* pclTimer = new QTimer(pclParent);
    pclTimer->setObjectName(QStringLiteral("1"));
    pclTimer->setSingleShot(true);
    pclTimer->setInterval(iMilliseconds);
    QObject::connect(pclTimer, &QTimer::timeout, pclParent, std::move(fnFired));
    return pclTimer;
}

bool fLeftByUser(const QEvent* pclEvent)
{
    if (pclEvent->type() != QEvent::FocusOut)
        return false;
    // The cast is valid only because the type was checked above.
    const Qt::FocusReason eReason = static_cast<const QFocusEvent*>(pclEvent)->reason();
    return eReason != Qt::ActiveWindowFocusReason && eReason != Qt::PopupFocusReason;
}
