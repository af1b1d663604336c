// "Neue Aktion": the name and group of a new action, which OK creates. OK
// stays disabled while the name is empty or another action has it; leaving
// the name edit then says why. Without any action group the one offered is
// "Allgemein", made with the action when confirmed.
#pragma once

#include <QDialog>

class CApplikationInterface;
class CDaoDatabase;
class CKestrumNameEdit;
class QComboBox;
class QPushButton;

class CNewCodingDlg : public QDialog {
    Q_OBJECT
public:
    CNewCodingDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, long lGroupId,
                  QWidget* pclParent = nullptr);

    int DoModal();
    // After the dialog ended: empty and 0 when cancelled.
    QString cStrGetName() const { return m_clStrName; }
    long lGetGroupId() const { return m_lGroupId; }
    long lGetActionId() const { return m_lActionId; }

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    void vFillGroups();
    void vOnNewGroup();
    void vOnNameChanged();

    CDaoDatabase* m_pclDatabase;
    CApplikationInterface* m_pclApplicationInterface;
    long m_lPreselectedGroupId;
    QString m_clStrName;
    long m_lGroupId = 0;
    long m_lActionId = 0;

    CKestrumNameEdit* m_pclName = nullptr;
    QComboBox* m_pclGroups = nullptr;
    QPushButton* m_pclOk = nullptr;
};
