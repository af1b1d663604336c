// The data-view grid manager ("Vorschau/Editieren"): the records of the
// selected data view in a grid, to be edited, added, deleted and searched.
// When its tab is hidden it releases the data view's database and, when a
// record was written or deleted, marks the data views on the same database
// for regeneration, so that their published data files follow.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"
#include "Applikationen/Kestrum/ManagerFrame/CManagerView.h"

#include <memory>

class CDBFieldBinding;
class CDBSourceTable;
class CViewsmithGrid;
class QLabel;
class QPlainTextEdit;

class CViewsmithView : public CManagerView {
public:
    explicit CViewsmithView(QWidget* pclParent);
    ~CViewsmithView() override;

    int HR_ManagerCommand(CManagerCommand* pclCommand) override;

private:
    void vRunCommand(CManagerCommand& clCommand);
    void vOpenDataView();
    void vCloseDataView();
    void vHide();
    void vAnswerHideAble(CVarDatumArray& clParameters);
    void vShowRecordCounter(long lCount, long lPosition);
    void vSetInfoText(const QString& clStrText);

    CViewsmithGrid* m_pclGrid = nullptr;
    QPlainTextEdit* m_pclError = nullptr;
    QLabel* m_pclReleased = nullptr;
    long m_lDataViewId = 0;
    long m_lOpeningId = 0;
    CDataView m_clDataView{true};
    std::unique_ptr<CDBSourceTable> m_pclSourceTable;
    std::unique_ptr<CDBFieldBinding> m_pclBindings;
};
