// A fresh project database per test, created on first open in a temporary
// folder with the test record classes registered, and an application
// interface that records every change report and queues it as the
// application does, and counts the requests to show the managers again.
#pragma once

#include "CMemoryRegistry.h"
#include "CTestRecord.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "support/TempDirFixture.h"

#include <QHash>
#include <QStringList>
#include <concepts>

#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

inline void PrintTo(const QString& clStr, std::ostream* pOut)
{
    *pOut << '"' << clStr.toStdString() << '"';
}

struct CChangeReport {
    long lTable;
    long lId;
    long lKind;
    bool operator==(const CChangeReport&) const = default;
};

inline std::ostream& operator<<(std::ostream& clOut, const CChangeReport& clReport)
{
    return clOut << '(' << clReport.lTable << ',' << clReport.lId << ',' << clReport.lKind << ')';
}

class CRecordingInterface : public CApplikationInterface {
public:
    void vNotifyChange(En_DbDataType eTableId, long lRecordId, En_KindOfChange eKind) override
    {
        m_aclReports.push_back({eTableId, lRecordId, eKind});
        vQueueChange(eTableId, lRecordId, eKind);
    }
    void vSendChanges() override
    {
        ++m_iSends;
        vClearChanges();
    }
    void vRenotifyManager() override { ++m_iRenotified; }

    std::vector<CChangeReport> m_aclReports;
    int m_iSends = 0;
    int m_iRenotified = 0;
};

// A column value of a row a test adds: a text or a whole number.
struct CCell {
    CCell(const char* pszText) : m_clValue(QString::fromUtf8(pszText)) {}
    CCell(const QString& clStrText) : m_clValue(clStrText) {}
    template <std::integral T>
    CCell(T lNumber) : m_clValue(static_cast<long>(lNumber))
    {
    }
    COleVariant m_clValue;
};

class ProjectFixture : public TempDirFixture {
protected:
    using CValues = std::initializer_list<std::pair<const char*, CCell>>;

    void SetUp() override;
    void TearDown() override;

    // Adds a row (without a report) and answers its id; into another
    // database when one is given.
    long lAdd(En_DbDataType eTableId, CValues aclValues, CDaoDatabase* pclDatabase = nullptr);
    // A record object of the table bound to the database and the recording
    // interface, opened with the SQL (empty: the whole table).
    std::unique_ptr<CDB> pclOpen(En_DbDataType eTableId, const QString& clStrSql = QString());
    // The first column of the first row of a query, as a number.
    long lScalar(const QString& clStrSql, CDaoDatabase* pclDatabase = nullptr);
    // The Name column of every row of a query, in order.
    QStringList clNames(const QString& clStrSql, CDaoDatabase* pclDatabase = nullptr);

    CTestRecordClasses m_clClasses;
    CRecordingInterface m_clInterface;
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    QString m_clStrPath;
};
