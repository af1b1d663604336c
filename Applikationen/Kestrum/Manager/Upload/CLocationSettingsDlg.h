// The settings of one publication location: name, method (folder or FTP),
// server, login, proxy, the target folder, the start-document name and the
// deletion options. OK refuses a name another location has and, for a
// folder, a path that is not absolute.
#pragma once

#include "Applikationen/Kestrum/Manager/Upload/CLocationValues.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class CLocationSettingsDlg : public QDialog {
public:
    // fnNameTaken answers whether another location has the name.
    CLocationSettingsDlg(const CLocationValues& clValues, std::function<bool(const QString&)> fnNameTaken, QWidget* pclParent);

    const CLocationValues& clValues() const { return m_clValues; }
    void accept() override;

private:
    QLineEdit* pclEdit(int iId);
    QCheckBox* pclCheck(int iId, const QString& clStrText, bool fChecked);
    void vApplyEnabling();
    void vChooseFolder();
    void vShowHelp();

    CLocationValues m_clValues;
    const QString m_clStrOpeningName;
    std::function<bool(const QString&)> m_fnNameTaken;
    QLineEdit* m_pclName = nullptr;
    QRadioButton* m_pclFile = nullptr;
    QRadioButton* m_pclFtp = nullptr;
    QCheckBox* m_pclPassive = nullptr;
    QCheckBox* m_pclUseProxy = nullptr;
    QLineEdit* m_pclProxy = nullptr;
    QCheckBox* m_pclDeleteUnknown = nullptr;
    QCheckBox* m_pclDeleteBefore = nullptr;
    QLineEdit* m_pclAddress = nullptr;
    QSpinBox* m_pclPort = nullptr;
    QLineEdit* m_pclLocalPath = nullptr;
    QPushButton* m_pclBrowse = nullptr;
    QLineEdit* m_pclUser = nullptr;
    QLineEdit* m_pclPassword = nullptr;
    QLineEdit* m_pclBaseUrl = nullptr;
    QComboBox* m_pclDefaultDocument = nullptr;
    QCheckBox* m_pclLimit = nullptr;
    QSpinBox* m_pclCapacity = nullptr;
};
