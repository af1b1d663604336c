/*
 * Fills an open project database with the rows the navigation benchmarks measure against. Each
 * row's foreign key is worked out from the loop index, so the parent tables are filled first and
 * their record numbers are taken to start at 1, as in a new database.
 */
#include "bench/navigation/NavigationBenchProject.h"

#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include <QString>

namespace {

constexpr int s_iBenchResourceGroups = 10;

} // namespace

// iPresentations must be at least 1 when documents are asked for, since it is the modulus that
// spreads them.
void vFillNavigationBenchProject(CDaoDatabase& clDatabase, int iDocuments, int iPresentations)
{
    CDaoWorkspace& clWorkspace = *clDatabase.m_pWorkspace;
    clWorkspace.BeginTrans();
    clDatabase.Execute(QStringLiteral("INSERT INTO TEMPLATE (Name, Source) VALUES ('Seite', 'seite.htm')"));
    for (int i = 0; i < iPresentations; ++i)
        clDatabase.Execute(QStringLiteral("INSERT INTO PRESENTATION (Name, Destination) VALUES ('Auftritt %1', 'auftritt%1')").arg(i));
    // With 5 presentations, i = 0, 5, 10 go to presentation 1 and i = 4 to presentation 5.
    for (int i = 0; i < iDocuments; ++i)
        clDatabase.Execute(QStringLiteral("INSERT INTO DOCUMENT (Name, Source, PresentationId, TemplateId, Extension) VALUES "
                                          "('Seite %1', 'seite%1.htm', %2, 1, 'htm')")
                               .arg(QString::number(i), QString::number(1 + i % iPresentations)));
    for (int i = 0; i < s_iBenchResourceGroups; ++i)
        clDatabase.Execute(QStringLiteral("INSERT INTO RESOURCEGROUP (Name) VALUES ('Gruppe %1')").arg(i));
    // Integer division: 1,000 documents give 100 resources, 10 in each group; fewer than 10
    // documents give none.
    for (int i = 0; i < iDocuments / 10; ++i)
        clDatabase.Execute(QStringLiteral("INSERT INTO RESOURCE (Name, Type, ResourceGroupId) VALUES ('bild%1.png', 1, %2)")
                               .arg(QString::number(i), QString::number(1 + i % s_iBenchResourceGroups)));
    clWorkspace.CommitTrans();
}
