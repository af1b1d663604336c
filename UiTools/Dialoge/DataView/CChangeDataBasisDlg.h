// "Datenbasis ändern": the data-view fields the field masks of a scope use,
// each with the replacement field the user picks, checked for conflicts
// before OK rewrites the values. The entries, the check, the change and the
// remembered state (setting 40) are CDataBasisChange's; this is its window.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDataBasisChange.h"

#include <QDialog>

class CException;
class QCheckBox;
class QComboBox;
class QPushButton;
class QTreeWidget;

class CChangeDataBasisDlg : public QDialog {
    Q_OBJECT
public:
    // Ids 0 where the scope does not narrow (see CDataBasisChange). Reads
    // the scope; database failures are thrown.
    CChangeDataBasisDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, QWidget* pclParent, long lPresentationId,
                        long lTemplateId, long lDocumentId, long lVariableId);

    int DoModal();
    const CDataBasisChange& clGetChange() const { return m_clChange; }

    void accept() override;
    void reject() override;

private:
    void vFillList();
    void vFillChoices();
    void vUpdateChoiceButtons();
    void vOnRowSelected();
    void vTakeOver();
    void vResetRow();
    void vRestore();
    void vShowUsage();
    void vShowContextMenu(const QPoint& clPosition);
    void vWriteSettings(const QList<CDataBasisChange::CFieldMapEntry>& aclEntries);
    void vReportFailure(CException& e);

    CDaoDatabase* m_pclDatabase;
    CApplikationInterface* m_pclApplicationInterface;
    CDataBasisChange m_clChange;
    int m_iCurrent = -1;
    bool m_fChoicePending = false;
    QTreeWidget* m_pclList = nullptr;
    QComboBox* m_pclChoice = nullptr;
    QCheckBox* m_pclSameNames = nullptr;
    QCheckBox* m_pclSameTypes = nullptr;
    QPushButton* m_pclTakeOver = nullptr;
    QPushButton* m_pclReset = nullptr;
    QPushButton* m_pclRestore = nullptr;
    QPushButton* m_pclCheck = nullptr;
    QPushButton* m_pclOk = nullptr;
};
