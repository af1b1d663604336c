// The table pane: editing and checking the name, and the table's functions.
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CTableSettingsDlg.h"

#include "Applikationen/Kestrum/Rowsmith/Core/CTableTemplate.h"
#include "Applikationen/Kestrum/Rowsmith/Core/DependentDataViews.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CFieldOrderDlg.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CSaveTemplateDlg.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CUserDbStructureDlg.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/PaneControls.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/RowsmithCommand.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoTableDef.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Lets the user rename a table and runs its other functions on the user database. Typing starts an
// editing state, marked by the enabled restore button, in which the structure dialog is locked;
// applying, restoring or typing the old name again ends it. The node shown belongs to the
// structure dialog and is freed by its vUpdateTree, so the handlers copy the table name before
// they change anything. The database is opened anew for each operation and released again before
// the tree is rebuilt.
constexpr int s_iMaxTableNameLength = 50;

} // namespace

CTableSettingsDlg::CTableSettingsDlg(CUserDbStructureDlg* pclStructureDlg, QWidget* pclParent)
    : QWidget(pclParent), m_pclStructureDlg(pclStructureDlg)
{
    setObjectName(QStringLiteral("TableSettingsDlg"));
    auto* pclLayout = new QVBoxLayout(this);
    auto* pclSettings = new QGroupBox(QStringLiteral("Tabelleneinstellungen"), this);
    auto* pclForm = new QFormLayout(pclSettings);
    m_pclName = new QLineEdit(pclSettings);
    m_pclName->setObjectName(QStringLiteral("9008"));
    pclForm->addRow(QStringLiteral("&Name :"), m_pclName);
    vAddApplyRestoreRow(pclForm, pclSettings, m_pclApply, m_pclRestore);
    pclLayout->addWidget(pclSettings);
    auto* pclFunctions = new QGroupBox(QStringLiteral("Tabellenfunktionen"), this);
    auto* pclButtons = new QVBoxLayout(pclFunctions);
    m_pclNewField = pclMakeButton(QStringLiteral("Neues &Feld..."), 9005, pclFunctions);
    m_pclDelete = pclMakeButton(QStringLiteral("&Löschen"), 9009, pclFunctions);
    m_pclSaveTemplate = pclMakeButton(QStringLiteral("&als DBVorlage speichern..."), 9010, pclFunctions);
    m_pclFieldOrder = pclMakeButton(QStringLiteral("Feld&reihenfolge..."), 9006, pclFunctions);
    for (QPushButton* pclButton : {m_pclNewField, m_pclDelete, m_pclSaveTemplate, m_pclFieldOrder})
        pclButtons->addWidget(pclButton);
    pclLayout->addWidget(pclFunctions);
    pclLayout->addStretch();
    m_pclApply->setEnabled(false);
    m_pclRestore->setEnabled(false);

    // The filter sees the name edit being left, which is when vValidate may show its message.
    m_pclName->installEventFilter(this);
    // textEdited comes from user input alone; the setText in vInit does not send it, so showing a
    // node starts no editing.
    connect(m_pclName, &QLineEdit::textEdited, this, [this] { vStartEditing(); });
    connect(m_pclApply, &QPushButton::clicked, this, [this] { vRunReported([this] { OnBUTTONUebernehmen(); }); });
    connect(m_pclRestore, &QPushButton::clicked, this, [this] { vRunReported([this] { vRestore(); }); });
    connect(m_pclNewField, &QPushButton::clicked, this, [this] { vRunReported([this] { OnBUTTONNewField(); }); });
    connect(m_pclDelete, &QPushButton::clicked, this, [this] { vRunReported([this] { OnBUTTONDelete(); }); });
    connect(m_pclSaveTemplate, &QPushButton::clicked, this, [this] { vRunReported([this] { OnBUTTONSaveTemplate(); }); });
    connect(m_pclFieldOrder, &QPushButton::clicked, this, [this] { vRunReported([this] { OnBUTTONFieldOrder(); }); });
    hide();
    vSubclassWindow(this);
}

// Keeps a borrowed pointer. The owner must pass null before it frees the node, as vUpdateTree
// does; the handlers return at once while the pointer is null.
void CTableSettingsDlg::vInit(const CNodeInfo* pclNode)
{
    m_pcNIAkt = pclNode;
    if (!pclNode)
        return;
    m_pclName->setText(pclNode->m_strName);
    m_pclName->setFocus();
}

bool CTableSettingsDlg::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    if (pclWatched == m_pclName && fLeftByUser(pclEvent))
        vRunReported([this] { vValidate(true); });
    // The event is passed on in any case; the check only watches it.
    return QWidget::eventFilter(pclWatched, pclEvent);
}

// Runs on every edit of the text, so each step must bear being repeated.
void CTableSettingsDlg::vStartEditing()
{
    // Must come before the check below, as vValidate returns at once when this button is disabled.
    m_pclRestore->setEnabled(true);
    for (QPushButton* pclButton : {m_pclNewField, m_pclSaveTemplate, m_pclFieldOrder})
        pclButton->setEnabled(false);
    m_pclStructureDlg->vSetValid(false);
    // Checked at once, without a message, so that "&Übernehmen" follows the text as it is typed.
    vRunReported([this] { vValidate(false); });
}

// Leaves the apply button alone; each caller disables it itself.
void CTableSettingsDlg::vEndEditing()
{
    m_pclRestore->setEnabled(false);
    for (QPushButton* pclButton : {m_pclNewField, m_pclSaveTemplate, m_pclFieldOrder})
        pclButton->setEnabled(true);
    m_pclStructureDlg->vSetValid(true);
}

// Sets the apply button from the name's length and uniqueness, and ends the editing state when the
// name is the table's own again. Without a message it serves typing, with one it serves leaving
// the edit.
void CTableSettingsDlg::vValidate(bool fWithMessage)
{
    if (!m_pclRestore->isEnabled() || !m_pcNIAkt)
        return;
    const QString clStrName = m_pclName->text();
    // 1 to 50 characters pass; an empty text or one of 51 fails.
    const bool fLengthOk = !clStrName.isEmpty() && clStrName.size() <= s_iMaxTableNameLength;
    // Compared without regard to case: for a table "Kunden" the text "KUNDEN" counts as its own
    // name, so it causes no clash with itself and ends the editing below.
    const bool fOwnName = clStrName.compare(m_pcNIAkt->m_strName, Qt::CaseInsensitive) == 0;
    bool fUnique = true;
    try {
        // The engine's own tables count as taken too.
        const std::unique_ptr<CDaoDatabase> pclDatabase = m_pclStructureDlg->pclOpenUserDatabase();
        // Stops at the first clash. fOwnName keeps the result true for the table's own entry.
        for (int i = 0; fUnique && i < pclDatabase->GetTableDefCount(); ++i) {
            CDaoTableDefInfo clInfo;
            pclDatabase->GetTableDefInfo(i, clInfo, AFX_DAO_PRIMARY_INFO);
            fUnique = fOwnName || clInfo.m_strName.compare(clStrName, Qt::CaseInsensitive) != 0;
        }
    } catch (const CException& e) {
        CKestrumException(QStringLiteral("Fehler beim Validieren des Tabellennamens"), e).ReportError(MB_OK);
        // If the tables can't be read, the name counts as taken, so that an unchecked name can't
        // be applied.
        fUnique = false;
    }
    m_pclApply->setEnabled(fLengthOk && fUnique);
    // Back at the old name there is nothing to apply, so the lock on the structure dialog is
    // lifted without a click on restore.
    if (fLengthOk && fUnique && fOwnName) {
        m_pclName->setFocus();
        m_pclApply->setEnabled(false);
        vEndEditing();
    }
    if (!fWithMessage)
        return;
    QString clStrMessage;
    if (!fUnique)
        clStrMessage = QStringLiteral("Der von Ihnen gewählte Tabellenname wird bereits verwendet.\r\nBitte wählen sie einen anderen Namen");
    // Tested second, so the message about the length replaces the one about a name in use when
    // both apply.
    if (!fLengthOk)
        clStrMessage = QStringLiteral("Der von Ihnen gewählte Tabellenname muß zwischen einem und 50 Zeichen enthalten.");
    vShowErrorMessage(clStrMessage);
}

void CTableSettingsDlg::vRestore()
{
    // The focus leaves the restore button before vEndEditing disables it; Qt would otherwise move
    // it on to another widget.
    m_pclName->setFocus();
    vEndEditing();
    // Sets the text back from the node, which still holds the name as it was before editing.
    vInit(m_pcNIAkt);
    m_pclApply->setEnabled(false);
}

// Puts each name on a line of its own in angle brackets: "A" and "B" give "\r\n<A>\r\n<B>". An
// empty list gives an empty text.
QString CTableSettingsDlg::cStrDependentList(const QStringList& clStrAryViews)
{
    QString clStrList;
    for (const QString& clStrView : clStrAryViews)
        clStrList += QStringLiteral("\r\n<") + clStrView + QLatin1Char('>');
    return clStrList;
}

void CTableSettingsDlg::OnBUTTONUebernehmen()
{
    if (!m_pcNIAkt)
        return;
    // Both names are copied, as vUpdateTree frees the node and vInit overwrites the edit.
    const QString clStrOld = m_pcNIAkt->m_strName;
    const QString clStrNew = m_pclName->text();
    const QStringList clStrAryViews = DependentDataViews::clFind(*m_pclStructureDlg->pclGetProjectDatabase(),
                                                                 m_pclStructureDlg->cStrUserDatabase(), clStrOld, clStrOld);
    // Answering no returns before anything has changed: the typed name, the editing state and the
    // lock remain.
    if (!clStrAryViews.isEmpty()
        && !fAskYesNo(QStringLiteral("Die Tabelle <%1> wird unter Umständen nach von folgenden Datensichten benötigt:").arg(clStrOld)
                          + cStrDependentList(clStrAryViews)
                          + QStringLiteral("\r\nWenn Sie den Tabellennamen jetzt ändern, müssen Sie gegebenenfalls die SQL-Kommandos in den "
                                           "Datensichten anpassen.\r\nSie sind sicher, daß sie den Tabellennamen ändern möchten?"),
                      QStringLiteral("Tabellenname ändern?")))
        return;
    m_pclName->setFocus();
    vEndEditing();
    try {
        // A plain rename: rows, ids and indexes stay as they are.
        const std::unique_ptr<CDaoDatabase> pclDatabase = m_pclStructureDlg->pclOpenUserDatabase();
        CDaoTableDef clTable(pclDatabase.get());
        clTable.Open(clStrOld);
        clTable.SetName(clStrNew);
        clTable.Close();
    } catch (const CException& e) {
        CKestrumException(QStringLiteral("Fehler beim Ändern eines Tabellennamens"), e).ReportError(MB_OK);
    }
    // Rebuilds the tree and looks for the table under its new name; the old node is gone after
    // this call, and the pane is given a new one.
    m_pclStructureDlg->vUpdateTree(clStrNew);
    m_pclStructureDlg->vSetChanged(true);
    m_pclStructureDlg->vSetValid(true);
    m_pclApply->setEnabled(false);
}

void CTableSettingsDlg::OnBUTTONNewField()
{
    if (!m_pcNIAkt)
        return;
    // The name is still needed for vUpdateTree, after the node may have been freed.
    const QString clStrTable = m_pcNIAkt->m_strName;
    QString clStrNewField;
    try {
        const std::unique_ptr<CDaoDatabase> pclDatabase = m_pclStructureDlg->pclOpenUserDatabase();
        CDaoTableDef clTable(pclDatabase.get());
        clTable.Open(m_pcNIAkt->m_strName);
        QStringList clStrAryNames;
        for (int i = 0; i < clTable.GetFieldCount(); ++i) {
            CDaoFieldInfo clInfo;
            clTable.GetFieldInfo(i, clInfo);
            clStrAryNames << clInfo.m_strName;
        }
        QString clStrName = QStringLiteral("Neues Feld");
        // Takes the first free name, ignoring case. In a table with "Neues Feld" and "Neues Feld
        // 1", i = 1 gives a taken name and i = 2 gives "Neues Feld 2".
        for (int i = 1; clStrAryNames.contains(clStrName, Qt::CaseInsensitive); ++i)
            clStrName = QStringLiteral("Neues Feld %1").arg(i);
        clTable.CreateField(clStrName, dbText, 50, 0);
        clTable.Close();
        // Set only once the field exists.
        clStrNewField = clStrName;
    } catch (const CException& e) {
        // The try block's table and database objects are already destroyed here, so the rebuild
        // opens the file anew and shows what it really holds before the error is passed on.
        m_pclStructureDlg->vUpdateTree();
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Erzeugen eines neuen Feldes"), e);
    }
    // The new field is shown selected, with its settings to edit: a click
    // that seemed to do nothing would make a second field.
    m_pclStructureDlg->vUpdateTree(clStrTable, clStrNewField);
    m_pclStructureDlg->vSetChanged(true);
}

void CTableSettingsDlg::OnBUTTONDelete()
{
    if (!m_pcNIAkt)
        return;
    const QString clStrTable = m_pcNIAkt->m_strName;
    const QStringList clStrAryViews = DependentDataViews::clFind(*m_pclStructureDlg->pclGetProjectDatabase(),
                                                                 m_pclStructureDlg->cStrUserDatabase(), clStrTable, clStrTable);
    // The text depends on whether data views may still use the table: if so they are listed and
    // the loss of their parameters is mentioned too.
    const QString clStrQuestion =
        clStrAryViews.isEmpty()
            ? QStringLiteral("Sie sind sicher, daß sie die Tabelle <%1> wirklich löschen wollen?\nAlle Daten in dieser Tabelle gehen unwiderruflich verloren.")
                  .arg(clStrTable)
            : QStringLiteral("Die Tabelle <%1> wird unter Umständen nach von folgenden Datensichten benötigt:").arg(clStrTable)
                  + cStrDependentList(clStrAryViews)
                  + QStringLiteral("\r\nSie sind sicher, daß sie die Tabelle wirklich löschen wollen?\nAlle datensichtspezifischen Parameter und alle "
                                   "Daten in dieser Tabelle gehen unwiderruflich verloren.");
    if (!fAskYesNo(clStrQuestion, QStringLiteral("Tabelle löschen?")))
        return;
    try {
        // The temporary database object lives until the end of this statement, so it is gone
        // before the tree is rebuilt.
        m_pclStructureDlg->pclOpenUserDatabase()->DeleteTableDef(clStrTable);
    } catch (const CException& e) {
        m_pclStructureDlg->vUpdateTree();
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Löschen einer Tabelle"), e);
    }
    // The rebuild still looks for the deleted name; as it is no longer found, the first table is
    // selected, or the pane for a new table opens when none is left.
    m_pclStructureDlg->vUpdateTree();
    m_pclStructureDlg->vSetChanged(true);
}

void CTableSettingsDlg::OnBUTTONSaveTemplate()
{
    if (!m_pcNIAkt)
        return;
    const QString clStrTable = m_pcNIAkt->m_strName;
    CSaveTemplateDlg clDialog(clStrTable, this);
    if (clDialog.exec() != QDialog::Accepted)
        return;
    // Opened only after the dialog was accepted. The database is also handed to the saving, which
    // may have to write the rows and not just the structure.
    const std::unique_ptr<CDaoDatabase> pclDatabase = m_pclStructureDlg->pclOpenUserDatabase();
    CTableTemplate clTemplate = CTableTemplate::clOfTable(*pclDatabase, clStrTable);
    clTemplate.vSaveToFile(clDialog.cStrChosenPath(), clDialog.fWithData(), pclDatabase.get());
}

void CTableSettingsDlg::OnBUTTONFieldOrder()
{
    if (!m_pcNIAkt)
        return;
    const QString clStrTable = m_pcNIAkt->m_strName;
    try {
        QStringList clStrAryNames;
        {
            // The inner block ends the life of the table and the database before the dialog opens.
            const std::unique_ptr<CDaoDatabase> pclDatabase = m_pclStructureDlg->pclOpenUserDatabase();
            CDaoTableDef clTable(pclDatabase.get());
            clTable.Open(clStrTable);
            for (int i = 0; i < clTable.GetFieldCount(); ++i) {
                CDaoFieldInfo clInfo;
                clTable.GetFieldInfo(i, clInfo);
                clStrAryNames << clInfo.m_strName;
            }
        }
        // The file stays free while the user chooses.
        CFieldOrderDlg clDialog(clStrAryNames, this);
        // The table is rebuilt only for a confirmed order that really differs. The template is
        // read afresh from the table, given the new order and then used for the rebuild in the
        // same database.
        if (clDialog.exec() == QDialog::Accepted && clDialog.fChanged()) {
            const std::unique_ptr<CDaoDatabase> pclDatabase = m_pclStructureDlg->pclOpenUserDatabase();
            CTableTemplate clTemplate = CTableTemplate::clOfTable(*pclDatabase, clStrTable);
            clTemplate.vSetFieldOrder(clDialog.clOrder());
            clTemplate.vRebuildTable(*pclDatabase, {});
        }
    } catch (const CException& e) {
        // As after a failed new field, the tree is read again before the error goes on, since the
        // rebuild may have stopped partway.
        m_pclStructureDlg->vUpdateTree();
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Umsortieren der Felder"), e);
    }
    m_pclStructureDlg->vUpdateTree();
    m_pclStructureDlg->vSetChanged(true);
}
