// The view of a manager plug-in: a widget with the manager interface, the
// help topic of what it shows, and the steps every command of the host
// starts with.
#pragma once

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

#include <QWidget>

#include <memory>

class CManagerView : public QWidget, public CManagerInterface {
public:
    CManagerView(QWidget* pclParent, QString clStrHelpTopic);

    int HR_GetHelpTopic(QString* pclStrTopic) override;

protected:
    // A command with the init flag carries the project database.
    void vTakeInitDatabase(const CManagerCommand& clCommand);
    // CMD_INIT carries the application interface as parameter 0.
    void vTakeApplikationInterface(const CManagerCommand& clCommand);
    // A record class of the project database as its own type, reporting to the application.
    template <class TRecord>
    std::unique_ptr<TRecord> pclMakeRecord(En_DbDataType eTable) const
    {
        std::unique_ptr<CDB> pclRecord = CDB::GetInstanceFromId(eTable, m_pclDaoDatabase, m_pclApplikationInterface);
        return std::unique_ptr<TRecord>(dynamic_cast<TRecord*>(pclRecord.release()));
    }

private:
    QString m_clStrHelpTopic;
};
