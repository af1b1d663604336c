// Action labels in the visual editor: a new label through the template's
// label dialog, an existing one edited in place, and the links of a saved
// label to actions, document by document, in the link dialog.
#include "Applikationen/Kestrum/Manager/Pagepane/CPagepaneView.h"

#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/ActionLabelStyle.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Applikationen/Kestrum/Manager/Pagepane/CVerknuepfungDlg.h"
#include "BasicTools/CInteraction.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/System/MessageBoxTypes.h"
#include "Platform/Web/CDesignHost.h"

namespace {

using En_Element = CDesignHost::En_Element;

// Both refusals in vOpenActionLinks share this title: the label that does not match its saved row,
// and the template that has no documents yet.
const QString s_clStrLinkCaption = QStringLiteral("Bearbeitung der Aktionsverknüpfung(en) nicht möglich");

} // namespace

// Asks for the values of a new label in the template's dialog and pastes the tag the dialog builds
// from them. Nothing reaches the page before the dialog is confirmed, so a cancel leaves the
// document as it was.
void CPagepaneView::vInsertActionLabel()
{
    // Before a template is shown there is no page to put a label on.
    if (!m_pclTemplate || !m_pclTemplate->IsRecord())
        return;
    // Class 3 is an action label, the same value vOpenActionLinks insists on. With one selected,
    // the insert command edits that label instead of pasting another.
    if (m_pclHost->iSelectedClass() == 3) {
        vEditActionLabel();
        return;
    }
    // These strings go into the dialog as its starting values and come back changed by it. Sizes
    // are plain number texts without a unit and colours are "#rrggbb".
    QString clStrName = QStringLiteral("NeueMarke");
    QString clStrBinding;
    QString clStrDefaultAction;
    QString clStrWidth = QStringLiteral("50");
    QString clStrHeight = QStringLiteral("30");
    QString clStrColor = QStringLiteral("#ffffff");
    QString clStrBackground = QStringLiteral("#0000ff");
    QString clStrTag;
    if (m_pclTemplate->bEditActionLabelDlg(QStringLiteral("Aktionsmarke einfügen"), clStrName, clStrBinding, clStrDefaultAction, clStrWidth,
                                       clStrHeight, clStrColor, clStrBackground, clStrTag))
        m_pclHost->vPasteHtml(clStrTag);
}

// Reads the selected element's attributes, lets the dialog change them and writes them back to the
// same element. The element's class is not tested here, so a caller must make sure that a label is
// selected, as vInsertActionLabel does.
void CPagepaneView::vEditActionLabel()
{
    if (!m_pclTemplate || !m_pclTemplate->IsRecord())
        return;
    // The style is read and written as the label dialog spells it, not as the
    // engine would normalise it: the source editor and the pages read that text.
    const QString clStrStyle = QStringLiteral("style");
    const QVariantMap clMap = m_pclHost->clMapAttributes(
        En_Element::Selected, {QStringLiteral("value"), QStringLiteral("defaultaction"), QStringLiteral("actionlabelbinding"), clStrStyle});
    // The style text is split into its parts, and the dialog changes width, height and the two
    // colours directly in clStyle. clStrWrite later joins the same object into one text again.
    ActionLabelStyle::CValues clStyle = ActionLabelStyle::clRead(clMap.value(clStrStyle).toString());
    QString clStrName = clMap.value(QStringLiteral("value")).toString();
    QString clStrBinding = clMap.value(QStringLiteral("actionlabelbinding")).toString();
    QString clStrDefaultAction = clMap.value(QStringLiteral("defaultaction")).toString();
    // The dialog also delivers a finished tag, but here only the single attributes are set. The
    // element therefore stays in place and keeps its id, from which vOpenActionLinks takes the
    // saved name.
    QString clStrTag;
    if (!m_pclTemplate->bEditActionLabelDlg(QStringLiteral("Eigenschaften Aktionsmarke"), clStrName, clStrBinding, clStrDefaultAction,
                                        clStyle.clStrWidth, clStyle.clStrHeight, clStyle.clStrColor, clStyle.clStrBackground, clStrTag))
        return;
    m_pclHost->vSetAttributes(En_Element::Selected, {{QStringLiteral("value"), clStrName},
                                                     {QStringLiteral("actionlabelbinding"), clStrBinding},
                                                     {QStringLiteral("defaultaction"), clStrDefaultAction},
                                                     {clStrStyle, ActionLabelStyle::clStrWrite(clStyle)}});
}

// Follows the label from the page to the database: the element's id gives the name, name and
// template give the TVARIABLE row, and that row's ID gives the VARIABLE rows, one for each use in
// a document. The dialog opens only when every step finds something.
void CPagepaneView::vOpenActionLinks()
{
    if (m_pclHost->iSelectedClass() != 3)
        return;
    const QVariantMap clMap = m_pclHost->clMapAttributes(En_Element::Selected, {QStringLiteral("id"), QStringLiteral("value")});
    const QString clStrId = clMap.value(QStringLiteral("id")).toString();
    if (!clStrId.startsWith(QLatin1String("ATV_")))
        return;
    // Cuts off the four characters of the prefix: "ATV_Preis" becomes "Preis".
    const QString clStrLabel = clStrId.mid(4);
    CDaoRecordset clTemplateLabel(m_pclDaoDatabase);
    // The name comes out of the page's markup, so it is turned into an SQL literal before it
    // enters the statement. The template's id is part of the condition because another template
    // may use the same name.
    clTemplateLabel.Open(dbOpenSnapshot, QStringLiteral("SELECT ID FROM TVARIABLE WHERE Name = %1 AND TemplateID = %2")
                                             .arg(cStrSqlTextLiteral(clStrLabel), QString::number(m_lTemplateId)));
    // An edit changes "value" but not "id", so the two differ after a renaming: with id
    // "ATV_Preis" and value "Rabatt" the row for "Preis" may exist, yet the links would belong to
    // the old name. A label without a row is refused the same way.
    if (clTemplateLabel.IsEOF() || clStrLabel != clMap.value(QStringLiteral("value")).toString()) {
        CInteraction::instance().iMessageBox(
            QStringLiteral("Die markierte Aktionsmarke kann nicht in ihrer Verknüpfung editiert werden,\nda sie verändert oder neu "
                           "angelegt wurde. Speichern Sie zuerst die Vorlage,\nbevor Sie die Verknüpfung bearbeiten!"),
            MB_OK | MB_ICONEXCLAMATION, s_clStrLinkCaption);
        return;
    }
    const long lTemplateLabel = static_cast<long>(clTemplateLabel.GetFieldValue(0).dGetDouble());
    CDaoRecordset clLabels(m_pclDaoDatabase);
    clLabels.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM %1 WHERE TVariableID=%2").arg(QStringLiteral("VARIABLE"), QString::number(lTemplateLabel)));
    // Links hang on the documents' own rows, not on the template's label. Without such a row the
    // dialog would have nothing to select.
    if (clLabels.IsEOF()) {
        CInteraction::instance().iMessageBox(
            QStringLiteral("Es existiert zur Zeit kein Dokument auf Basis der in Bearbeitung befindlichen Vorlage.\nErstellen Sie "
                           "mindestens ein Dokument auf Basis dieser Vorlage, bevor Sie die Verknüpfung bearbeiten!"),
            MB_OK | MB_ICONEXCLAMATION, s_clStrLinkCaption);
        return;
    }
    CDaoRecordset clTemplateRow(m_pclDaoDatabase);
    clTemplateRow.Open(dbOpenSnapshot, QStringLiteral("SELECT Name FROM TEMPLATE WHERE ID = %1").arg(m_lTemplateId));
    const QString clStrTemplateName = clTemplateRow.IsEOF() ? QString() : clTemplateRow.GetFieldValue(0).cStrGetText();
    CVerknuepfungDlg clDialog(this, m_pclApplikationInterface, m_pclDaoDatabase, lTemplateLabel);
    // Has to follow the constructor, which sets titles of its own; this text replaces them.
    clDialog.vSetTitle(QStringLiteral("Aktionsverknüpfung(en) der Marke '%1' in Vorlage '%2'").arg(clStrLabel, clStrTemplateName));
    clDialog.exec();
}
