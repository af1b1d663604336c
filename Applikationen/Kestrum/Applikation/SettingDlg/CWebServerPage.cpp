/*
 * Builds a settings page with one row per server kind and carries its values from the settings to
 * the controls and back. vInitPage fills the controls and remembers the speed and simulation state
 * found there. fCheck reads the port fields into each row's iPort, and fMayApply and vApply then
 * work on those numbers rather than on the text, so a successful fCheck has to come first. vApply
 * compares the controls with the stored settings before overwriting them and reports differences
 * as bits in the sheet's m_iChangeFlags.
 */
#include "Applikationen/Kestrum/Applikation/SettingDlg/CWebServerPage.h"

#include "Applikationen/Kestrum/Applikation/SettingDlg/CSettingSheet.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "BasicTools/CInteraction.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// The labels double as sort keys in vInitPage. The extra space before 4.800 and 9.600 stands in
// for the missing digit, so as text "Modem  9.600 bps" comes before "Modem 14.400 bps". A new
// speed needs the same padding.
CBaudRateMap::CBaudRateMap()
{
    insert(4800, QStringLiteral("Modem  4.800 bps"));
    insert(9600, QStringLiteral("Modem  9.600 bps"));
    insert(14400, QStringLiteral("Modem 14.400 bps"));
    insert(19200, QStringLiteral("Modem 19.200 bps"));
    insert(28800, QStringLiteral("Modem 28.800 bps"));
    insert(38400, QStringLiteral("Modem 38.400 bps"));
    insert(57600, QStringLiteral("Modem 57.600 bps"));
    insert(64000, QStringLiteral("ISDN  64.000 bps"));
}


// Each row starts with its kind letter, its change bit and the settings for automatic and wanted
// port. The label and id tables below, and the index lists in fCheck, fMayApply and vApply, rely
// on this order.
CWebServerPage::CWebServerPage(CSettingSheet& clSheet)
    : CSettingPage(clSheet),
      m_aclRows{{{'P', 0x0100, RNI_PreviewAutoPortId, RNI_PreviewDefaultPortId},
                 {'T', 0x0400, RNI_TemplateAutoPortId, RNI_TemplateDefaultPortId},
                 {'R', 0x0200, RNI_ResourceAutoPortId, RNI_ResourceDefaultPortId},
                 {'H', 0x0800, RNI_HelpAutoPortId, RNI_HelpDefaultPortId}}}
{
    setObjectName(QStringLiteral("155"));
    m_pclSimulate = pclNewCheck(QStringLiteral("Übertragungsgeschwindigkeiten verschiedener Endgeräte &simulieren"), 1021);
    m_pclSpeeds = new QComboBox(this);
    m_pclSpeeds->setObjectName(QStringLiteral("1022"));

    auto* pclGrid = new QGridLayout;
    const QStringList clStrAryHeads = {QStringLiteral("Server für:"), QStringLiteral("   Soll - Port     (Ist - Port)"),
                                       QStringLiteral("automatische Portvergabe"), QStringLiteral("Simulation der Endgeräte"),
                                       QStringLiteral("Web Routing")};
    const int aiHeadIds[] = {1033, 1034, 1035, 1036, 1045};
    for (int i = 0; i < clStrAryHeads.size(); ++i) {
        auto* pclHead = new QLabel(clStrAryHeads[i], this);
        pclHead->setObjectName(QString::number(aiHeadIds[i]));
        // The heads over the check columns wrap, so that the page is no wider than the others.
        if (i >= 2) {
            pclHead->setWordWrap(true);
            pclHead->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        }
        // Heads 1 to 4 land in grid columns 2 to 5. Row 0 holds the head spanning columns 4 and 5,
        // so the server rows start at row 2.
        pclGrid->addWidget(pclHead, 1, i == 0 ? 0 : i + 1);
    }
    pclGrid->addWidget(new QLabel(QStringLiteral("Server einbeziehen in:"), this), 0, 4, 1, 2);
    const QString aclStrLabels[] = {QStringLiteral("&Präsentationen :"), QStringLiteral("&Vorlagen :"),
                                    QStringLiteral("&Ressourcen :"), QStringLiteral("&Hilfe :")};
    // Per row the object names of the port field, automatic box, simulation box, routing box and
    // actual port label. A 0 means no such box: the help row's two pointers stay null, and code
    // using them has to test for that.
    const int aiIds[4][5] = {{1037, 1041, 1046, 1049, 1060}, {1038, 1042, 1047, 1050, 1061}, {1039, 1043, 1048, 1051, 1062},
                             {1040, 1044, 0, 0, 1063}};
    for (int i = 0; i < 4; ++i) {
        CRow& clRow = m_aclRows[i];
        auto* pclLabel = new QLabel(aclStrLabels[i], this);
        clRow.pclPort = pclNewEdit(aiIds[i][0], 5);
        vFitToDigits(clRow.pclPort, 5);
        pclLabel->setBuddy(clRow.pclPort);
        clRow.pclAuto = pclNewCheck(QString(), aiIds[i][1]);
        if (aiIds[i][2]) {
            clRow.pclSimulation = pclNewCheck(QString(), aiIds[i][2]);
            clRow.pclRouting = pclNewCheck(QString(), aiIds[i][3]);
        }
        clRow.pclActual = new QLabel(this);
        clRow.pclActual->setObjectName(QString::number(aiIds[i][4]));
        const int iLine = i + 2;
        pclGrid->addWidget(pclLabel, iLine, 0);
        pclGrid->addWidget(clRow.pclPort, iLine, 1);
        pclGrid->addWidget(clRow.pclActual, iLine, 2);
        pclGrid->addWidget(clRow.pclAuto, iLine, 3, Qt::AlignHCenter);
        if (clRow.pclSimulation) {
            pclGrid->addWidget(clRow.pclSimulation, iLine, 4, Qt::AlignHCenter);
            pclGrid->addWidget(clRow.pclRouting, iLine, 5, Qt::AlignHCenter);
        }
        connect(clRow.pclAuto, &QCheckBox::toggled, this, &CWebServerPage::vUpdateEnabled);
    }
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(m_pclSimulate);
    pclLayout->addWidget(m_pclSpeeds);
    pclLayout->addLayout(pclGrid);
    pclLayout->addStretch();
    connect(m_pclSimulate, &QCheckBox::toggled, this, &CWebServerPage::vUpdateEnabled);
}

void CWebServerPage::vInitPage()
{
    vSubclassWindow(this);
    m_uiStoredSpeed = dwSetting(RNI_SimBaudRate);
    // Replacing 0 here, before the list is built, also makes 28800 the value vApply compares with,
    // so leaving the selection alone does not count as a speed change.
    if (m_uiStoredSpeed == 0)
        m_uiStoredSpeed = 28800;
    // The labels sort as texts, which puts the modems in speed order under ISDN.
    QMap<QString, unsigned> clSorted;
    for (auto it = m_clBaudRates.cbegin(); it != m_clBaudRates.cend(); ++it)
        clSorted.insert(it.value(), it.key());
    // A stored speed outside the table gets its own entry, otherwise nothing would match it and
    // applying would write another speed. With 33600 stored, "Allgemein 33600 bps" is added and
    // sorts before the ISDN and modem labels.
    if (!m_clBaudRates.contains(m_uiStoredSpeed))
        clSorted.insert(QStringLiteral("Allgemein %1 bps").arg(m_uiStoredSpeed), m_uiStoredSpeed);
    for (auto it = clSorted.cbegin(); it != clSorted.cend(); ++it) {
        m_pclSpeeds->addItem(it.key(), it.value());
        if (it.value() == m_uiStoredSpeed)
            m_pclSpeeds->setCurrentIndex(m_pclSpeeds->count() - 1);
    }
    m_fStoredSimulation = dwSetting(RNI_SimBaudRateValid) != 0;
    m_pclSimulate->setChecked(m_fStoredSimulation);
    const QString clStrSimulated = cStrSetting(RNI_SimBaudRateForServer);
    const QString clStrRouted = cStrSetting(RNI_RoutingForServer);
    for (CRow& clRow : m_aclRows) {
        clRow.pclAuto->setChecked(dwSetting(clRow.eAutoId) != 0);
        clRow.iPort = static_cast<int>(dwSetting(clRow.ePortId));
        clRow.pclPort->setText(QString::number(clRow.iPort));
        clRow.pclActual->setText(QStringLiteral("(%1)").arg(m_clSheet.m_pclApplikationInterface->lGetPort(clRow.cKind)));
        if (clRow.pclSimulation) {
            clRow.pclSimulation->setChecked(clStrSimulated.contains(QLatin1Char(clRow.cKind)));
            clRow.pclRouting->setChecked(clStrRouted.contains(QLatin1Char(clRow.cKind)));
        }
    }
    // A check box emits toggled only when its state changes, so boxes that already had the right
    // state have not updated the fields they control.
    vUpdateEnabled();
}

void CWebServerPage::vUpdateEnabled()
{
    m_pclSpeeds->setEnabled(m_pclSimulate->isChecked());
    for (CRow& clRow : m_aclRows)
        clRow.pclPort->setEnabled(!clRow.pclAuto->isChecked());
}

// The routing boxes follow the sheet's shared m_fRoutingActive, read afresh on each call. Their
// ticks stay as they are, and vApply stores them even while the boxes are disabled.
void CWebServerPage::vSetActive()
{
    for (CRow& clRow : m_aclRows)
        if (clRow.pclRouting)
            clRow.pclRouting->setEnabled(m_clSheet.m_fRoutingActive);
}

// Ports of rows with automatic assignment are checked too, since vApply writes them all the same.
// The first row that fails ends the check, leaving the later rows' iPort as it was.
bool CWebServerPage::fCheck()
{
    // In the order H, P, R, T of the settings' checks.
    for (int i : {3, 0, 2, 1})
        if (!fReadNumber(m_aclRows[i].pclPort, 1, 65535, m_aclRows[i].iPort))
            return false;
    return true;
}

// Compares the iPort values last read. If P and T both ask for 8080 without the automatic box, P
// marks 8080 as taken and T then meets the mark, so the message appears and the result is false.
// With T on automatic, T neither tests nor sets a mark and both pass.
bool CWebServerPage::fMayApply()
{
    // Two kinds may share a port while at most one of them asks for it fixed.
    QMap<int, bool> clFixedTaken;
    for (int i : {3, 0, 2, 1}) {
        const CRow& clRow = m_aclRows[i];
        const bool fFixed = !clRow.pclAuto->isChecked();
        if (fFixed && clFixedTaken.value(clRow.iPort)) {
            CInteraction::instance().iMessageBox(
                QStringLiteral("Sie können eine Portadresse nur Einmal vergeben.\r\nÄndern Sie eine der doppelten Portadressen oder "
                               "wählen Sie die automatische Portvergabe."),
                MB_OK);
            return false;
        }
        if (fFixed)
            clFixedTaken[clRow.iPort] = true;
    }
    return true;
}

// The old letter lists are read before the loop, and each row's old port settings before that row
// is written. Writing earlier would make every comparison find equal values and lose the change
// bits.
void CWebServerPage::vApply()
{
    const unsigned uiSpeed = m_pclSpeeds->currentData().toUInt();
    vWriteSetting(RNI_SimBaudRate, uiSpeed);
    vWriteSetting(RNI_SimBaudRateValid, m_pclSimulate->isChecked() ? 1u : 0u);
    const bool fSpeedChanged = m_pclSimulate->isChecked() != m_fStoredSimulation || uiSpeed != m_uiStoredSpeed;
    const QString clStrSimulated = cStrSetting(RNI_SimBaudRateForServer);
    const QString clStrRouted = cStrSetting(RNI_RoutingForServer);
    QString clStrNewSimulated;
    QString clStrNewRouted;
    // The letters go in the order P, R, T.
    for (int i : {0, 2, 1, 3}) {
        CRow& clRow = m_aclRows[i];
        bool fChanged = clRow.pclAuto->isChecked() != (dwSetting(clRow.eAutoId) != 0)
                        || static_cast<std::uint32_t>(clRow.iPort) != dwSetting(clRow.ePortId);
        if (clRow.pclSimulation) {
            const QChar cKind = QLatin1Char(clRow.cKind);
            const bool fSimulated = clRow.pclSimulation->isChecked();
            const bool fRouted = clRow.pclRouting->isChecked();
            // A new speed concerns just the kinds with simulation ticked. Going from 28800 to
            // 64000 with P and T ticked sets 0x0100 and 0x0400, together 0x0500, while an
            // otherwise untouched R stays out.
            fChanged = fChanged || (fSpeedChanged && fSimulated) || fSimulated != clStrSimulated.contains(cKind)
                       || fRouted != clStrRouted.contains(cKind);
            if (fSimulated)
                clStrNewSimulated += cKind;
            if (fRouted)
                clStrNewRouted += cKind;
        }
        // The bit is added with OR, so flags already set in the sheet survive.
        if (fChanged)
            m_clSheet.m_iChangeFlags |= clRow.iBit;
        vWriteSetting(clRow.eAutoId, clRow.pclAuto->isChecked() ? 1u : 0u);
        vWriteSetting(clRow.ePortId, static_cast<std::uint32_t>(clRow.iPort));
    }
    // No box ticked must not read back as the default "P".
    vWriteSettingKeepingEmpty(RNI_SimBaudRateForServer, clStrNewSimulated);
    vWriteSettingKeepingEmpty(RNI_RoutingForServer, clStrNewRouted);
}
