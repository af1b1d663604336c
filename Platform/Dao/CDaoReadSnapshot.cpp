#include "Platform/Dao/CDaoReadSnapshot.h"

#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CSqliteEngine.h"
#include "Platform/System/CException.h"

CDaoReadSnapshot::CDaoReadSnapshot(CDaoDatabase& clDatabase)
{
    auto* pclEngine = dynamic_cast<CSqliteEngine*>(clDatabase.pclEngine());
    // Inside a transaction, which may be another database's on the same
    // connection, the reads see one state of the file already.
    if (!pclEngine || pclEngine->clConnection().fInTransaction())
        return;
    // Deferred: the snapshot begins with the first read and takes no write lock.
    pclEngine->clConnection().vExec(QStringLiteral("BEGIN DEFERRED"));
    m_pclConnection = &pclEngine->clConnection();
}

CDaoReadSnapshot::~CDaoReadSnapshot()
{
    if (!m_pclConnection)
        return;
    try {
        m_pclConnection->vExec(QStringLiteral("COMMIT"));
    } catch (const CException&) {
        // A read transaction that cannot end ends with the connection.
    }
}
