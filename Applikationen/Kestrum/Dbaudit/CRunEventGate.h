// While the consistency check runs inside its dialog, the dialog keeps being
// painted and its cancel button keeps working, and nothing else happens: the
// gate lets the window system's events through, but input only to the
// dialog, so no other command can start inside the run.
#pragma once

#include <QObject>

class QWidget;

class CRunEventGate : public QObject {
public:
    // Installed on the application for its lifetime.
    explicit CRunEventGate(QWidget* pclDialog);
    ~CRunEventGate() override;

    // Handles what waits: painting, and input to the dialog.
    void vPump();

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    bool fBelongsToDialog(QObject* pclObject) const;

    QWidget* m_pclDialog;
};
