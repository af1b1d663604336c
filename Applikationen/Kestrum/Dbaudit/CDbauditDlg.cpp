/*
 * Builds the window for the database check and drives one run at a time. The boxes write straight
 * into the switches of m_clCheck; OnStart locks them and calls DoDbaudit, which works on the
 * calling thread. Between its steps the check calls back into fIsAborted, and there the gate
 * handles waiting events, so that a click on the cancel button can raise m_fAbortRequested.
 * DoDbaudit may also be called on a dialog that was never shown; then no events are handled.
 */
#include "Applikationen/Kestrum/Dbaudit/CDbauditDlg.h"

#include "Applikationen/Kestrum/Dbaudit/CRunEventGate.h"
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBHelpServices.h"
#include "Exception/CKestrumException.h"
#include "UiTools/CTextOutEditWnd.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

const QString CDbauditDlg::s_clStrHelpTopic = QStringLiteral("Quillon.chm::/hlp_extern/area_menue/extras/menue_extras_50.htm");

// The check keeps a reference to m_clProtocol, so the header must go on declaring the protocol
// before the check: it is built first and destroyed last.
CDbauditDlg::CDbauditDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, QWidget* pclParent)
    : QDialog(pclParent), m_clCheck(pclDatabase, pclApplicationInterface, m_clProtocol)
{
    setObjectName(QStringLiteral("DbauditDlg"));
    setWindowTitle(QStringLiteral("BORVANE Telluvo! Datenbankprüfung"));
    auto* pclOptions = new QGroupBox(QStringLiteral("Optionen"), this);
    m_pclObject = new QCheckBox(QStringLiteral("&Objektintegrität prüfen"), pclOptions);
    m_pclObject->setObjectName(QStringLiteral("6004"));
    m_pclReferential = new QCheckBox(QStringLiteral("&Referenzielle Integrität prüfen"), pclOptions);
    m_pclReferential->setObjectName(QStringLiteral("6003"));
    m_pclCorrect = new QCheckBox(QStringLiteral("&Fehler korrigieren"), pclOptions);
    m_pclCorrect->setObjectName(QStringLiteral("6000"));
    m_pclProtocolWnd = new CTextOutEditWnd(&m_clProtocol, this);
    m_pclProtocolWnd->setObjectName(QStringLiteral("6001"));
    m_pclStart = new QPushButton(QStringLiteral("&Starten"), this);
    m_pclStart->setObjectName(QStringLiteral("6002"));
    m_pclStart->setDefault(true);
    m_pclCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_pclCancel->setObjectName(QStringLiteral("2"));
    m_pclCancel->setAutoDefault(false);

    auto* pclOptionsLayout = new QVBoxLayout(pclOptions);
    pclOptionsLayout->addWidget(m_pclObject);
    pclOptionsLayout->addWidget(m_pclReferential);
    pclOptionsLayout->addWidget(m_pclCorrect);
    auto* pclButtons = new QVBoxLayout;
    pclButtons->addWidget(m_pclStart);
    pclButtons->addWidget(m_pclCancel);
    pclButtons->addStretch();
    auto* pclTop = new QHBoxLayout;
    pclTop->addWidget(pclOptions, 1);
    pclTop->addLayout(pclButtons);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addLayout(pclTop);
    pclLayout->addWidget(m_pclProtocolWnd, 1);
    resize(520, 420);

    // The box says "correct" where the check says "simulate", hence the negation: a ticked box
    // gives m_fSimulate = false.
    connect(m_pclCorrect, &QCheckBox::clicked, this, [this](bool fChecked) { m_clCheck.m_fSimulate = !fChecked; });
    connect(m_pclReferential, &QCheckBox::clicked, this, [this](bool fChecked) { m_clCheck.m_fReferential = fChecked; });
    connect(m_pclObject, &QCheckBox::clicked, this, [this](bool fChecked) { m_clCheck.m_fObject = fChecked; });
    connect(m_pclStart, &QPushButton::clicked, this, &CDbauditDlg::OnStart);
    connect(m_pclCancel, &QPushButton::clicked, this, &CDbauditDlg::OnCancel);
    auto* pclHelp = new QShortcut(QKeySequence::HelpContents, this);
    connect(pclHelp, &QShortcut::activated, this, [] { CDBHelpServices::OpenHTMLHelp(s_clStrHelpTopic, QString(), nullptr); });
    m_clCheck.m_fnIsAborted = [this] { return fIsAborted(); };
    vSetSwitches(true, true, true);
}

CDbauditDlg::~CDbauditDlg() = default;

// Sets both sides itself, since setChecked does not emit clicked and the handlers connected in the
// constructor would not run.
void CDbauditDlg::vSetSwitches(bool fSimulate, bool fReferential, bool fObject)
{
    m_clCheck.m_fSimulate = fSimulate;
    m_clCheck.m_fReferential = fReferential;
    m_clCheck.m_fObject = fObject;
    m_pclCorrect->setChecked(!fSimulate);
    m_pclReferential->setChecked(fReferential);
    m_pclObject->setChecked(fObject);
}

bool CDbauditDlg::fOpenLogFile(const QString& clStrPath)
{
    return m_clProtocol.fOpenLogFile(clStrPath);
}

// Handles the events first and reads the flag afterwards, so that a cancel click already waiting
// counts in this very answer.
bool CDbauditDlg::fIsAborted()
{
    if (m_pclGate)
        m_pclGate->vPump();
    return m_fAbortRequested;
}

void CDbauditDlg::DoDbaudit()
{
    // Must be set before the first event is handled; otherwise OnCancel would close the dialog in
    // the middle of the run.
    m_fRunning = true;
    // Only a dialog that shows pumps its events; a silent run has no window to keep alive.
    std::unique_ptr<CRunEventGate> pclGate = isVisible() ? std::make_unique<CRunEventGate>(this) : nullptr;
    m_pclGate = pclGate.get();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Both ways out, return and exception, need the same clean-up. The abort request is cleared
    // too, or the next run would stop at its first question.
    const auto vEnd = [&] {
        QApplication::restoreOverrideCursor();
        m_pclGate = nullptr;
        m_fRunning = false;
        m_fAbortRequested = false;
    };
    try {
        m_clCheck.DoDbaudit();
    } catch (...) {
        vEnd();
        throw;
    }
    if (m_clCheck.fGetResult())
        m_pclCancel->setText(QStringLiteral("Beenden"));
    vEnd();
}

void CDbauditDlg::vEnableOptions(bool fEnable)
{
    for (QWidget* pclControl : {static_cast<QWidget*>(m_pclStart), static_cast<QWidget*>(m_pclCorrect),
                                static_cast<QWidget*>(m_pclReferential), static_cast<QWidget*>(m_pclObject)})
        pclControl->setEnabled(fEnable);
}

void CDbauditDlg::OnStart()
{
    vEnableOptions(false);
    m_pclCancel->setText(QStringLiteral("Abbrechen"));
    m_pclCancel->setEnabled(true);
    // The cancel button is enabled again as well, because OnCancel disables it once a stop has
    // been asked for.
    const auto vAfter = [this] {
        vEnableOptions(true);
        m_pclCancel->setEnabled(true);
        activateWindow();
        setFocus();
    };
    try {
        DoDbaudit();
    } catch (const CException& clCause) {
        // The user's action ends here: the failure is reported, not passed on.
        CKestrumException(clCause).ReportError(MB_OK);
    }
    vAfter();
}

void CDbauditDlg::OnCancel()
{
    if (m_fRunning) {
        m_fAbortRequested = true;
        m_pclCancel->setEnabled(false);
        return;
    }
    // Names the base class on purpose: the dialog's own reject() leads back here and would recurse
    // without end.
    QDialog::reject();
}

// Escape and the window's close button arrive here, so during a run they ask for a stop instead of
// closing the dialog.
void CDbauditDlg::reject()
{
    OnCancel();
}
