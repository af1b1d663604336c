#include "Platform/Dao/CDaoReadSnapshot.h"

#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CSqliteEngine.h"
#include "Platform/System/CException.h"

namespace {

// More than a project file holds; only address space.
constexpr qint64 s_lMappedBytes = qint64(1) << 30;

} // namespace

CDaoReadSnapshot::CDaoReadSnapshot(CDaoDatabase& clDatabase)
{
    auto* pclEngine = dynamic_cast<CSqliteEngine*>(clDatabase.pclEngine());
    if (!pclEngine || pclEngine->clConnection().iTransactionDepth() != 0)
        return;
    // The file is read through a mapping: connections side by side then
    // share the system's cache of it, where each would copy every page it
    // reads into a cache of its own. While the read transaction is open, no
    // writer shortens the file under the mapping (neither a checkpoint in WAL
    // mode nor a commit in the other modes).
    pclEngine->clConnection().vExec(QStringLiteral("PRAGMA mmap_size=%1").arg(s_lMappedBytes));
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
        m_pclConnection->vExec(QStringLiteral("PRAGMA mmap_size=0"));
    } catch (const CException&) {
        // A read transaction that cannot end ends with the connection.
    }
}
