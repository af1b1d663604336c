// Tab "Datensicherung" of the settings sheet: the warning on template changes
// (setting 5) and the automatic saving on a change of context (setting 6).
#pragma once

#include "Applikationen/Kestrum/Applikation/SettingDlg/CSettingPage.h"

class QCheckBox;

class CDatensicherungPage : public CSettingPage {
public:
    explicit CDatensicherungPage(CSettingSheet& clSheet);

    void vInitPage() override;
    void vApply() override;

private:
    QCheckBox* m_pclWarning;
    QCheckBox* m_pclAutoSaving;
};
