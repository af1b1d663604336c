// "Details zur Verwendung des Datensichtfeldes": where one data-view field
// is used (presentation, template, document, action label, action, action
// parameter), and the help page of the selected row's action. Its place is
// remembered in setting 41.
#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class CApplikationInterface;
class CDaoRecordset;
class QPushButton;
class QTreeWidget;

class CFieldUsageDlg : public QDialog {
    Q_OBJECT
public:
    // The usage rows: the six names and the action's help name, read from the open set.
    CFieldUsageDlg(CApplikationInterface* pclApplicationInterface, CDaoRecordset& clUsage, const QString& clStrTitle,
                   QWidget* pclParent = nullptr);

    int DoModal();
    void accept() override;
    // The address of the help page of an action's help name.
    QString cStrActionHelpAddress(const QString& clStrHelpName) const;

private:
    void vOnSelectionChanged();

    CApplikationInterface* m_pclApplicationInterface;
    QList<QStringList> m_aclRows;
    QString m_clStrHelpName;
    QTreeWidget* m_pclList = nullptr;
    QPushButton* m_pclActionHelp = nullptr;
};
