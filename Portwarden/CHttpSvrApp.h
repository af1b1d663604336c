// The server program: reads its command line (letters K, S, T and W; W takes
// the default window placement), creates the one document, the tray icon where
// the desktop has a notification area, and the hidden main frame.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class CHttpSvrDoc;
class CMainFrame;
class CShellNotify;

class CHttpSvrApp {
public:
    CHttpSvrApp();
    ~CHttpSvrApp();

    // Start-up; false when the server cannot start (reported).
    bool fInitInstance(const QStringList& clStrAryArguments);

private:
    bool m_afFlags[4] = {};   // K, S, T, W
    std::unique_ptr<CHttpSvrDoc> m_pclDoc;
    std::unique_ptr<CShellNotify> m_pclTray;
    std::unique_ptr<CMainFrame> m_pclMainFrame;
};
