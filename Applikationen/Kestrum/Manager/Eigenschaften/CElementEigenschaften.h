// The properties page of one action or one resource: a caption, one row of
// file facts (a resource) or of manufacturer and version (an action), the
// file's folder, and description and usage. It edits nothing.
#pragma once

#include "Applikationen/Kestrum/Manager/Eigenschaften/CEigenschaftenDialogBasis.h"
#include "Applikationen/Kestrum/Manager/Eigenschaften/CFillListCtrlCodings.h"
#include "Applikationen/Kestrum/Manager/Eigenschaften/CFillListCtrlFiles.h"

class CListCtrlManager;
class QPlainTextEdit;

class CElementEigenschaften : public CEigenschaftenDialogBasis {
public:
    CElementEigenschaften(QWidget* pclParent, const CEigenschaftenFonts& clFonts);

    void vSetDialogParameter(CVarDatumArray* pclRecordInfo) override;
    void vShowNoInfo() override;

private:
    std::unique_ptr<CRecordListInfo> m_pclInfo;
    CFillListCtrlFiles m_clFileFiller;
    CFillListCtrlCodings m_clCodingFiller;
    QLabel* m_pclListLabel = nullptr;
    CListCtrlManager* m_pclList = nullptr;
    QLabel* m_pclFolder = nullptr;
    QLabel* m_pclTextLabel = nullptr;
    QPlainTextEdit* m_pclText = nullptr;
};
