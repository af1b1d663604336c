// A template generated from a document's page: the page as it comes out of
// the generator becomes the file of a new template, which is linked to the
// resources the page uses; the document may stay, go, or be made anew on
// the new template under its old name and file name.
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/CKestrumNameAlphabet.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBTResource/CDBTResource.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplateGroup/CDBTemplateGroup.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The group of that name; one is made when there is none. A nameless group
// (no group was offered) would be an illegal record, so it is "Allgemein".
long lTemplateFromDocumentGroup(CDaoDatabase* pclDatabase, CApplikationInterface* pclInterface, const QString& clStrGroup)
{
    const QString clStrName = clStrGroup.isEmpty() ? QStringLiteral("Allgemein") : clStrGroup;
    CDBTemplateGroup clGroups(pclDatabase);
    clGroups.vInit(pclDatabase, pclInterface);
    clGroups.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM TEMPLATEGROUP WHERE Name=%1").arg(cStrSqlTextLiteral(clStrName)), dbReadOnly);
    const long lFound = clGroups.IsRecord() ? clGroups.m_lID : 0;
    clGroups.Close();
    return lFound != 0 ? lFound : clGroups.lNew(clStrName, QStringLiteral("Automatisch generiert"));
}

// The resources the page uses: those linked to the actions of its labels,
// named by its label values, linked to its template, and linked to the
// data views named by its label values.
QList<long> alTemplateFromDocumentResources(CDaoDatabase* pclDatabase, long lDocumentId)
{
    const QString clStrId = QString::number(lDocumentId);
    CDaoRecordset clResources(pclDatabase);
    clResources.Open(
        dbOpenSnapshot,
        QStringLiteral("SELECT ID FROM [RESOURCE] WHERE ID=ANY (SELECT ResourceID FROM [CRESOURCE] WHERE CodingID=ANY (SELECT CodingId FROM "
                       "[VARIABLE] WHERE DocumentID=%1)) OR ID=ANY (SELECT ResourceID FROM [VARIABLEPARAMETER] WHERE VariableId=ANY (SELECT ID "
                       "FROM [VARIABLE] WHERE DocumentID=%1)) OR ID=ANY (SELECT ResourceID FROM [TRESOURCE] WHERE TemplateId=ANY (SELECT "
                       "TemplateID FROM [DOCUMENT] WHERE ID=%1)) OR ID=ANY (SELECT ResourceID FROM [SRESOURCE] WHERE SourceTableId=ANY (SELECT "
                       "SourceTableId FROM [VARIABLEPARAMETER] WHERE VariableId=ANY (SELECT ID FROM [Variable] WHERE DocumentId=%1)))")
            .arg(clStrId),
        dbReadOnly);
    QList<long> alIds;
    for (; !clResources.IsEOF(); clResources.MoveNext())
        alIds << static_cast<long>(clResources.GetFieldValue(0).dGetDouble());
    clResources.Close();
    return alIds;
}

// The extension of the document's pages: its own, else that of its file.
QString cStrTemplateFromDocumentExtension(const QString& clStrExtension, const QString& clStrSource)
{
    if (!clStrExtension.isEmpty())
        return clStrExtension;
    const qsizetype iDot = clStrSource.lastIndexOf(u'.');
    return iDot < 0 ? QStringLiteral("htm") : clStrSource.mid(iDot + 1);
}

} // namespace

long CDBDocument::lGenerateTemplate(const QString& clStrName, const QString& clStrGroup, NAVMODE eMode, ETemplateSourceFate eFate)
{
    const long lDocumentId = m_lID;
    CDataModelTransaction clTransaction(m_pDatabase, m_pclApplicationInterface);
    const long lGroupId = lTemplateFromDocumentGroup(m_pDatabase, m_pclApplicationInterface, clStrGroup);

    QString clStrMapped = clStrName;
    CKestrumNameAlphabet::vMap2InternetFilename(clStrMapped);
    CDBTemplate clTemplate(m_pDatabase);
    clTemplate.vInit(m_pDatabase, m_pclApplicationInterface);
    const QString clStrSource =
        clTemplate.cStrGenerateUniqueField(clStrMapped + u'.' + cStrTemplateFromDocumentExtension(m_clStrExtension, m_clStrSource), false,
                                           DBD_Template, QStringLiteral("Source"), QString());
    clTemplate.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM TEMPLATE WHERE ID = 0"), dbAppendOnly);
    clTemplate.AddNew();
    clTemplate.m_clStrDescription = QStringLiteral("Erzeugt aus Dokument %1").arg(m_clStrName);
    clTemplate.m_lTemplateGroupId = lGroupId;
    clTemplate.m_clStrName = clStrName;
    clTemplate.m_clStrSource = clStrSource;
    clTemplate.Update();
    clTemplate.SetBookmark(clTemplate.GetLastModifiedBookmark());
    const long lTemplateId = clTemplate.m_lID;
    const QString clStrTemplateFile = clTemplate.cStrSourcePath();
    clTemplate.Close();

    // A template that is not made leaves no file behind; a file that was
    // there before (no template has it) is not ours to remove.
    const bool fFileIsOurs = !clStrTemplateFile.isEmpty() && !QFileInfo::exists(clStrTemplateFile);
    const auto vForgetFile = [&] {
        if (fFileIsOurs)
            QFile::remove(clStrTemplateFile);
    };
    long lRebuiltId = 0;
    try {
        // A page that cannot be generated gives no template: the rollback
        // takes the rows back.
        if (clStrTemplateFile.isEmpty() || !fGenerateDocument(clStrTemplateFile, eMode)) {
            vForgetFile();
            return 0;
        }

        CDBTResource clLinks(m_pDatabase);
        clLinks.vInit(m_pDatabase, m_pclApplicationInterface);
        for (const long lResourceId : alTemplateFromDocumentResources(m_pDatabase, lDocumentId))
            clLinks.lNew(lResourceId, lTemplateId);

        if (eFate == ETemplateSourceFate::Rebuild) {
            CDBDocument clRebuilt(m_pDatabase);
            clRebuilt.vInit(m_pDatabase, m_pclApplicationInterface);
            clRebuilt.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM DOCUMENT WHERE ID = 0"), dbAppendOnly);
            clRebuilt.AddNew();
            clRebuilt.m_lTemplateId = lTemplateId;
            clRebuilt.m_lPresentationId = m_lPresentationId;
            clRebuilt.m_clStrName = m_clStrName;
            clRebuilt.m_clStrSource = m_clStrSource;
            clRebuilt.Update();
            clRebuilt.SetBookmark(clRebuilt.GetLastModifiedBookmark());
            lRebuiltId = clRebuilt.m_lID;
            clRebuilt.Close();
        }
        // The action tags kept in the file become the new template's label
        // declarations, and the rebuilt document gets its labels from them.
        clTemplate.vOpen(QStringLiteral("SELECT * FROM TEMPLATE WHERE ID=%1").arg(lTemplateId));
        clTemplate.vReparseTemplate(nullptr);
        clTemplate.Close();
        if (eFate != ETemplateSourceFate::Keep)
            vDeleteWithDependents();
        clTransaction.vCommit();
    } catch (...) {
        vForgetFile();
        throw;
    }
    if (eFate != ETemplateSourceFate::Keep) {
        // Marked once committed, so that a rollback leaves no mark on a row that is gone.
        if (lRebuiltId != 0) {
            CDBDocument clRebuilt(m_pDatabase);
            clRebuilt.vInit(m_pDatabase, m_pclApplicationInterface);
            clRebuilt.vOpen(QStringLiteral("SELECT * FROM DOCUMENT WHERE ID=%1").arg(lRebuiltId));
            clRebuilt.vInvalidateWithDependents();
            clRebuilt.Close();
        }
        vUpdateInvalideRecords();
    }
    vSendChangesUnlessInTransaction(m_pclApplicationInterface);
    return lTemplateId;
}
