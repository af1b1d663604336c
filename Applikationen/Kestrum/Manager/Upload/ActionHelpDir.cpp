#include "Applikationen/Kestrum/Manager/Upload/ActionHelpDir.h"

#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCoding.h"
#include "Platform/Dao/DaoConstants.h"

bool fOpenActionByName(CDBCoding& clAction, const QString& clStrName)
{
    clAction.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM CODING WHERE Name=%1").arg(cStrSqlTextLiteral(clStrName)));
    return clAction.IsRecord();
}

QString cStrEnsureHelpDir(CDBCoding& clAction)
{
    if (clAction.m_clStrHelpDir.isEmpty()) {
        const QString clStrSubdir = clAction.cStrHelpSubdir();
        clAction.Edit();
        clAction.m_clStrHelpDir = clStrSubdir;
        clAction.Update();
    }
    return clAction.m_clStrHelpDir;
}
