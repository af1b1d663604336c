#include "Applikationen/Kestrum/Manager/Viewsmith/CSameDatabaseViews.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Exception/EngineMessages.h"

#include <QStringList>

namespace {

QString cStrCompact(const QString& clStrText)
{
    QString clStrCompact = clStrText.toLower();
    clStrCompact.remove(u' ');
    return clStrCompact;
}

} // namespace

namespace CSameDatabaseViews {

QString cStrDsnValue(const QString& clStrOpenParameters)
{
    for (const QString& clStrPart : clStrOpenParameters.split(u';')) {
        const QString clStrCompact = cStrCompact(clStrPart);
        if (clStrCompact.contains(QStringLiteral("dsn")) && clStrCompact.contains(u'='))
            return clStrCompact.section(u'=', 1);
    }
    return QString();
}

void vMark(const CDBSourceTable& clShown, CDaoDatabase* pclProjectDatabase, CApplikationInterface* pclInterface)
{
    CDBSourceTable clViews(pclProjectDatabase);
    clViews.vInit(pclProjectDatabase, pclInterface);
    if (!clShown.m_clStrDatabasePath.isEmpty()) {
        clViews.vOpen(QStringLiteral("SELECT * FROM SOURCETABLE WHERE (DatabasePath = %1)").arg(cStrSqlTextLiteral(clShown.m_clStrDatabasePath)));
        clViews.vInvalidateAllWithDependents();
        return;
    }
    // A connect string that cannot be unsealed names no DSN here.
    QString clStrUnreadable;
    CDBSourceTable clShownParameters(pclProjectDatabase);
    clShownParameters.vInit(pclProjectDatabase, pclInterface);
    clShownParameters.vOpen(QStringLiteral("SELECT * FROM SOURCETABLE WHERE (ID = %1)").arg(clShown.m_lID));
    const QString clStrDsn = clShownParameters.IsRecord() ? cStrDsnValue(clShownParameters.cStrGetDatabaseOpenParameters(&clStrUnreadable)) : QString();
    if (clStrDsn.isEmpty())
        return;
    clViews.vOpen(QStringLiteral("SELECT * FROM SOURCETABLE"));
    for (; !clViews.IsEOF(); clViews.MoveNext())
        if (cStrCompact(clViews.cStrGetDatabaseOpenParameters(&clStrUnreadable)).contains(clStrDsn))
            clViews.vInvalidateWithDependents();
}

void vInvalidate(const CDBSourceTable& clShown, CDaoDatabase* pclProjectDatabase, CApplikationInterface* pclInterface)
{
    try {
        vMark(clShown, pclProjectDatabase, pclInterface);
        CDBSourceTable clViews(pclProjectDatabase);
        clViews.vInit(pclProjectDatabase, pclInterface);
        clViews.vUpdateInvalideRecords();
    } catch (CException& e) {
        if (pclInterface)
            pclInterface->vCompleteDaoException(e);
        iReportWithoutEngineMessages(QStringLiteral("Fehler beim Invalidieren von Datensichten mit gleicher Datenbank"), e);
    }
}

} // namespace CSameDatabaseViews
