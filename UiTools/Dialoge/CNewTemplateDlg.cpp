/*
 * Collects the data of a new template and creates it in the database together with its file. The
 * constructor fills the lists and vSetSource decides which of the three sources is active; fCreate
 * later branches on that same m_eSource. fCreate first makes its checks and loads a local file,
 * then opens a transaction in which it finds or adds the group, stores the template row and fills
 * the template from its source. accept closes the dialog only if all of this succeeded, and the
 * new id is then available to the caller.
 */
#include "UiTools/Dialoge/CNewTemplateDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/CAutoScrollEdit.h"
#include "UiTools/Dialoge/CKestrumNameEdit.h"
#include "UiTools/Dialoge/DialogHelp.h"

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLDocument.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/CKestrumNameAlphabet.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CPathTools.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int s_iNewTemplateTopicId = 141;

// The caller owns the returned recordset, which is already open, and closes it when done.
std::unique_ptr<CDB> pclNewTemplateOpen(En_DbDataType eTable, CDaoDatabase* pclDatabase, CApplikationInterface* pclInterface,
                                        const QString& clStrSql)
{
    std::unique_ptr<CDB> pclRecords = CDB::GetInstanceFromId(eTable, pclDatabase, pclInterface);
    pclRecords->vOpen(clStrSql);
    return pclRecords;
}

} // namespace

// An empty folder is replaced by the installation's database folder before anything reads it; the
// scheme list and the scheme file paths in fCreate both depend on m_clStrDatabaseFolder.
CNewTemplateDlg::CNewTemplateDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, long lGroupId,
                                 const QString& clStrDatabaseFolder, QWidget* pclParent)
    : QDialog(pclParent), m_pclDatabase(pclDatabase), m_pclApplicationInterface(pclApplicationInterface),
      m_clStrDatabaseFolder(clStrDatabaseFolder.isEmpty() ? CKestrumPathHandler().cStrGetDatabaseDirectory() : clStrDatabaseFolder)
{
    setObjectName(QStringLiteral("NewTemplateDlg"));
    setWindowTitle(QStringLiteral("Neue Vorlage"));

    m_pclName = new CKestrumNameEdit(this);
    m_pclName->setObjectName(QStringLiteral("1017"));
    m_pclGroups = new QComboBox(this);
    m_pclGroups->setObjectName(QStringLiteral("1028"));
    auto* pclNewGroup = new QPushButton(QStringLiteral("N&eu"), this);
    pclNewGroup->setObjectName(QStringLiteral("1050"));
    pclNewGroup->setAutoDefault(false);
    m_pclDescription = new CAutoScrollEdit(this);
    m_pclDescription->setObjectName(QStringLiteral("1018"));
    m_pclDescription->setTabChangesFocus(true);
    // Room for three lines of text plus 12 pixels: a line spacing of 16 gives a height of 60.
    m_pclDescription->setFixedHeight(m_pclDescription->fontMetrics().lineSpacing() * 3 + 12);
    const char* const apszSourceIds[3] = {"1201", "1202", "1039"};
    const char* const apszSourceTexts[3] = {"&Vorlagenschema", "E&xistierende Vorlage", "&Lokale Datei"};
    for (int i = 0; i < 3; ++i) {
        m_apclSources[i] = new QRadioButton(QString::fromUtf8(apszSourceTexts[i]), this);
        m_apclSources[i]->setObjectName(QString::fromLatin1(apszSourceIds[i]));
        // The index is cast straight to ESource, so the order of ids, texts and buttons must
        // follow the enum values 0 to 2. The clicked signal is sent only for user actions, so the
        // setChecked calls in vSetSource do not come back here.
        connect(m_apclSources[i], &QRadioButton::clicked, this, [this, i] { vSetSource(ESource(i)); });
    }
    m_pclSchemes = new QComboBox(this);
    m_pclSchemes->setObjectName(QStringLiteral("1205"));
    m_pclTemplates = new QComboBox(this);
    m_pclTemplates->setObjectName(QStringLiteral("1204"));
    m_pclFile = new QLineEdit(this);
    m_pclFile->setObjectName(QStringLiteral("1029"));
    m_pclChooseFile = new QPushButton(QStringLiteral("..."), this);
    m_pclChooseFile->setObjectName(QStringLiteral("1030"));
    m_pclChooseFile->setAutoDefault(false);
    m_pclChooseFile->setFixedWidth(30);
    auto* pclOk = new QPushButton(QStringLiteral("OK"), this);
    pclOk->setObjectName(QStringLiteral("1"));
    pclOk->setDefault(true);
    auto* pclCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pclCancel->setObjectName(QStringLiteral("2"));
    pclCancel->setAutoDefault(false);

    // The buddy receives the focus when the user presses the label's mnemonic key.
    auto fnLabel = [this](const char* pszText, QWidget* pclBuddy) {
        auto* pclLabel = new QLabel(QString::fromUtf8(pszText), this);
        pclLabel->setBuddy(pclBuddy);
        return pclLabel;
    };
    auto* pclGrid = new QGridLayout;
    pclGrid->addWidget(fnLabel("&Name:", m_pclName), 0, 0);
    pclGrid->addWidget(m_pclName, 0, 1, 1, 2);
    pclGrid->addWidget(fnLabel("&Gruppe:", m_pclGroups), 1, 0);
    pclGrid->addWidget(m_pclGroups, 1, 1);
    pclGrid->addWidget(pclNewGroup, 1, 2);
    pclGrid->addWidget(fnLabel("&Beschreibung:", m_pclDescription), 2, 0, Qt::AlignTop);
    pclGrid->addWidget(m_pclDescription, 2, 1, 1, 2);
    pclGrid->addWidget(m_apclSources[0], 3, 0);
    pclGrid->addWidget(m_pclSchemes, 3, 1, 1, 2);
    pclGrid->addWidget(m_apclSources[1], 4, 0);
    pclGrid->addWidget(m_pclTemplates, 4, 1, 1, 2);
    pclGrid->addWidget(m_apclSources[2], 5, 0);
    pclGrid->addWidget(m_pclFile, 5, 1);
    pclGrid->addWidget(m_pclChooseFile, 5, 2);
    pclGrid->setColumnStretch(1, 1);
    auto* pclButtons = new QHBoxLayout;
    pclButtons->addStretch();
    pclButtons->addWidget(pclOk);
    pclButtons->addWidget(pclCancel);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addLayout(pclGrid);
    pclLayout->addLayout(pclButtons);
    setMinimumWidth(480);

    connect(pclNewGroup, &QPushButton::clicked, this, &CNewTemplateDlg::vOnNewGroup);
    connect(m_pclChooseFile, &QPushButton::clicked, this, &CNewTemplateDlg::vOnChooseFile);
    connect(pclOk, &QPushButton::clicked, this, &CNewTemplateDlg::accept);
    connect(pclCancel, &QPushButton::clicked, this, &CNewTemplateDlg::reject);
    vAddDialogHelp(this, s_iNewTemplateTopicId);

    CDBTemplate clTemplates(m_pclDatabase);
    clTemplates.vInit(m_pclDatabase, m_pclApplicationInterface);
    m_pclName->vSetAcceptedText(clTemplates.cStrGenerateUniqueName(QString(), QString()));
    vFillGroups(lGroupId);
    clTemplates.vOpen();
    QStringList clStrAryTemplates;
    for (; !clTemplates.IsEOF(); clTemplates.MoveNext())
        clStrAryTemplates << clTemplates.m_clStrName;
    clTemplates.Close();
    clStrAryTemplates.sort(Qt::CaseInsensitive);
    m_pclTemplates->addItems(clStrAryTemplates);
    // Without an existing template there is nothing to copy, so this source cannot be selected.
    m_apclSources[SourceTemplate]->setEnabled(!clStrAryTemplates.isEmpty());
    m_aclSchemes = CTemplateSchemes::aclRead(m_clStrDatabaseFolder);
    // The combo box keeps the order of m_aclSchemes, because fCreate uses the current index to
    // find the scheme in that list.
    for (const CTemplateSchemes::SScheme& clScheme : m_aclSchemes)
        m_pclSchemes->addItem(clScheme.clStrName);
    vSetSource(SourceScheme);
    m_pclName->setFocus();
    m_pclName->selectAll();
    vSubclassWindow(this);
}

int CNewTemplateDlg::DoModal()
{
    return exec();
}

// Rebuilds the group list from the database and selects the group with the given id. An id of 0,
// or one that is not in the list, selects the first entry.
void CNewTemplateDlg::vFillGroups(long lSelectId)
{
    m_pclGroups->clear();
    std::unique_ptr<CDB> pclGroups = pclNewTemplateOpen(DBD_TemplateGroup, m_pclDatabase, m_pclApplicationInterface,
                                                        QStringLiteral("SELECT * FROM [TEMPLATEGROUP] WHERE Name<>\"(Keine)\" ORDER BY Name"));
    for (; !pclGroups->IsEOF(); pclGroups->MoveNext())
        m_pclGroups->addItem(pclGroups->GetFieldValue(QStringLiteral("Name")).cStrGetText(), qlonglong(pclGroups->GetID()));
    pclGroups->Close();
    // Sorting moves each item together with its id, but it can change positions, so the index to
    // select is looked up only afterwards.
    m_pclGroups->model()->sort(0);
    // The list is never left empty: this entry has the id 0 because its group need not exist in
    // the database yet. fCreate adds it when the template is created.
    if (m_pclGroups->count() == 0)
        m_pclGroups->addItem(QStringLiteral("Allgemein"), qlonglong(0));
    const int iPreset = m_pclGroups->findData(qlonglong(lSelectId));
    // If id 7 stands at position 2, index 2 is selected; if it is missing, findData returns -1 and
    // index 0 is taken.
    m_pclGroups->setCurrentIndex(lSelectId != 0 && iPreset >= 0 ? iPreset : 0);
}

// Keeps m_eSource, the radio buttons and the enabled input fields in step; change the source only
// through this method.
void CNewTemplateDlg::vSetSource(ESource eSource)
{
    m_eSource = eSource;
    for (int i = 0; i < 3; ++i)
        m_apclSources[i]->setChecked(i == eSource);
    m_pclSchemes->setEnabled(eSource == SourceScheme);
    m_pclTemplates->setEnabled(eSource == SourceTemplate);
    m_pclFile->setEnabled(eSource == SourceFile);
    m_pclChooseFile->setEnabled(eSource == SourceFile);
}

void CNewTemplateDlg::vOnNewGroup()
{
    std::unique_ptr<CDB> pclGroups = pclNewTemplateOpen(DBD_TemplateGroup, m_pclDatabase, m_pclApplicationInterface, QString());
    const long lNewId = pclGroups->lNew(this);
    pclGroups->Close();
    // The list is read again even when no group was made. A result that is not positive is passed
    // on as 0, which selects the first group.
    vFillGroups(lNewId > 0 ? lNewId : 0);
}

void CNewTemplateDlg::vOnChooseFile()
{
    CInteraction::CFileChoice clChoice;
    clChoice.clStrTitle = QStringLiteral("Lokale Datei als Vorlage auswählen");
    clChoice.clStrFilter = QStringLiteral(
        "HTML-Dokument (*.htm;*.html;*.hta)|*.htm;*.html;*.hta|Active Server Page (*.asp)|*.asp;|Stylesheet (*.css)|*.css|"
        "Javascript-Bibliothek (*.js)|*.js|Visual Basic Script (*.vbs)|*.vbs|Alle Dateien (*.*)|*.*||");
    // When the choice is cancelled, a path already in the field stays as it is.
    if (CInteraction::instance().fChooseFile(clChoice, this))
        m_pclFile->setText(clChoice.clStrChosen);
}

// The result is always false, so that fCreate can show a message and leave in one statement.
bool CNewTemplateDlg::fRefuse(const QString& clStrMessage)
{
    CInteraction::instance().iMessageBox(clStrMessage, MB_OK | MB_ICONHAND, QStringLiteral("Neue Vorlage"));
    return false;
}

bool CNewTemplateDlg::fCreate()
{
    if (m_pclGroups->currentIndex() < 0 || m_pclGroups->currentText().isEmpty())
        return fRefuse(QStringLiteral("Weisen Sie der Vorlage eine Gruppe zu oder erzeugen eine neue Vorlagengruppe über Schaltfläche \"Neu\"."));
    // Serves several steps: it reads the source template, checks that the name is free, generates
    // the file name and finally duplicates the source row.
    CDBTemplate clTemplates(m_pclDatabase);
    clTemplates.vInit(m_pclDatabase, m_pclApplicationInterface);
    QString clStrSourcePath;
    CTemplateSchemes::SScheme clScheme;
    if (m_eSource == SourceScheme) {
        // With no scheme selected the index is -1 and value returns a default scheme; its empty
        // file name is refused further down.
        clScheme = m_aclSchemes.value(m_pclSchemes->currentIndex());
        clStrSourcePath = CTemplateSchemes::cStrPath(m_clStrDatabaseFolder, clScheme);
    } else if (m_eSource == SourceTemplate) {
        if (m_pclTemplates->currentIndex() < 0)
            return fRefuse(QStringLiteral("Wählen Sie zuerst eine Vorlage aus."));
        // The recordset stays open on this row, because vDuplicate works from it near the end.
        // cStrSqlTextLiteral supplies the quoting, so the placeholder has no quotes of its own.
        clTemplates.vOpen(QStringLiteral("SELECT * FROM TEMPLATE WHERE Name=%1").arg(cStrSqlTextLiteral(m_pclTemplates->currentText())));
        // In this branch the value only serves to determine the file extension; the content comes
        // from vDuplicate.
        clStrSourcePath = clTemplates.m_clStrSource;
    } else if (m_pclFile->text().isEmpty()) {
        return fRefuse(QStringLiteral("Geben Sie eine lokale Datei an."));
    } else {
        clStrSourcePath = m_pclFile->text();
    }
    const QString clStrName = m_pclName->text().trimmed();
    if (!clTemplates.IsEmptyResult(QStringLiteral("Name=?"), DBD_Template, {COleVariant(clStrName)}))
        return fRefuse(QStringLiteral("Der von Ihnen gewählte Vorlagenname ist schon vergeben.\r\nBitte wählen Sie einen anderen Namen."));
    // A scheme's file must be there: a template without its file helps nobody.
    if (m_eSource == SourceScheme && (clScheme.clStrFile.isEmpty() || !QFileInfo(clStrSourcePath).isFile()))
        return fRefuse(QStringLiteral("Die Datei \"%1\" des Vorlagenschemas kann nicht gelesen werden.").arg(clStrSourcePath));
    // Only a local file is loaded into this document. That happens before the transaction starts,
    // so a file that cannot be loaded leaves the database untouched.
    CHTMLDocument clLocal(CDBTemplate::fIsHtmlConformExtension(QFileInfo(clStrSourcePath).suffix()));
    // The document has told why it cannot be loaded.
    if (m_eSource == SourceFile && !clLocal.fLoad(clStrSourcePath))
        return false;

    QString clStrFile = clStrName;
    CKestrumNameAlphabet::vMap2InternetFilename(clStrFile);
    // Only the file name is searched, so a dot in a folder name does not count. For
    // "seite.alt.html" the last dot is at 9, and mid(10) yields "html".
    const qsizetype iDot = QFileInfo(clStrSourcePath).fileName().lastIndexOf(u'.');
    clStrFile += u'.' + (iDot >= 0 ? QFileInfo(clStrSourcePath).fileName().mid(iDot + 1) : QString());
    // Two template names may map to the same file name, so the result is also made unique among
    // the Source values.
    clStrFile = clTemplates.cStrGenerateUniqueField(clStrFile, false, DBD_Template, QStringLiteral("Source"), QString());

    // The checks of the user's input are done by now. Everything written from here on belongs to
    // this transaction, and a return before vCommit leaves it uncommitted.
    CDataModelTransaction clTransaction(m_pclDatabase, m_pclApplicationInterface);
    const QString clStrGroup = m_pclGroups->currentText();
    // Looked up by name and not by the item's id, since the fallback entry carries the id 0 and
    // has no row of its own.
    std::unique_ptr<CDB> pclGroup = pclNewTemplateOpen(DBD_TemplateGroup, m_pclDatabase, m_pclApplicationInterface,
                                                       QStringLiteral("SELECT * FROM TEMPLATEGROUP WHERE Name=%1").arg(cStrSqlTextLiteral(clStrGroup)));
    if (pclGroup->IsEOF()) {
        pclGroup->AddNew();
        pclGroup->SetFieldValue(QStringLiteral("Name"), COleVariant(clStrGroup));
        pclGroup->SetFieldValue(QStringLiteral("Description"), COleVariant(QStringLiteral("Allgemeine Vorlagengruppe")));
        pclGroup->Update();
        // After Update a DAO recordset does not stand on the added row. Without this step GetID
        // would not read the new group's id.
        pclGroup->SetBookmark(pclGroup->GetLastModifiedBookmark());
    }
    const long lGroupId = pclGroup->GetID();
    pclGroup->Close();

    CDBTemplate clNew(m_pclDatabase);
    clNew.vInit(m_pclDatabase, m_pclApplicationInterface);
    // Opened only to add a row; no existing template is wanted here.
    clNew.vOpen(QStringLiteral("SELECT * FROM TEMPLATE WHERE ID=0"));
    clNew.AddNew();
    clNew.m_clStrName = clStrName;
    clNew.m_clStrSource = clStrFile;
    clNew.m_clStrDescription = m_pclDescription->toPlainText();
    clNew.m_lTemplateGroupId = lGroupId;
    clNew.Update();
    // Moves to the stored row, so that the source path and the id used below are those of the new
    // template.
    clNew.SetBookmark(clNew.GetLastModifiedBookmark());
    if (m_eSource == SourceScheme) {
        // The row is stored before the copy because the target path is asked from it. A failed
        // copy leaves before vCommit.
        if (!CPathTools::fCopyFile(clStrSourcePath, clNew.cStrSourcePath(), false))
            return fRefuse(QStringLiteral("Fehler beim Kopieren einer Vorlage von \"%1\" nach \"%2\"").arg(clStrSourcePath, clNew.cStrSourcePath()));
        clNew.vReparseTemplate(nullptr);
    } else if (m_eSource == SourceTemplate) {
        clTemplates.vDuplicate(clStrName, &clNew);
    } else {
        // Hands over the document loaded earlier, so the local file is not loaded a second time
        // here; the scheme branch passes no document and therefore copies its file first.
        clNew.vReparseTemplate(&clLocal);
    }
    // Read while the record is still open on the new row.
    m_lTemplateId = clNew.m_lID;
    clNew.Close();
    clTemplates.Close();
    clTransaction.vCommit();
    // Sent only after the commit, so a template that could not be created is not announced. The
    // dialog also works without an interface.
    if (m_pclApplicationInterface)
        m_pclApplicationInterface->vSendChanges();
    return true;
}

void CNewTemplateDlg::accept()
{
    // After a failure the dialog stays open with its entries, so the user can correct them and try
    // again.
    if (fCreate())
        done(IDOK);
}

void CNewTemplateDlg::reject()
{
    done(IDCANCEL);
}
