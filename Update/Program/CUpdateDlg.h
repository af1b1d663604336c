// Dialog 102 "Online-Update für BORVANE Telluvo!": shows the installed
// version, the last update and the available one, and runs the check, the
// update and the rollback of CUpdateInstaller. The project database is open
// from the dialog's start to its end; the FTP connection from a check until
// the update ends or a check fails.
#pragma once

#include "Update/Core/CUpdateInstaller.h"
#include "Update/Core/CUpdateSettings.h"

#include <QDateTime>
#include <QDialog>

#include <memory>

class CDaoDatabase;
class CDaoWorkspace;
class CFtpConnection;
class CInternetSession;
class CPatchaidHooks;
class QLabel;
class QPushButton;

class CUpdateDlg : public QDialog {
    Q_OBJECT
public:
    explicit CUpdateDlg(const QString& clStrInstallRoot, QWidget* pclParent = nullptr);
    ~CUpdateDlg() override;

    // False when the start failed (reported); the dialog then closes at once.
    bool fInitialised() const { return m_fInitialised; }

    void OnCheckUpdate();
    void OnRunUpdate();
    void OnRollback();
    void OnSettings();
    void OnAbout();
    void OnHelp();

protected:
    // Names the shown window to the programs the update starts.
    void showEvent(QShowEvent* pclEvent) override;

private:
    void vInitialise();
    void vShowInstalledVersion();
    void vShowLastInstalled();
    void vConnect();
    void vDisconnect();
    bool fCheck();
    void vRestartClosedContainer(bool fClosedOne);
    // The check's result goes with the connection: the next run asks anew.
    void vForgetCheck();
    // False, after telling the user what that stops, when a container stayed open.
    bool fCloseContainers(bool& fClosedOne, const QString& clStrConsequence);

    SUpdateLayout m_clLayout;
    CUpdateSettings m_clSettings;
    QString m_clStrDatabaseFile;
    std::unique_ptr<CDaoWorkspace> m_pclWorkspace;
    std::unique_ptr<CDaoDatabase> m_pclDatabase;
    std::unique_ptr<CPatchaidHooks> m_pclHooks;
    std::unique_ptr<CUpdateInstaller> m_pclInstaller;
    std::unique_ptr<CInternetSession> m_pclSession;
    std::unique_ptr<CFtpConnection> m_pclConnection;
    QString m_clStrVersionText;
    int m_iInstalledVersion = 0;
    QDateTime m_clInstalledDate;
    bool m_fChecked = false;
    bool m_fInitialised = false;

    QLabel* m_pclInstalled;
    QLabel* m_pclLastInstalled;
    QLabel* m_pclAvailable;
    // One line on what the last run did, since the labels above change silently.
    QLabel* m_pclStatus;
    QPushButton* m_pclCheck;
    QPushButton* m_pclRun;
    QPushButton* m_pclRollback;
    QPushButton* m_pclQuit;
};
