// "Aktion duplizieren": the name of a copy of an action, proposed free; OK
// makes the copy with its parameters and resource links unless another
// action has the name.
#pragma once

#include <QDialog>

class CApplikationInterface;
class CDaoDatabase;
class CDBCoding;
class CKestrumNameEdit;

class CDuplicateCodingDlg : public QDialog {
    Q_OBJECT
public:
    // The source set stands on the action to copy.
    CDuplicateCodingDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, CDBCoding* pclSource,
                        QWidget* pclParent = nullptr);

    int DoModal();
    // The copy's id after OK.
    long lGetCopyId() const { return m_lCopyId; }

    void accept() override;
    void reject() override;

private:
    CDaoDatabase* m_pclDatabase;
    CApplikationInterface* m_pclApplicationInterface;
    CDBCoding* m_pclSource;
    long m_lCopyId = 0;
    CKestrumNameEdit* m_pclName = nullptr;
};
