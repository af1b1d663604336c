// The Parameter tab's renames of categories and parameters (a parameter's
// references in the action body follow its name) and its description dialog.
#include "Applikationen/Kestrum/Manager/Actiondesk/CTabDlgParameter.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCoding.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CActiondeskView.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CDescriptionDlg.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CNodeData.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CRenameParameterDlg.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CTabDlgBodyCode.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/ParameterReferences.h"
#include "BasicTools/AlarmBeep.h"
#include "Exception/CKestrumException.h"
#include "Syntaxpane/CSyntaxpane.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

// ---- Renaming and the description.

void CTabDlgParameter::vOnRename()
{
    // Stores pending edits before the rows are written and the action is reloaded below.
    vApplyParameterChanges();
    QTreeWidgetItem* pclItem = m_pclTree->currentItem();
    CNodeData* pclData = pclNode(pclItem);
    if (!pclData) {
        vAlarmBeep();
        return;
    }
    const QString clStrText = pclItem->text(0);
    if (pclData->m_fIsCategory) {
        CRenameParameterDlg clDialog(m_pclRows, clStrText, true, {}, this);
        if (clDialog.exec() != QDialog::Accepted || clDialog.m_clStrNewName == clStrText)
            return;
        // A category has no row of its own. Its new text goes into the tree, and vRenumberAndWrite
        // copies it as Group to each parameter below. The action body is not touched.
        pclItem->setText(0, clDialog.m_clStrNewName);
        vRenumberAndWrite(true);
        return;
    }
    // "Bild(Nr)": the base name "Bild" is renamed, the index suffix stays.
    const qsizetype iOpen = clStrText.indexOf(u'(');
    // "Bild(Nr)" gives the base "Bild" and the suffix "(Nr)"; a name without a bracket is all
    // base, with an empty suffix.
    const QString clStrBase = iOpen == -1 ? clStrText : clStrText.left(iOpen);
    const QString clStrSuffix = iOpen == -1 ? QString() : clStrText.mid(iOpen);
    // The id is copied because the reload after the rename can replace the nodes, and
    // vSelectParameter then needs something that still holds.
    const long lId = pclData->m_lParameterId;
    pclData->vPosition();
    // Must be read before clIndexedNames, which runs m_pclRows to its end and so leaves this row.
    const bool fIsIndex = m_pclRows->m_lType == CPT_Index;
    const QHash<long, QString> clIndexed = fIsIndex ? clIndexedNames(lId) : QHash<long, QString>();
    // Gives the dialog the full names that a new base would lead to. For an index "Nr" with
    // "Bild(Nr)" below it, the base "Zeile" yields "Zeile" and "Bild(Zeile)".
    const auto fnFullNames = [clStrBase, clStrSuffix, clIndexed](const QString& clStrNewBase) {
        QStringList clStrAryNames = {clStrNewBase + clStrSuffix};
        for (const QString& clStrIndexed : clIndexed)
            clStrAryNames.append(QString(clStrIndexed).replace(u'(' + clStrBase + clStrSuffix + u')', u'(' + clStrNewBase + clStrSuffix + u')'));
        return clStrAryNames;
    };
    CRenameParameterDlg clDialog(m_pclRows, clStrBase, false, fnFullNames, this);
    if (clDialog.exec() == QDialog::Accepted && clDialog.m_clStrNewName != clStrBase) {
        // The dialog handles only the base, so the suffix is put back here; vRenameParameter
        // expects full names on both sides.
        vRenameParameter(lId, clStrText, clDialog.m_clStrNewName + clStrSuffix, fIsIndex);
        // The change notices reload the action, which selects its first parameter: the renamed one stays the current one.
        vSelectParameter(lId);
    }
    m_pclRename->setFocus();
}

// Searches by id, so it also works on nodes built anew. Without a match the selection stays as it
// is.
void CTabDlgParameter::vSelectParameter(long lId)
{
    for (const std::unique_ptr<CNodeData>& pclOwned : m_aclNodes)
        if (!pclOwned->m_fIsCategory && pclOwned->m_lParameterId == lId) {
            m_pclTree->setCurrentItem(pclOwned->m_hTreeItem);
            return;
        }
}

// Although const, it moves the shared cursor and leaves m_pclRows at its end; callers must
// position it again before they read a row.
QHash<long, QString> CTabDlgParameter::clIndexedNames(long lIndexId) const
{
    QHash<long, QString> clNames;
    for (m_pclRows->MoveFirst(); !m_pclRows->IsEOF(); m_pclRows->MoveNext())
        if (m_pclRows->m_lIndexedBy == lIndexId)
            clNames.insert(m_pclRows->m_lID, m_pclRows->m_clStrName);
    return clNames;
}

// Works in three steps: names and body are computed in memory, then stored together in one
// transaction, and only after the commit are the editor and the tree brought up to date.
void CTabDlgParameter::vRenameParameter(long lId, const QString& clStrOldName, const QString& clStrNewName, bool fIsIndex)
{
    QHash<long, QString> clNewNames = {{lId, clStrNewName}};
    QString clStrBody = m_pclAction->cStrGetCode();
    const QString& clStrMarker = m_pclAction->m_clStrParameterMarker;
    if (fIsIndex) {
        const QHash<long, QString> clIndexed = clIndexedNames(lId);
        for (auto it = clIndexed.cbegin(); it != clIndexed.cend(); ++it) {
            // The brackets are part of the search text, so only the index is replaced: with "Nr"
            // renamed to "Zeile", "NrListe(Nr)" becomes "NrListe(Zeile)" and keeps its front part.
            const QString clStrRenamed = QString(it.value()).replace(u'(' + clStrOldName + u')', u'(' + clStrNewName + u')');
            clNewNames.insert(it.key(), clStrRenamed);
            clStrBody = cStrReplaceParameterReferences(clStrBody, clStrMarker, it.value(), clStrRenamed);
        }
    }
    // The index's own name comes last, so that the loop above still finds the indexed names in the
    // body in their old form.
    clStrBody = cStrReplaceParameterReferences(clStrBody, clStrMarker, clStrOldName, clStrNewName);
    {
        CDataModelTransaction clTransaction(m_pclRows->m_pDatabase, m_pclView->m_pclApplikationInterface);
        for (auto it = clNewNames.cbegin(); it != clNewNames.cend(); ++it) {
            // The hash has no fixed order, so each row is looked up by its id. A missing row
            // throws before the commit.
            if (!m_pclRows->FindFirstValue(QStringLiteral("ID"), it.key()))
                THROW_KESTRUM(QStringLiteral("Aktionsparameter #%1 nicht gefunden").arg(it.key()));
            m_pclRows->Edit();
            m_pclRows->m_clStrName = it.value();
            m_pclRows->Update();
        }
        m_pclAction->vSetCode(clStrBody, false);
        // The store reports its own failure; the names must not go without the body.
        if (m_pclAction->cStrGetCode() != clStrBody)
            THROW_KESTRUM(QStringLiteral("Fehler beim Speichern des Codes einer Aktion"));
        clTransaction.vCommit();
    }
    // Sent after the transaction's block has ended, when names and body are both stored, since the
    // notices make the action reload.
    vSendChangesUnlessInTransaction(m_pclView->m_pclApplikationInterface);
    m_pclRows->Requery();
    // The Code page shows the rewritten body.
    CSyntaxpane& clEditor = m_pclView->pclTabBodyCode()->clEditor();
    clEditor.SetText(clStrBody);
    // The editor now shows exactly the stored body, so it must not count as an unsaved edit.
    clEditor.vSetModified(false);
    // Nodes are matched by id and not through an item kept from before the notices. The loop
    // covers the renamed parameter and, for an index, those it indexes.
    for (const std::unique_ptr<CNodeData>& pclOwned : m_aclNodes)
        if (!pclOwned->m_fIsCategory && clNewNames.contains(pclOwned->m_lParameterId))
            pclOwned->m_hTreeItem->setText(0, clNewNames.value(pclOwned->m_lParameterId));
}

// The dialog edits a copy of the text. Accepting changes only the field on the tab; the row gets
// it with the next vApplyParameterChanges, and cancelling leaves the field as it was.
void CTabDlgParameter::vOnDescription()
{
    CDescriptionDlg clDialog(m_pclDescription->toPlainText(), this);
    if (clDialog.exec() == QDialog::Accepted)
        m_pclDescription->setPlainText(clDialog.m_clStrText);
    m_pclDescriptionButton->setFocus();
}
