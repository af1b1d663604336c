// Tab "Web-Routing" of the settings sheet: routing on or off, the routing
// server's address, port and base path, and the routed object names (with
// the wildcards "*" and "?"), kept in setting 27 each followed by 0xA0.
#pragma once

#include "Applikationen/Kestrum/Applikation/SettingDlg/CSettingPage.h"

class CFramedEdit;
class CListCtrlManager;
class QCheckBox;
class QPushButton;

class CWebRoutingPage : public CSettingPage {
public:
    explicit CWebRoutingPage(CSettingSheet& clSheet);

    void vInitPage() override;
    bool fCheck() override;
    void vApply() override;

    // The port request (Part of the link to the server) holds at most nine
    // names, each below 260 characters.
    static constexpr int s_iMaxNames = 9;
    static constexpr int s_iMaxLength = 259;

private:
    void vOnRoutingClicked();
    void vOnNameChanged();
    void vOnSelectionChanged();
    void vAdd();
    void vChange();
    void vRemove();
    // A row for the name, under the next row id.
    void vAddRow(const QString& clStrName);
    QString cStrJoinedNames() const;

    QCheckBox* m_pclRouting;
    QLineEdit* m_pclAddress;
    QLineEdit* m_pclPort;
    QLineEdit* m_pclBasePath;
    CListCtrlManager* m_pclList;
    CFramedEdit* m_pclName;
    QPushButton* m_pclChange;
    QPushButton* m_pclAdd;
    QPushButton* m_pclRemove;
    // The names as first shown, to tell an edited list from an untouched one.
    QString m_clStrShownNames;
    int m_iNextRowId = 0;
};
