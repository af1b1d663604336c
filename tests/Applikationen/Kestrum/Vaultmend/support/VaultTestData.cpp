#include "Applikationen/Kestrum/Vaultmend/support/VaultTestData.h"

#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/System/CException.h"

#include <QDir>

CVaultPaths clVaultPathsBelow(const QString& clStrRoot)
{
    const QDir clRoot(clStrRoot);
    CVaultPaths clPaths;
    clPaths.clStrDatabaseFolder = clRoot.filePath(QStringLiteral("Datenbank"));
    clPaths.clStrDatabaseFile = clRoot.filePath(QStringLiteral("Datenbank/Kestrum.mdb"));
    clPaths.clStrResourceFolder = clRoot.filePath(QStringLiteral("Ressourcen"));
    clPaths.clStrTemplateFolder = clRoot.filePath(QStringLiteral("Vorlagen"));
    clPaths.clStrDocumentFolder = clRoot.filePath(QStringLiteral("Dokumente"));
    clPaths.clStrDataFileFolder = clRoot.filePath(QStringLiteral("Daten"));
    return clPaths;
}

QList<int> clStoredNumbers(const QString& clStrFile)
{
    QList<int> clList;
    try {
        CDaoWorkspace clWorkspace;
        CDaoDatabase clDatabase(&clWorkspace);
        clDatabase.Open(clStrFile);
        CDaoRecordset clSet(&clDatabase);
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Nummer FROM Probe ORDER BY Nummer"));
        for (; !clSet.IsEOF(); clSet.MoveNext())
            clList << clSet.GetFieldValue(0).cStrGetText().toInt();
        clSet.Close();
        clDatabase.Close();
    } catch (const CException&) {
        clList.clear();
    }
    return clList;
}

QList<int> clNumbersWithoutEveryThird(int iRows)
{
    QList<int> clList;
    for (int i = 0; i < iRows; ++i)
        if (i % 3 != 0)
            clList << i;
    return clList;
}
