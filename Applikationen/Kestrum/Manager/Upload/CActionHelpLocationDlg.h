// A new location in the help folder of an action that is not read-only: a
// name and the action. OK gives the action a help folder when it has none
// and adds a folder location there that deletes what it no longer sends.
#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class CApplikationInterface;
class CDaoDatabase;
class CDBPublication;
class QComboBox;
class QLineEdit;

class CActionHelpLocationDlg : public QDialog {
public:
    // The names of the actions that are not read-only are offered.
    CActionHelpLocationDlg(CDBPublication& clLocations, CDaoDatabase* pclDatabase, CApplikationInterface* pclInterface,
                           const QStringList& clStrAryActionNames, const QString& clStrProposedName,
                           std::function<bool(const QString&)> fnNameTaken, QWidget* pclParent);

    void accept() override;

private:
    // The chosen action's help folder, created with its parents; the action
    // gets its HelpDir first when it has none.
    QString cStrPrepareHelpFolder();

    CDBPublication& m_clLocations;
    CDaoDatabase* m_pclDatabase;
    CApplikationInterface* m_pclInterface;
    std::function<bool(const QString&)> m_fnNameTaken;
    QLineEdit* m_pclName = nullptr;
    QComboBox* m_pclAction = nullptr;
};
