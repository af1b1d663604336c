// "BORVANE Telluvo! Datenbankprüfung" (dialog 6000): the options of the
// consistency check, its protocol window and the buttons that start and
// cancel a run. While a run goes on, only the cancel button works; it asks
// the run to stop after the record it is at.
#pragma once

#include "Applikationen/Kestrum/Dbaudit/CDbauditCheck.h"
#include "BasicTools/CTextOutEdit.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class CRunEventGate;
class CTextOutEditWnd;

class CDbauditDlg : public QDialog {
    Q_OBJECT
public:
    CDbauditDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, QWidget* pclParent = nullptr);
    ~CDbauditDlg() override;

    // The switches as the caller gives them; the dialog's boxes show them when it opens.
    void vSetSwitches(bool fSimulate, bool fReferential, bool fObject);
    // Opens the protocol file (appending); the run then writes there.
    bool fOpenLogFile(const QString& clStrPath);
    // One run with the switches as they stand now.
    void DoDbaudit();
    // True once a run without simulation has completed.
    bool fGetResult() const { return m_clCheck.fGetResult(); }
    bool fIsRunning() const { return m_fRunning; }

    void OnStart();
    // While running: asks the run to stop; otherwise closes the dialog.
    void OnCancel();
    void reject() override;

    static const QString s_clStrHelpTopic;

private:
    // Keeps the dialog painted and its cancel button alive; the abort request.
    bool fIsAborted();
    void vEnableOptions(bool fEnable);

    CTextOutEdit m_clProtocol;
    CDbauditCheck m_clCheck;
    CTextOutEditWnd* m_pclProtocolWnd;
    QCheckBox* m_pclCorrect;
    QCheckBox* m_pclReferential;
    QCheckBox* m_pclObject;
    QPushButton* m_pclStart;
    QPushButton* m_pclCancel;
    CRunEventGate* m_pclGate = nullptr;
    bool m_fAbortRequested = false;
    bool m_fRunning = false;
};
