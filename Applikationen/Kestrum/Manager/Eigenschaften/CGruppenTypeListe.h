// The properties page of a group-like node: the member files of a resource
// group, a template group, a resource type or several templates, the actions
// of an action group, or the generated files of data views. A summary of the
// members per group and type stands on the left, the description of the
// selected row on the right. The rows act like navigation nodes: double
// click, context menu and the tree's shortcuts work on the selected rows.
#pragma once

#include "Applikationen/Kestrum/Manager/Eigenschaften/CEigenschaftenDialogBasis.h"
#include "Applikationen/Kestrum/Manager/Eigenschaften/CFillListCtrlCodings.h"
#include "Applikationen/Kestrum/Manager/Eigenschaften/CFillListCtrlFiles.h"
#include "Applikationen/Kestrum/Manager/Eigenschaften/CFillListCtrlSourceFiles.h"

class CListCtrlManager;
class QPlainTextEdit;
class QPoint;

class CGruppenTypeListe : public CEigenschaftenDialogBasis {
public:
    CGruppenTypeListe(QWidget* pclParent, const CEigenschaftenFonts& clFonts);

    void vSetDialogParameter(CVarDatumArray* pclRecordInfo) override;
    void vShowNoInfo() override;
    bool fKeyUp(QKeyEvent* pclKey) override;

    bool fSeveralTypesShown() const { return m_fSeveralTypesShown; }
    // The node the selected rows stand for; false when there is none.
    bool fGetCreateNewTreeViewEntryForSelectedItem(CTreeViewEntry* pclTreeViewEntryInOut);

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    void OnItemchangedGruppenTypeListe();
    void OnDblclkGruppenTypeListe();
    void OnContextMenu(const QPoint& clPoint, bool fFromKeyboard);
    QString cStrSummary(const CFillListCtrlBasic& clFiller, CVarDatumArray* pclRecordInfo) const;
    // The table id and record id of a row (false when the lists do not reach it).
    bool fGetRowRecord(int iRow, long& lTableId, long& lRecordId) const;

    std::unique_ptr<CRecordListInfo> m_pclInfo;
    CFillListCtrlFiles m_clFileFiller;
    CFillListCtrlCodings m_clCodingFiller;
    CFillListCtrlSourceFiles m_clSourceFiller;
    bool m_fSeveralTypesShown = false;
    QLabel* m_pclListLabel = nullptr;
    CListCtrlManager* m_pclList = nullptr;
    QLabel* m_pclFolder = nullptr;
    QLabel* m_pclLeftLabel = nullptr;
    QPlainTextEdit* m_pclLeftText = nullptr;
    QLabel* m_pclRightLabel = nullptr;
    QPlainTextEdit* m_pclRightText = nullptr;
};
