// Tab "Web-Server" of the settings sheet: per server kind the wanted port or
// the server's own choice, the simulation of slow lines and which kinds are
// routed. Applying sets the change bit of every kind whose port request changed.
#pragma once

#include "Applikationen/Kestrum/Applikation/SettingDlg/CSettingPage.h"

#include <QMap>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;

// Line speeds in bit/s and their labels.
class CBaudRateMap : public QMap<unsigned, QString> {
public:
    CBaudRateMap();
};

class CWebServerPage : public CSettingPage {
public:
    explicit CWebServerPage(CSettingSheet& clSheet);

    void vInitPage() override;
    bool fCheck() override;
    bool fMayApply() override;
    void vApply() override;
    void vSetActive() override;

private:
    struct CRow {
        char cKind;
        int iBit;
        ERegistryNameId eAutoId;
        ERegistryNameId ePortId;
        QLineEdit* pclPort = nullptr;
        QCheckBox* pclAuto = nullptr;
        QCheckBox* pclSimulation = nullptr;   // none for help
        QCheckBox* pclRouting = nullptr;      // none for help
        QLabel* pclActual = nullptr;
        int iPort = 0;                        // as checked last
    };
    void vUpdateEnabled();

    // In the order P, T, R, H of the page's rows.
    std::array<CRow, 4> m_aclRows;
    QCheckBox* m_pclSimulate;
    QComboBox* m_pclSpeeds;
    CBaudRateMap m_clBaudRates;
    unsigned m_uiStoredSpeed = 0;
    bool m_fStoredSimulation = false;
};
