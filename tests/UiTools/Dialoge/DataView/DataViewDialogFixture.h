// A real project database in a temporary folder for the data-view dialogs:
// rows added through the record classes, an application interface with
// settings kept in memory, the scripted user for message boxes, and a way
// to work the next modal dialog with real events.
#pragma once

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CKestrumRegistryAccess.h"
#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDataViewRequests.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/Dao/COleVariant.h"

#include "support/TempDirFixture.h"

#include <QHash>

#include <functional>
#include <initializer_list>
#include <utility>

class QDialog;
class QWidget;

class CDataViewDialogSettings : public CKestrumRegistryAccess {
public:
    void vSetString(int iId, const QString& clStrText) override { m_clValues[iId] = clStrText; }
    QString cStrGetString(int iId) override { return m_clValues.value(iId); }
    QHash<int, QString> m_clValues;
};

// Answers the request for the internal user database's path.
class CDataViewDialogInterface : public CApplikationInterface {
public:
    int iRequest(CVarDatumArray* pclRequest) override;
    QString cStrGetPortSuffix(char) override { return QStringLiteral(":8081"); }
};

// Installs the requests for its lifetime.
class CInstalledDataViewRequests {
public:
    explicit CInstalledDataViewRequests(CDataViewRequests* pclRequests) : m_pclPrevious(CDataViewRequests::pclInstall(pclRequests)) {}
    ~CInstalledDataViewRequests() { CDataViewRequests::pclInstall(m_pclPrevious); }
    CInstalledDataViewRequests(const CInstalledDataViewRequests&) = delete;
    CInstalledDataViewRequests& operator=(const CInstalledDataViewRequests&) = delete;

private:
    CDataViewRequests* m_pclPrevious;
};

class DataViewDialogFixture : public TempDirFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A row of the table; its id.
    long lAddRow(En_DbDataType eTable, std::initializer_list<std::pair<const char*, COleVariant>> aclValues);
    // A column of the row with the id, as text.
    QString cStrColumn(const QString& clStrTable, long lId, const QString& clStrColumn);
    long lCount(const QString& clStrSql);

    // Runs the steps on the next modal dialog once it shows; a dialog still
    // open afterwards is cancelled (by Escape, as the user would).
    static void vInNextDialog(std::function<void(QDialog&)> fnSteps);
    // Clicks the child button with the id.
    static void vClick(QWidget& clDialog, const char* pszId);
    // Empties the line edit with the id and types the text into it.
    static void vRetype(QWidget& clDialog, const char* pszId, const QString& clStrText);

    CScriptedInteraction m_clUser;
    CDataViewDialogSettings m_clSettings;
    CDataViewDialogInterface m_clInterface;
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
};
