// The settings sheet "Grundeinstellungen": five tabs whose pages read their
// settings when first shown, and only OK and Cancel. OK lets every shown page check
// its entries first and then write, in tab order, so a refusal writes
// nothing; the result is the change bits of CMenuDialogs.h after OK, 2 after
// Cancel.
#pragma once

#include <QDialog>

#include <vector>

class CApplikationInterface;
class CDaoDatabase;
class CSettingPage;
class QTabWidget;

class CSettingSheet : public QDialog {
public:
    CSettingSheet(const QString& clStrCaption, QWidget* pclParent);
    ~CSettingSheet() override;

    // The change bits after OK, IDCANCEL (2) after Cancel.
    int iDoModal();

    CDaoDatabase* m_pclDatabase = nullptr;
    CApplikationInterface* m_pclApplikationInterface = nullptr;
    // The pages add their bits while they apply.
    int m_iChangeFlags = 0;
    // The web-routing page's check as it stands; the web-server page follows it.
    bool m_fRoutingActive = false;

    // The tab's page shown, its settings read when it was not shown yet.
    CSettingPage& clShowPage(int iTab);
    // Tries OK as the button does; false when a page refused (the sheet stays open).
    bool fApply();
    // The first page is read, and the sheet takes its size, before it shows.
    void setVisible(bool fVisible) override;

private:
    void vOnTabChanged(int iTab);
    void vInitOnce();

    struct CTab {
        CSettingPage* pclPage = nullptr;
        // The page has read its settings: OK applies it.
        bool fShown = false;
    };
    std::vector<CTab> m_aclTabs;
    QTabWidget* m_pclTabs = nullptr;
    int m_iShownTab = -1;
    bool m_fSwitchingBack = false;
    bool m_fInitDone = false;
};
