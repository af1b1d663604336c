/*
 * Builds the project that the tests of the check start from, and takes it down again. The setup
 * opens a database in the temporary folder, binds the build-on-demand service to it and adds rows
 * from parent to child, since each row carries the ids returned for the rows it refers to. Those
 * ids stay in members, through which the tests plant faults and look up results. The helpers work
 * on the one open database, so they can be used only between setup and teardown.
 */
#include "DbauditProject.h"

#include "Applikationen/Kestrum/Datenbank/support/AddedRecord.h"

#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <QDir>
#include <QFile>

// Derived fixtures call this first and plant their faults afterwards, because the ids they put
// into their SQL are set here.
void CDbauditProject::SetUp()
{
    CProjectDatabase::vOpen(m_clDatabase, path(QStringLiteral("Kestrum.mdb")));
    // The corrections regenerate pages through the build-on-demand service.
    CDB::pcGetBOD()->vInit(&m_clDatabase, &m_clInterface);
    // This action is not added here but comes with the newly opened project, as does the
    // publication below; so their ids are queried.
    m_lNoAction = lScalar(QStringLiteral("SELECT ID FROM CODING WHERE Name = \"(Keine)\""));
    const long lPublication = lScalar(QStringLiteral("SELECT Min(ID) FROM PUBLICATION"));
    const long lCodingGroup = lAdd(DBD_CodingGroup, {{"Name", COleVariant(QStringLiteral("Verweise"))}});
    // The marker encloses a parameter's name in the body: %%Ziel%% refers to the parameter "Ziel"
    // added next. Renaming one without the other breaks the link.
    m_lAction = lAdd(DBD_Coding, {{"Name", COleVariant(QStringLiteral("Verweis"))},
                                  {"CodingGroupId", COleVariant(lCodingGroup)},
                                  {"ParameterMarker", COleVariant(QStringLiteral("%%"))},
                                  {"BodyFormat", COleVariant(QStringLiteral("<a href=\"%%Ziel%%\">Mehr</a>"))},
                                  {"LegalContext", COleVariant(QStringLiteral(" HTM HTML "))}});
    m_lCodingParameter = lAdd(DBD_CodingParameter, {{"Name", COleVariant(QStringLiteral("Ziel"))}, {"CodingId", COleVariant(m_lAction)}});
    const long lTemplateGroup = lAdd(DBD_TemplateGroup, {{"Name", COleVariant(QStringLiteral("Vorlagen"))}});
    const long lDocumentGroup = lAdd(DBD_DocumentGroup, {{"Name", COleVariant(QStringLiteral("Seiten"))}});
    m_lPresentation = lAdd(DBD_Presentation, {{"Name", COleVariant(QStringLiteral("Firma"))},
                                              {"Destination", COleVariant(QStringLiteral("Firma"))},
                                              {"PublicationId", COleVariant(lPublication)}});
    m_lHaupt = lAdd(DBD_Template, {{"Name", COleVariant(QStringLiteral("Haupt"))},
                                   {"Source", COleVariant(QStringLiteral("Haupt.htm"))},
                                   {"TemplateGroupId", COleVariant(lTemplateGroup)}});
    // Neither document added below uses this template, so its labels are existing rows that belong
    // to a template foreign to both documents.
    m_lNeben = lAdd(DBD_Template, {{"Name", COleVariant(QStringLiteral("Neben"))},
                                   {"Source", COleVariant(QStringLiteral("Neben.htm"))},
                                   {"TemplateGroupId", COleVariant(lTemplateGroup)}});
    // The templates' files, so that the pages can be generated.
    const QString clStrTemplates = CDB::pcGetKPH()->cStrGetTemplateDirectory();
    QDir().mkpath(clStrTemplates);
    // The names must equal the Source values of the two template rows.
    for (const char* pszFile : {"Haupt.htm", "Neben.htm"}) {
        // Closed by its destructor at the end of each pass, so the content is on disk before a
        // page is generated.
        QFile clFile(QDir(clStrTemplates).filePath(QString::fromUtf8(pszFile)));
        clFile.open(QIODevice::WriteOnly);
        clFile.write("<html><body><h1>Titel</h1></body></html>\r\n");
    }
    // Both templates have a label "Titel", so the name alone does not identify one; TemplateId
    // tells them apart. "Fuss" exists in "Neben" only.
    m_lHauptTitel = lAdd(DBD_TVariable, {{"Name", COleVariant(QStringLiteral("Titel"))}, {"TemplateId", COleVariant(m_lHaupt)}});
    m_lNebenTitel = lAdd(DBD_TVariable, {{"Name", COleVariant(QStringLiteral("Titel"))}, {"TemplateId", COleVariant(m_lNeben)}});
    m_lNebenFuss = lAdd(DBD_TVariable, {{"Name", COleVariant(QStringLiteral("Fuss"))}, {"TemplateId", COleVariant(m_lNeben)}});
    // Each pair holds the address of the member that receives the new id. The second pass adds
    // "Impressum" with the source "Impressum.htm" and stores its id in m_lImpressum.
    for (auto [plId, pszName] : {std::pair{&m_lStart, "Start"}, std::pair{&m_lImpressum, "Impressum"}})
        *plId = lAdd(DBD_Document, {{"Name", COleVariant(QString::fromUtf8(pszName))},
                                    {"Source", COleVariant(QString::fromUtf8(pszName) + QStringLiteral(".htm"))},
                                    {"PresentationId", COleVariant(m_lPresentation)},
                                    {"TemplateId", COleVariant(m_lHaupt)},
                                    {"DocumentGroupId", COleVariant(lDocumentGroup)}});
    // The document ids are copied when this list is built, so the loop must follow the one that
    // sets them; before it they would still be 0.
    for (auto [plId, lDocument] : {std::pair{&m_lStartTitel, m_lStart}, std::pair{&m_lImpressumTitel, m_lImpressum}}) {
        *plId = lAdd(DBD_Variable, {{"Name", COleVariant(QStringLiteral("Titel"))},
                                    {"DocumentId", COleVariant(lDocument)},
                                    {"TVariableId", COleVariant(m_lHauptTitel)},
                                    {"CodingId", COleVariant(m_lAction)}});
        // Uses the label id assigned just above and repeats the document of that label, so the two
        // rows agree. The returned id is not kept; a test has to find this row by SQL.
        lAdd(DBD_VariableParameter, {{"VariableId", COleVariant(*plId)},
                                     {"DocumentId", COleVariant(lDocument)},
                                     {"CodingParameterId", COleVariant(m_lCodingParameter)},
                                     {"ResourceId", COleVariant(0L)}});
    }
}

void CDbauditProject::TearDown()
{
    // The next test binds the service to its own project.
    CDB::clGetInvalidRecords().vRemoveDBObjects();
    // Also runs after a setup that failed or a test that closed the database itself, hence the
    // question.
    if (m_clDatabase.IsOpen())
        m_clDatabase.Close();
}

long CDbauditProject::lAdd(En_DbDataType eTableId, CValues aclValues)
{
    return lAddRecord(m_clDatabase, eTableId, aclValues);
}

// Gives the first field of the first row as a whole number. The statement must yield a row:
// Count(*) gives 0 when nothing matches, whereas selecting the ID of a missing record has no row
// to read.
long CDbauditProject::lScalar(const QString& clStrSql)
{
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenSnapshot, clStrSql);
    return static_cast<long>(clSet.GetFieldValue(0).dGetDouble());
}

// A new project already brings rows in some tables, so compare counts from before and after a run
// rather than with a fixed number.
long CDbauditProject::lRows(const char* pszTable)
{
    return lScalar(QStringLiteral("SELECT Count(*) FROM %1").arg(QString::fromUtf8(pszTable)));
}
