// The data views' commands on a real project database: a new data view
// through the data-view dialog, editing that keeps a masked password, and
// where a data view is used, as text, and its record information.
#include "DataViewRecordFixture.h"

#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDataViewRequests.h"
#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "BasicTools/CVarDatumArray.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Answers the data-view dialog with the given fields and remembers what it was shown.
class CAnsweringDataViewDialog : public CDataViewRequests {
public:
    // pclInstall hands back the handler that was active before. It is kept and put back by the
    // destructor, so the replacement lasts exactly as long as this object.
    CAnsweringDataViewDialog() : m_pclPrevious(pclInstall(this)) {}
    ~CAnsweringDataViewDialog() override { pclInstall(m_pclPrevious); }
    // The fields are recorded before m_fnEdit changes them, so m_aclShown holds what the caller
    // passed in and not the answer. A cancelled dialog returns false and leaves the fields
    // untouched, but it still counts as shown.
    bool fEditDataView(CDataViewFields& clFields, long lId, QObject*, CDaoDatabase*, CApplikationInterface*) override
    {
        m_aclShown.append(clFields);
        m_alIds.append(lId);
        if (!m_fOk)
            return false;
        m_fnEdit(clFields);
        return true;
    }

    // The proposal is recorded and put to the caller's own name check before it is overwritten. An
    // empty m_clStrDuplicateName plays the user who cancels.
    bool fChooseDuplicateName(QString& clStrName, const std::function<bool(const QString&)>& fnIsTaken, QObject*) override
    {
        m_clStrProposed = clStrName;
        m_fProposedTaken = fnIsTaken(clStrName);
        if (m_clStrDuplicateName.isEmpty())
            return false;
        clStrName = m_clStrDuplicateName;
        return true;
    }

    bool m_fOk = true;
    QString m_clStrDuplicateName;
    QString m_clStrProposed;
    // Starts as true so that a test expecting false also fails when the dialog was never asked.
    bool m_fProposedTaken = true;
    // Does nothing by default, which is an OK without changes. An empty std::function would throw
    // when called.
    std::function<void(CDataViewFields&)> m_fnEdit = [](CDataViewFields&) {};
    QList<CDataViewFields> m_aclShown;
    QList<long> m_alIds;

private:
    // Not owned, only put back.
    CDataViewRequests* m_pclPrevious;
};

// The two members stand in for the user: m_clDialogs collects message boxes, m_clDataViewDialog
// answers the data-view dialogs. The commands therefore run without a window, and a test reads
// afterwards what would have been shown.
class CDBSourceTableCommandsTest : public DataViewRecordFixture {
protected:
    CScriptedInteraction m_clDialogs;
    CAnsweringDataViewDialog m_clDataViewDialog;
};

} // namespace

TEST_F(CDBSourceTableCommandsTest, ANewDataViewStartsWithThePlaceholderQuery)
{
    m_clDataViewDialog.m_fnEdit = [](CDataViewRequests::CDataViewFields& clFields) {
        clFields.clStrName = QStringLiteral("Kunden");
        clFields.clStrDatabasePath = QStringLiteral("kunden.db");
        clFields.fReadOnly = true;
    };
    const long lId = pclViews()->lNew(nullptr);
    ASSERT_NE(lId, 0);
    // The dialog gets the id 0 for a view that is not stored yet.
    EXPECT_EQ(m_clDataViewDialog.m_alIds, QList<long>{0});
    std::unique_ptr<CDBSourceTable> pclNew = pclView(lId);
    EXPECT_EQ(pclNew->m_clStrName, QStringLiteral("Kunden"));
    EXPECT_EQ(pclNew->m_clStrQueryTable, QStringLiteral("???"));
    EXPECT_EQ(pclNew->m_clStrSqlCommand, QStringLiteral("SELECT * FROM [???]"));
    EXPECT_FALSE(pclNew->m_fCustomSqlCommand);
    EXPECT_TRUE(pclNew->m_fReadOnly);

    // Cancelling is reported by the same 0, which is why the first result was checked against it.
    m_clDataViewDialog.m_fOk = false;
    EXPECT_EQ(pclViews()->lNew(nullptr), 0);
}

TEST_F(CDBSourceTableCommandsTest, EditingShowsThePasswordMaskedAndKeepsItWhenLeftMasked)
{
    const long lId = lAddView(QStringLiteral("Geheim"), QString(), QStringLiteral("SELECT * FROM T"),
                              QStringLiteral("ODBC;DSN=Kunden;UID=otto;PWD=geheim;"));
    // Only the user name is replaced and the mask stays as shown. "UID=otto;PWD=***;" goes back as
    // "UID=anna;PWD=***;" and has to be stored as "UID=anna;PWD=geheim;". Writing the answer
    // unchanged would replace the password with three asterisks.
    m_clDataViewDialog.m_fnEdit = [](CDataViewRequests::CDataViewFields& clFields) {
        clFields.clStrName = QStringLiteral("Geheim 2");
        clFields.clStrConnect.replace(QStringLiteral("UID=otto"), QStringLiteral("UID=anna"));
    };
    pclView(lId)->DoContextMenuFunction(DB_PopUpId_Process, nullptr);
    ASSERT_EQ(m_clDataViewDialog.m_aclShown.size(), 1);
    EXPECT_EQ(m_clDataViewDialog.m_aclShown[0].clStrConnect, QStringLiteral("ODBC;DSN=Kunden;UID=otto;PWD=***;"));
    // Opened again by id, so the checks see the stored record and not the object that was edited.
    std::unique_ptr<CDBSourceTable> pclEdited = pclView(lId);
    EXPECT_EQ(pclEdited->m_clStrName, QStringLiteral("Geheim 2"));
    EXPECT_EQ(pclEdited->cStrGetDatabaseOpenParameters(), QStringLiteral("ODBC;DSN=Kunden;UID=anna;PWD=geheim;"));

    // The built-in data view is never edited.
    pclViews(QStringLiteral("SELECT * FROM SOURCETABLE WHERE Name = \"Dokumente\""))->DoContextMenuFunction(DB_PopUpId_Process, nullptr);
    // Still the one entry from the first edit, so the dialog did not open a second time.
    EXPECT_EQ(m_clDataViewDialog.m_aclShown.size(), 1);
}

TEST_F(CDBSourceTableCommandsTest, TheUsageTextGroupsByKindPresentationAndDocument)
{
    const long lView = lAddView(QStringLiteral("Kunden"), QStringLiteral("k.db"), QStringLiteral("SELECT * FROM T"));
    const long lPresentation = lAdd(DBD_Presentation, {{"Name", "Shop"}});
    const long lDocument = lAdd(DBD_Document, {{"Name", "Liste"}, {"PresentationId", lPresentation}});
    const long lFirst = lAdd(DBD_Variable, {{"Name", "Oben"}, {"DocumentId", lDocument}});
    const long lSecond = lAdd(DBD_Variable, {{"Name", "Unten"}, {"DocumentId", lDocument}});
    // Two labels of the same kind in the same document: the headings for kind, presentation and
    // document may appear once, with both labels below them.
    lAdd(DBD_VariableParameter, {{"VariableId", lFirst}, {"SourceTableId", lView}, {"Value", "Js"}});
    lAdd(DBD_VariableParameter, {{"VariableId", lSecond}, {"SourceTableId", lView}, {"Value", "Js"}});
    const long lAction = lAdd(DBD_Coding, {{"Name", "Tabelle"}});
    // The second way to use a view: an action's parameter names it directly through
    // FixedSourceTableId, without a label. It gets a block of its own after the labels.
    lAdd(DBD_CodingParameter, {{"Name", "Quelle"}, {"CodingId", lAction}, {"FixedSourceTableId", lView}, {"Type", 6}});
    QString clStrText;
    ASSERT_TRUE(pclViews()->fIsUsed(lView, clStrText));
    EXPECT_EQ(clStrText, QStringLiteral("Für Quelldatentyp 'Java Script'\r\nin der Präsentation 'Shop'\r\n\tin dem Dokument 'Liste'\r\n"
                                        "\t\tin den Aktionsmarken\r\n\t\t'Oben'\r\n\t\t'Unten'\r\n\r\nin der Aktion 'Tabelle'\r\n"
                                        "\tin dem Parameter 'Quelle'\r\n"));
    const long lUnused = lAddView(QStringLiteral("Frei"), QStringLiteral("f.db"), QStringLiteral("SELECT * FROM T"));
    // clStrText still holds the text of the first call here, so the empty result shows that
    // fIsUsed clears it when there is no use to report.
    EXPECT_FALSE(pclViews()->fIsUsed(lUnused, clStrText));
    EXPECT_TRUE(clStrText.isEmpty());
}

TEST_F(CDBSourceTableCommandsTest, DuplicatingProposesAFreeNameAndRefusesATakenOne)
{
    const long lKunden = lAddView(QStringLiteral("Kunden"), QStringLiteral("k.db"), QStringLiteral("SELECT * FROM T"));
    // Gives the copy a binding to take over, which the last check looks for.
    lAddBinding(lKunden, "Name", 0);
    // Differs from the existing name in case only and must still count as taken.
    m_clDataViewDialog.m_clStrDuplicateName = QStringLiteral("KUNDEN");
    pclView(lKunden)->DoContextMenuFunction(DB_PopUpId_Duplicate, nullptr);
    EXPECT_TRUE(m_clDataViewDialog.m_clStrProposed.startsWith(QStringLiteral("Kunden"))) << m_clDataViewDialog.m_clStrProposed.toStdString();
    EXPECT_NE(m_clDataViewDialog.m_clStrProposed, QStringLiteral("Kunden"));
    EXPECT_FALSE(m_clDataViewDialog.m_fProposedTaken);
    ASSERT_EQ(m_clDialogs.m_aclReports.size(), 1);
    EXPECT_EQ(m_clDialogs.m_aclReports[0].clStrText,
              QStringLiteral("Der von Ihnen gewählte Datensichtname ist schon vergeben.\r\nBitte wählen Sie einen anderen Namen."));
    // The built-in view is left out of the count, so 1 means that the refused name left no copy
    // behind.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM SOURCETABLE WHERE Name <> \"Dokumente\"")), 1);

    m_clDataViewDialog.m_clStrDuplicateName = QStringLiteral("Kunden alt");
    pclView(lKunden)->DoContextMenuFunction(DB_PopUpId_Duplicate, nullptr);
    const long lCopy = lScalar(QStringLiteral("SELECT ID FROM SOURCETABLE WHERE Name = \"Kunden alt\""));
    EXPECT_EQ(clBindings(lCopy), QStringList{"Name@0:1"});
}

TEST_F(CDBSourceTableCommandsTest, RecordInformationListsTheFilesOfTheViewAndItsFields)
{
    const long lView = lAddView(QStringLiteral("Kunden"), QStringLiteral("k.db"), QStringLiteral("SELECT * FROM T"));
    const long lBinding = lAddBinding(lView, "Name", 0);
    // Only this view's files: an earlier test's view may have had the same id.
    QDir clFolder(CDB::pcGetKPH()->cStrGetSdbDirectory());
    clFolder.removeRecursively();
    QDir().mkpath(clFolder.path());
    // Empty files are enough, since the list is checked by names and kinds. The "_inf" file
    // becomes "Alle Felder", and the file carrying the binding's id becomes that field's name. The
    // .sdb files are numbered by binding id, whereas the .js libraries use the field's position.
    for (const QString& clStrName : {QStringLiteral("qkDB%1_inf.sdb").arg(lView), QStringLiteral("qkDB%1_%2.sdb").arg(QString::number(lView), QString::number(lBinding))}) {
        QFile clFile(clFolder.filePath(clStrName));
        ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
    }
    CVarDatumArray clInfo;
    pclView(lView)->vGetRecordInfo(&clInfo);
    // The page appends its description and label after the two elements:
    // the usage travels inside the list's block.
    ASSERT_EQ(clInfo.GetSize(), 2);
    EXPECT_EQ(clInfo.GetAt(0)->lGetLong(), RIT_SourceTableList);
    // The element carries an untyped pointer, so it is first cast to the block's base class and
    // then down to the list. The receiver owns the block, and the unique_ptr frees it.
    std::unique_ptr<CRecordListInfo> pclFiles(static_cast<CRecordListInfo*>(static_cast<CRecordInfoBlock*>(clInfo.GetAt(1)->pvGetPointer())));
    EXPECT_EQ(pclFiles->clStrCaption, QStringLiteral("Datensicht 'Kunden'"));
    EXPECT_EQ(pclFiles->aclStrNames, (QStringList{"Name", "Alle Felder"}));
    EXPECT_EQ(pclFiles->aclStrTypes, (QStringList{"Java", "Java"}));
    EXPECT_EQ(pclFiles->clStrUsage, QStringLiteral("Die Datensicht wird nicht verwendet"));
    EXPECT_EQ(pclFiles->clStrUsageLabel, QStringLiteral("&Verwendung der Datensicht 'Kunden'"));

    CVarDatumArray clQuick;
    // A true put into the array beforehand asks for the short form: the second element is then an
    // empty text and not a block, so it must not be cast as above.
    clQuick.iAddBool(true);
    pclView(lView)->vGetRecordInfo(&clQuick);
    ASSERT_EQ(clQuick.GetSize(), 2);
    EXPECT_EQ(clQuick.GetAt(1)->cStrGetText(), QString());
}
