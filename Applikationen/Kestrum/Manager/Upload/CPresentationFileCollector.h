// Works out which files make up a presentation on disk: its generated pages
// (whatever lies in its output folder), the data files of the data views its
// action-label parameters use, and every resource its pages, templates,
// actions and parameters refer to. One query per relation with one set-based
// condition each (a subquery for the many documents and action labels, the
// gathered ids for resources and data views), so neither the number of queries nor
// the length of a statement grows with the number of documents.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class CApplikationInterface;
class CDaoDatabase;
class CPubFileList;

class CPresentationFileCollector {
public:
    CPresentationFileCollector(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface);

    // Brings the presentation up to date, then fills the collection anew.
    // Database and file-system errors are thrown to the caller.
    void vCollectPresentationFiles(long lPresentationId, const QString& clStrPresentationName,
                                   const QString& clStrUploadFolder, CPubFileList& clCollection);
    // Every entry of the folder whose name matches the pattern ("*.*" is every
    // entry), except names beginning with "." or "@UPLOADINFO_".
    static void vAddFolderFiles(const QString& clStrFolder, const QString& clStrPattern, bool fDataView,
                                CPubFileList& clCollection);

private:
    // The ids gathered per table id, each once.
    class CIdSets {
    public:
        void vAdd(long lTableId, long lId);
        // "(<column> IN (id,…))", or a condition no row meets while the table has none.
        QString cStrInclusion(long lTableId, const QString& clStrColumn) const;

    private:
        QHash<long, QList<long>> m_clIds;
        QHash<long, QSet<long>> m_clSeen;
    };

    void vGather(CIdSets& clIds, long lTableId, const QString& clStrSql) const;
    // The data files of the data views the labels use, and the client files
    // their pages load. clStrOfLabels: the condition on VariableID that takes
    // the presentation's action labels.
    void vAddDataFiles(const QString& clStrOfLabels, CPubFileList& clCollection) const;
    void vAddResources(const CIdSets& clIds, CPubFileList& clCollection) const;
    void vSetInfoLine(const QString& clStrText) const;

    CDaoDatabase* m_pclDatabase;
    CApplikationInterface* m_pclApplicationInterface;
};
