// The record search (dialog 130): finds the next record of the data view
// that matches with a find criteria, then lets the form find the occurrence
// inside that record; "Weitersuchen" first steps through further occurrences
// in the record, then on to the next matching record. A failing find ends
// the search with the end note, followed by its cause.
#pragma once

#include "Applikationen/Kestrum/Manager/Columnlink/CColumnlinkSearchCriteria.h"

#include <QDialog>

#include <functional>

class CDataView;
class CFieldEntryCallback;
class QLineEdit;
class QPushButton;

class CDataSearchDlg : public QDialog {
public:
    // Field 0 is the current field, the others every field of the form.
    CDataSearchDlg(CDataView& clRecords, const QList<ColumnlinkSearchCriteria::CSearchField>& aclFields, const QString& clStrText,
                   CFieldEntryCallback& clCallback, QWidget* pclParent);

    void OnSearchFromStart();
    void OnOK();

private:
    void vSetCaption();
    void vNewSearch() { m_iState = 1; }
    // Runs the steps of a search; a failure ends it with the end note and its cause.
    void vSearchGuarded(const std::function<void()>& fnSteps);
    void vRunSearch();
    bool fFindRecord();
    bool fFindNextInRecord();
    void vWrapAround();
    void vReportEnd();
    void vNote(const QString& clStrText);

    CDataView& m_clRecords;
    QList<ColumnlinkSearchCriteria::CSearchField> m_aclFields;
    CFieldEntryCallback& m_clCallback;
    QLineEdit* m_pclText = nullptr;
    QPushButton* m_pclFindNext = nullptr;
    int m_iDirection = 1009;
    int m_iComparison = ColumnlinkSearchCriteria::s_iPart;
    bool m_fCurrentFieldOnly = true;
    int m_iState = 1;
    long m_lFindType = 1;
    QString m_clStrCriteria;
    QString m_clStrSearchText;
    long m_lStartPosition = 0;
    long m_lHitPosition = 0;
    bool m_fFoundBefore = false;
    bool m_fWrapPending = false;
    int m_iOccurrence = 1;
};
