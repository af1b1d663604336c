// The record form over one data view: one record at a time, up to twelve of
// its fields on a field page and the further fields on further pages. The
// user steps through records and pages, edits values, creates and deletes
// records (each inside a transaction of the data view's workspace) and saves
// with the manager pane's apply button. A save the database refuses keeps
// what was typed.
#pragma once

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerInterface.h"
#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"
#include "Applikationen/Kestrum/Manager/Columnlink/CFieldEntryCallback.h"
#include "Applikationen/Kestrum/Manager/Columnlink/CFieldEntrySlot.h"

#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class CAllPresentationsHandling;
class CDBSourceTable;
class QMenu;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class CColumnlinkView : public QWidget, public CManagerInterface, public CFieldEntryCallback {
public:
    explicit CColumnlinkView(QWidget* pclParent);
    ~CColumnlinkView() override;

    int HR_GetHelpTopic(QString* pclStrTopic) override;
    int HR_ManagerCommand(CManagerCommand* pclCommand) override;

    // The search's side of the form.
    void vShowFieldPage(int iPage) override;
    bool fFindInRecord(bool fAllFields, long lFindType, const QString& clStrText, int iComparison, int iOccurrence,
                       bool fFreshSearch) override;
    void vShowLastHit() override;

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;
    // The form itself shows no focus: the focus the host gives it goes on
    // to the entry that had it last, else the page's first entry, else the
    // first button that takes it.
    void focusInEvent(QFocusEvent* pclEvent) override;

private:
    enum EditMode { EditNone = 0, EditNew = 1, EditDelete = 2 };
    enum EndKind { EndCancel = 1, EndCommit = 2 };
    struct CFormField {
        QString clStrName;
        long lValueType = 1;
        long lDaoType = 0;
        CFieldEntrySlot::Kind eKind = CFieldEntrySlot::KindEdit;
        int iSlot = 0;
        bool fAutoIncrement = false;
        // What a new record shows: the field's default as the form shows such a value.
        QString clStrNewText = QString();
    };

    void vBuildForm();
    QPushButton* pclButton(int iId, const QString& clStrText);
    void vRunCommand(CManagerCommand& clCommand);
    void vClose();
    void vLoadForm();
    void vOpenRecords();
    void vLayOutFields();
    void vShowMessage(const QString& clStrText);
    void vHideEntries();
    void vEnableNavigation(bool fEnable);

    // Navigation.
    void vMoveRecord(int iDirection, int iMode);
    void vStepSingle(int iDirection, int iMode);
    void vShowPageOfField(int iField);
    // Ctrl+Down and Ctrl+Up: the next or previous entry of the page, across
    // page and record ends.
    void vNextEntry();
    void vPreviousEntry();
    // The field of a slot on the current page; the page's first without one.
    int iFieldOf(const CFieldEntrySlot* pclSlot) const;
    void vOpenSearch();
    void vContextMenu(QWidget* pclWindow, const QPoint& clPoint);
    void vMenuCommand(int iId);
    // The image or document choices as a submenu of the entry's menu.
    void vAddChoiceMenu(QMenu& clMenu, const QStringList& clStrAryChoices, bool fImages);
    // Change notifications: a change of the shown data view reloads the
    // form; new or changed resources and documents refresh the choices.
    void vDataChanged();
    bool fIsOwnRecordChanged() const;
    void vFillChoiceLists(bool fImages, bool fDocuments);
    void vFillCombo(CFieldEntrySlot& clSlot);
    void vComputePageRange();
    void vBindPageFields();
    void vReadFieldValues();
    // The current record's value of the field as the entry shows it.
    QString cStrFieldText(int iField);
    static bool fIsNumber(const CFormField& clField);
    static bool fIsNumberOrDate(long lDaoType);
    void vShowPosition();
    void vUpdateRecordButtons();
    void vUpdatePageButtons();
    // The multi-step mode, shown in label 1073.
    void vSetMultiStepMode(int iMode);
    void vShowPageRow();
    void vMoveTo(long lPosition);
    void vCountRecords();

    // Editing.
    void vEntryChanged();
    // Whether an entry of the page holds a text other than its stored one.
    bool fAnyEntryTyped() const;
    void vSetToolbarState(int iState);
    bool fQuerySaveChanges(bool fStay, bool fYesNoCancel);
    void OnNewRecord();
    void OnDeleteRecord();
    bool fSaveRecord();
    bool fEndTransaction(EndKind eKind);
    void vShowEmptyMessage();
    void vRestoreChanges();
    void vRequestReload();
    void vReload();
    CFieldEntrySlot& clEntry(int iField) { return *m_aclSlots[m_aclFields[iField].iSlot]; }
    const CFieldEntrySlot& clEntry(int iField) const { return *m_aclSlots[m_aclFields[iField].iSlot]; }

    QLabel* m_pclTitle = nullptr;
    QPlainTextEdit* m_pclMessage = nullptr;
    QWidget* m_pclSlotArea = nullptr;
    std::vector<std::unique_ptr<CFieldEntrySlot>> m_aclSlots;
    QProgressBar* m_pclRecordProgress = nullptr;
    QProgressBar* m_pclFieldProgress = nullptr;
    QLabel* m_pclCounter = nullptr;
    QLabel* m_pclPageText = nullptr;
    QLabel* m_pclStepMode = nullptr;
    QPushButton* m_pclFirst = nullptr;
    QPushButton* m_pclPrevious = nullptr;
    QPushButton* m_pclNext = nullptr;
    QPushButton* m_pclLast = nullptr;
    QPushButton* m_pclNew = nullptr;
    QPushButton* m_pclDelete = nullptr;
    QPushButton* m_pclFirstPage = nullptr;
    QPushButton* m_pclPreviousPage = nullptr;
    QPushButton* m_pclNextPage = nullptr;
    QPushButton* m_pclLastPage = nullptr;

    long m_lNodeTableId = 0;
    long m_lNodeRecordId = 0;
    CAllPresentationsHandling* m_pclAllLists = nullptr;
    std::unique_ptr<CDBSourceTable> m_pclSourceTable;
    CDataView m_clDataView{true};
    std::vector<CFormField> m_aclFields;
    std::vector<int> m_aiPageStarts;
    bool m_fHasImageFields = false;
    bool m_fHasLinkFields = false;
    QStringList m_clStrAryImageChoices;
    QStringList m_clStrAryDocumentChoices;
    // The choice command ids of the last context menu and the texts they insert.
    std::map<int, QString> m_clChoiceCommands;

    long m_lRecordCount = 0;
    long m_lPosition = 0;
    int m_iPage = 0;
    int m_iPageFirst = 0;
    int m_iPageEnd = 0;
    long m_lSavedPosition = 0;
    int m_iSavedPage = 0;
    EditMode m_eEditMode = EditNone;
    int m_iToolbarState = 3;
    int m_iSingleStepMode = 32779;
    int m_iMultiStepMode = 32771;
    CFieldEntrySlot* m_pclFocused = nullptr;
    bool m_fLoaded = false;
    // Set by the form's own reload until the host notifies it again.
    bool m_fOwnReload = false;
    bool m_fPageRowActive = true;
    bool m_fSuppressNotifications = false;
    bool m_fMovedBackwards = false;
    bool m_fCancelledNew = false;
    bool m_fAutoNew = false;
    // The last search hit, and the occurrences counted in the fields before the current one.
    CFieldEntrySlot* m_pclHitEntry = nullptr;
    qsizetype m_iHitStart = -1;
    qsizetype m_iHitEnd = -1;
    int m_iHitPage = 0;
    int m_iOccurrenceOffset = 0;
};
