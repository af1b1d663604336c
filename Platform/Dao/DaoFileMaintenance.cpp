// Repair and compaction.
#include "Platform/Dao/DaoFileMaintenance.h"

#include "Platform/Dao/CDaoException.h"

void DaoFileMaintenance::vRepair(const QString& clStrPath)
{
    vThrowDao(3219, clStrPath);
}

void DaoFileMaintenance::vCompact(const QString& clStrSource, const QString&)
{
    vThrowDao(3219, clStrSource);
}
