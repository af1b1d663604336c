// Dialog 132 "Einstellungen": how the update program reaches the server.
#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;

class CProxySettingsDlg : public QDialog {
    Q_OBJECT
public:
    CProxySettingsDlg(const QString& clStrServer, unsigned uPort, int iType, QWidget* pclParent);

    QString cStrServer() const;
    unsigned uPort() const;
    int iType() const { return m_iType; }

private:
    QLineEdit* m_pclServer;
    QLineEdit* m_pclPort;
    int m_iType;
};
