// The name and description of a new or an existing group (document,
// template, action or resource group) or of a template, which also chooses
// its template group. The message line says why OK is not possible yet.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"

#include <QDialog>

#include <memory>

class CApplikationInterface;
class CDB;
class CDaoDatabase;
class CKestrumNameEdit;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class CGroupNameDlg : public QDialog {
    Q_OBJECT
public:
    CGroupNameDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, En_DbDataType eKind,
                  QWidget* pclParent = nullptr);
    ~CGroupNameDlg() override;

    // Preset before DoModal; an empty name makes the dialog one for a new object.
    void vSetName(const QString& clStrName) { m_clStrName = clStrName; }
    void vSetDescription(const QString& clStrDescription) { m_clStrDescription = clStrDescription; }
    void vSetGroupId(long lGroupId) { m_lGroupId = lGroupId; }

    // Sets the dialog up for its kind with the presets; DoModal does it first.
    void vSetup();
    int DoModal();
    // After OK: the name without blanks at both ends, the description, the template group.
    const QString& cStrGetName() const { return m_clStrName; }
    const QString& cStrGetDescription() const { return m_clStrDescription; }
    long lGetGroupId() const { return m_lGroupId; }

    void accept() override;
    void reject() override;

private:
    void vCheckName();
    void vFillTemplateGroups();
    void vOnNewTemplateGroup();

    CDaoDatabase* m_pclDatabase;
    CApplikationInterface* m_pclApplicationInterface;
    En_DbDataType m_eKind;
    std::unique_ptr<CDB> m_pclRecord;
    bool m_fNew = true;
    QString m_clStrName;
    QString m_clStrOldName;
    QString m_clStrDescription;
    long m_lGroupId = 0;

    QLabel* m_pclMessage = nullptr;
    CKestrumNameEdit* m_pclName = nullptr;
    QLabel* m_pclGroupLabel = nullptr;
    QComboBox* m_pclGroups = nullptr;
    QPushButton* m_pclNewGroup = nullptr;
    QPlainTextEdit* m_pclDescription = nullptr;
    QPushButton* m_pclOk = nullptr;
};
