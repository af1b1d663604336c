// The properties page of a presentation or a template: its local address,
// its folder or file (with the file's facts for a template), its description
// and the resources linked to it, which the user adds and removes here. The
// labels come from the record information, so one page serves both.
#pragma once

#include "Applikationen/Kestrum/Manager/Eigenschaften/CEigenschaftenDialogBasis.h"
#include "Applikationen/Kestrum/Manager/Eigenschaften/CFillListCtrlFiles.h"

class CListCtrlManager;
class CResourceLinkListCtrl;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CPresentationTemplateEigenschaften : public CEigenschaftenDialogBasis {
public:
    CPresentationTemplateEigenschaften(QWidget* pclParent, const CEigenschaftenFonts& clFonts);

    void vSetDialogParameter(CVarDatumArray* pclRecordInfo) override;
    void vShowNoInfo() override;
    bool fIsHideAble(bool fStay) override;

private:
    void OnBTNew();
    void OnBTDel();
    // Runs a write of the link list with the view's notifications ignored.
    template <class Work>
    void vWriteLinks(Work&& work);

    std::unique_ptr<CRecordInfoItem> m_pclPresentationInfo;
    CFillListCtrlFiles m_clFileFiller;
    bool m_fLinksChanged = false;
    QLabel* m_pclUrlLabel = nullptr;
    QLineEdit* m_pclUrl = nullptr;
    QLabel* m_pclPathLabel = nullptr;
    QLineEdit* m_pclPath = nullptr;
    QLabel* m_pclFileListLabel = nullptr;
    CListCtrlManager* m_pclFileList = nullptr;
    QLabel* m_pclResourcesLabel = nullptr;
    CResourceLinkListCtrl* m_pclResources = nullptr;
    QPushButton* m_pclDelete = nullptr;
    QPushButton* m_pclAdd = nullptr;
    QLabel* m_pclTextLabel = nullptr;
    QPlainTextEdit* m_pclText = nullptr;
};
