// Dialog 176 "Aktionsverknüpfung(en)": the action-tag link manager, hosted
// through a popup manager, for the label of one document at a time, stepping
// through every document that uses the template's label. The hosted manager's
// apply and restore buttons are the dialog's own (1081, 1080).
#pragma once

#include "Applikationen/Kestrum/PopupManager/CPopupManager.h"

#include <QDialog>
#include <QList>

#include <functional>

class CDBVariable;
class CDaoDatabase;
class QComboBox;
class QGroupBox;
class QPushButton;

class CVerknuepfungDlg : public QDialog {
public:
    CVerknuepfungDlg(QWidget* pclParent, CApplikationInterface* pclOuter, CDaoDatabase* pclDatabase, long lTemplateLabelId);
    ~CVerknuepfungDlg() override;
    // A non-empty title replaces the hosted manager's name.
    void vSetTitle(const QString& clStrTitle);

    void accept() override;
    // Escape and the close box ask the hosted manager as "&Beenden" does.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* pclEvent) override;
    void keyPressEvent(QKeyEvent* pclEvent) override;

private:
    // The hosted manager's view of the manager pane's tool-bar buttons.
    class CLinkManagerInterface : public CPopupManager {
    public:
        explicit CLinkManagerInterface(CVerknuepfungDlg& clDialog) : m_clDialog(clDialog) {}
        void vShowToolbarButtons(int iButtonSet, int iState) override;
        int iGetToolbarButtonState(int iButtonBit) override;

    private:
        CVerknuepfungDlg& m_clDialog;
    };

    void vFillDocuments(long lTemplateLabelId);
    void vSelect(int iIndex);
    void vStep(int iDirection);
    void vCopy();
    void vPaste();
    // The work on the shown document's label record, when it still exists.
    void vOnShownLabel(const std::function<void(CDBVariable&)>& fnWork);
    QPushButton* pclButtonFor(int iBit) const;

    CDaoDatabase* m_pclDatabase;
    CLinkManagerInterface m_clManager{*this};
    QComboBox* m_pclDocuments = nullptr;
    QGroupBox* m_pclGroup = nullptr;
    QWidget* m_pclPlaceholder = nullptr;
    QPushButton* m_pclRestore = nullptr;
    QPushButton* m_pclApply = nullptr;
    QPushButton* m_pclPrevious = nullptr;
    QPushButton* m_pclNext = nullptr;
    QPushButton* m_pclPaste = nullptr;
    QList<long> m_alLabelIds;
    int m_iShown = -1;
};
