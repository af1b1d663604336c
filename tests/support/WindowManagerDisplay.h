// A real X server (Xvfb) with a window manager (openbox) for the tests whose
// fault lies in what a window manager does with windows: stacking, placing,
// taking windows in and letting them go. Both run as processes on a free
// display for the object's lifetime; programs get it through their
// environment. Also what a test sees of a window there (xwininfo).
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>

class CWindowManagerDisplay {
public:
    CWindowManagerDisplay();
    ~CWindowManagerDisplay();
    CWindowManagerDisplay(const CWindowManagerDisplay&) = delete;
    CWindowManagerDisplay& operator=(const CWindowManagerDisplay&) = delete;

    // Empty when both run; else what is missing, with the package that brings it.
    QString cStrError() const { return m_clStrError; }
    // ":<number>".
    QString cStrDisplay() const { return m_clStrDisplay; }
    // The environment given with the display and the xcb platform.
    QProcessEnvironment clEnvironment(QProcessEnvironment clBase = QProcessEnvironment::systemEnvironment()) const;
    // Runs one test of this test program ("Suite.Name") in a child process on
    // the display, with the variable set to 1 (by which the test knows it
    // runs there); empty when it ran and passed, else the child's report.
    QString cStrRunTestOnDisplay(const QString& clStrTest, const QString& clStrVariable) const;

private:
    bool fStart(QProcess& clProcess, const QString& clStrProgram, const QStringList& clStrAryArguments, const char* pszPackage,
                bool fKeepOutput = false);

    QString m_clStrDisplay;
    QString m_clStrError;
    QProcess m_clServer;
    QProcess m_clWindowManager;
};

// One window on the display named by the environment, as xwininfo sees it.
struct SShownWindow {
    QRect clGeometry;       // on the screen
    bool fMapped = false;   // drawn (mapped and its parents too)
    bool fExists = false;
};
SShownWindow clShownWindow(quint64 uiWindow);
// The first window below the given one (at any depth) whose name is the
// name; 0 when there is none.
quint64 uiFindChildWindow(quint64 uiParent, const QString& clStrName);
