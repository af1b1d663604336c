// The source side of the selection window: the source combo, the numbered
// labels and info texts of each source kind, and the field combos filled
// from the project database.
#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeDlgSelection.h"

#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CComboFiller.h"
#include "Exception/CheckReport.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "UiTools/EditableList/CEditableListCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// The names in these lists are separated by U+00DE. vOnSelchangeDataView uses them crosswise: a
// text combo wants the text names and avoids the ID names, an ID combo the other way round.
const QString s_clStrIdNames = QStringLiteral("ID\u00DE" "AutoId\u00DE" "ArtikelNr\u00DE" "ArtikelNummer");
const QString s_clStrTextNames = QStringLiteral("Name\u00DE" "Artikel\u00DE" "Hersteller\u00DE" "Bezeichnung\u00DE" "Ort\u00DE" "Wohnort");
const QString s_clStrNoIndexField = QStringLiteral("Kein Indexfeld vorhanden");
// cStrNumberedLabel recognises this text by comparison, so a limit label with other wording would
// get the ampersand it is meant to go without.
const QString s_clStrLimitQuestion = QStringLiteral("Wieviele Einträge dürfen gleichzeitig selektiert werden ?");
const QString s_clStrBitMask = QStringLiteral("In der Aktion wird eine bit-kodierte Maske der ausgewählten %1 eingesetzt.\r\n");
const QString s_clStrVaryingCount = QStringLiteral("Der Wert für die Anzahl der maximal selektierbaren Einträge kann größer sein als die "
                                                   "aktuelle Anzahl der Datensätze, so daß die Datensatzanzahl variieren darf.\r\n(Siehe Onlinehilfe).");

// The source kinds' texts in the source combo; kinds 2 and 3 are shown, not offered.
QString cStrSourceText(long lKind)
{
    // A kind without a case of its own counts as typed text, as it does in the switch of
    // vOnSelchangeSource.
    switch (lKind) {
    case AQ_Datensicht: return QStringLiteral("Feldinhalt aus einer Datensicht");
    case 2: return QStringLiteral("Dokumente");
    case 3: return QStringLiteral("Ressourcen");
    default: return QStringLiteral("Text (oder Zahl) selbst eingeben");
    }
}

// The rows of an ID, Name query.
QList<std::pair<QString, long>> aclNamedRows(CDaoDatabase* pclDatabase, const QString& clStrQuery)
{
    QList<std::pair<QString, long>> aclItems;
    CDaoRecordset clRows(pclDatabase);
    clRows.Open(dbOpenSnapshot, clStrQuery);
    // The query has to select the ID first and the name second; the pair holds them the other way
    // round, as the combos take them.
    for (; !clRows.IsEOF(); clRows.MoveNext())
        aclItems.append({clRows.GetFieldValue(1).cStrGetText(), long(clRows.GetFieldValue(0).dGetDouble())});
    clRows.Close();
    return aclItems;
}

// The columns of the table's definition, (name, index from 0). A table that
// had to be made anew is reported; the list goes on with what it has.
QList<std::pair<QString, long>> aclTableColumns(CTableDeclaration& clTable)
{
    QList<std::pair<QString, long>> aclItems;
    std::unique_ptr<CDaoTableDef> pclTableDef;
    if (clTable.fCreateNewTableDef(pclTableDef))
        vReportFailedCondition("false == pclAktDb->fCreateNewTableDef ( &pclDaoTableDef )", __FILE__, __LINE__, true);
    // Without a definition the list is empty, and the combo filled from it has just its extra
    // first text to offer.
    if (!pclTableDef)
        return aclItems;
    const int iCount = pclTableDef->GetFieldCount();
    for (int i = 0; i < iCount; ++i) {
        CDaoFieldInfo clInfo;
        pclTableDef->GetFieldInfo(i, clInfo, AFX_DAO_PRIMARY_INFO);
        // The column's position in the definition serves as its id, so 0 is a valid choice and
        // "none" has to be -1.
        aclItems.append({clInfo.m_strName, long(i)});
    }
    return aclItems;
}

} // namespace

// Puts the running number before the text, with an ampersand that makes it the shortcut to the
// label's buddy: "&4. Aus welcher ..." is reached with Alt+4. The limit label has no buddy, and Qt
// would show its ampersand as a plain character.
QString CTypeDlgSelection::cStrNumberedLabel(const QString& clStrText)
{
    const QString clStrLabel =
        QStringLiteral("%1%2. %3").arg(clStrText.compare(s_clStrLimitQuestion, Qt::CaseInsensitive) == 0 ? QString() : QStringLiteral("&"),
                                       QString::number(m_iLabelCounter), clStrText);
    // The number moves on with the call, so labels must be made in the order in which they stand
    // in the window.
    ++m_iLabelCounter;
    return clStrLabel;
}

void CTypeDlgSelection::vShowSource()
{
    // The bindings of the source shown before are dropped, so that filling a combo does not write
    // into a setting it no longer stands for.
    m_aclBindings = {};
    m_pclSingle->setChecked(!m_clHandler.m_fMultiSel);
    m_pclMultiple->setChecked(m_clHandler.m_fMultiSel);
    // Documents and resources are not offered: such a parameter keeps its source until the user picks one.
    m_pclSource->setCurrentIndex(m_pclSource->findText(cStrSourceText(m_clHandler.m_lSourceKind), Qt::MatchStartsWith));
    // Setting the combo's index does not raise activated, so the change has to be carried out by a
    // direct call.
    vOnSelchangeSource();
}

void CTypeDlgSelection::vShowSourceControls(bool fValueList)
{
    for (QWidget* pclWidget : {static_cast<QWidget*>(m_pclListLabel), static_cast<QWidget*>(m_pclList), static_cast<QWidget*>(m_pclUp),
                               static_cast<QWidget*>(m_pclDown), static_cast<QWidget*>(m_pclAdd), static_cast<QWidget*>(m_pclRemove),
                               static_cast<QWidget*>(m_pclTextInfoLine), static_cast<QWidget*>(m_pclTextInfo)})
        pclWidget->setVisible(fValueList);
    m_pclSourceInfoLine->setVisible(!fValueList);
    m_pclSourceInfo->setVisible(!fValueList);
    // The combos are hidden for a start; vOnSelchangeSource then shows those its source kind
    // needs.
    for (int i = 0; i < 4; ++i) {
        m_apclComboLabels[i]->setVisible(false);
        m_apclCombos[i]->setVisible(false);
    }
}

void CTypeDlgSelection::vShowLimitGroup()
{
    m_pclLimitLabel->setText(cStrNumberedLabel(s_clStrLimitQuestion));
    for (QWidget* pclWidget : {static_cast<QWidget*>(m_pclLimitLabel), static_cast<QWidget*>(m_pclMinOn), static_cast<QWidget*>(m_pclMin),
                               static_cast<QWidget*>(m_pclMaxOn), static_cast<QWidget*>(m_pclMax)})
        pclWidget->setVisible(true);
}

// Rebuilds the window's lower part for the chosen source: visible controls, numbered labels, info
// text, bindings and combo contents. It runs after the user picks a source, when a parameter is
// shown and when the selection mode changes, since labels and combos depend on the mode as well.
void CTypeDlgSelection::vOnSelchangeSource()
{
    // No item is selected while documents or resources are shown; the handler then keeps the kind
    // it has.
    if (m_pclSource->currentIndex() != -1) {
        const long lKind = long(m_pclSource->currentData().toLongLong());
        // Conditions name typed texts only: a new source lets the write look at them again.
        if (!m_fLoading && lKind != m_clHandler.m_lSourceKind)
            m_fRowsMoved = true;
        m_clHandler.m_lSourceKind = lKind;
    }
    // The labels 1 and 2 are fixed. For a data view with a single choice the limits get 3 and the
    // combos 4 to 7; for documents the first two combos get 3 and 4, the limits 5 and the field
    // combo 6.
    m_iLabelCounter = 3;
    const bool fMultiple = m_clHandler.m_fMultiSel;
    const auto vShowCombo = [this](int iCombo, const QString& clStrLabel) {
        m_apclComboLabels[iCombo]->setText(cStrNumberedLabel(clStrLabel));
        m_apclComboLabels[iCombo]->setVisible(true);
        m_apclCombos[iCombo]->setVisible(true);
    };
    switch (m_clHandler.m_lSourceKind) {
    case AQ_Datensicht:
        vShowSourceControls(false);
        vShowLimitGroup();
        vShowCombo(0, QStringLiteral("Aus welcher Datensicht soll der Feldinhalt stammen ?"));
        vShowCombo(1, QStringLiteral("Aus welchem Feld soll der Auswahltext stammen ?"));
        if (fMultiple) {
            vShowCombo(2, QStringLiteral("Welches Feld hat einen eindeutig unterscheidbaren Inhalt (ID) ?"));
            m_pclSourceInfo->setText(s_clStrBitMask.arg(QStringLiteral("Feldinhalte")) + s_clStrVaryingCount);
        } else {
            vShowCombo(2, QStringLiteral("Aus welchem Feld soll der einzusetzende Text stammen ?"));
            vShowCombo(3, QStringLiteral("Welches Feld hat einen eindeutig unterscheidbaren Inhalt (ID) ?"));
            m_pclSourceInfo->setText(QStringLiteral("Der Auswahltext erscheint in dem Verknüpfungsmanager einer Aktionsmarke.\r\n"
                                                    "Der einzusetzende Text wird in dem Dokument eingesetzt."));
        }
        // Must be set before the fill, which takes the table to preselect from this binding and
        // writes the choice back through it.
        m_aclBindings[0] = {&m_clHandler.m_lSourceTableId, QString(), QString()};
        vFillComboChain(0, aclNamedRows(m_pclDatabase, QStringLiteral("SELECT ID, Name FROM SOURCETABLE")), {QString()});
        // The combo's current entry is tracked by the model, so the selected data view stays
        // selected while the entries change places.
        m_apclCombos[0]->model()->sort(0);
        // Showing the source is not a choice of another data view: with the flag set,
        // vOnSelchangeDataView would throw away the stored field ids.
        m_fUserChange = false;
        vOnSelchangeDataView();
        m_fUserChange = true;
        vUpdateLimits(false);
        break;
    case 2:
    case 3: {
        const bool fDocuments = m_clHandler.m_lSourceKind == 2;
        vShowSourceControls(false);
        vShowCombo(0, fDocuments ? QStringLiteral("Die Dokumente welcher Präsentation sollen angezeigt werden ?")
                                 : QStringLiteral("Ressourcen welcher Ressourcegruppe ?"));
        vShowCombo(1, fDocuments ? QStringLiteral("Die Dokumente welcher Dokumentengruppe sollen angezeigt werden ?")
                                 : QStringLiteral("Ressourcen welches Ressourcetypes ?"));
        vShowLimitGroup();
        vShowCombo(2, QStringLiteral("Aus welchem Feld soll der Auswahltext stammen ?"));
        const QString clStrObjects = fDocuments ? QStringLiteral("Dokumente") : QStringLiteral("Ressourcen");
        m_pclSourceInfo->setText(fMultiple ? s_clStrBitMask.arg(clStrObjects) + s_clStrVaryingCount
                                 : fDocuments
                                     ? QStringLiteral("Das ausgewählte Dokumentobjekt wird in der Aktion eingesetzt.\r\nAuf die einzelnen "
                                                      "Objektinformationen kann mit Hilfe eines Parameterdetails zugegriffen werden\r\n"
                                                      "(z.B. %%Dokumentenauswahl.Name%%, Siehe Onlinehilfe).")
                                     : QStringLiteral("Das ausgewählte Ressourceobjekt wird in der Aktion eingesetzt.\r\nAuf die einzelnen "
                                                      "Objektinformationen kann mit Hilfe eines Parameterdetails zugegriffen werden "
                                                      "(z.B. %%Ressourceauswahl.Name%%)."));
        // The handler keeps what these combos choose only while the parameter is shown;
        // its keys 4 to 9 are resource group, type and resource, presentation, document group and document.
        m_aclBindings = {};
        // Combo i writes to entry i for resources and to entry 3 + i for documents, so the choices
        // for the two kinds do not overwrite each other.
        for (int i = 0; i < 3; ++i)
            m_aclBindings[size_t(i)].plSetting = &m_clHandler.m_alUnusedIds[fDocuments ? 3 + i : i];
        if (fDocuments) {
            vFillComboChain(0, aclNamedRows(m_pclDatabase, QStringLiteral("SELECT ID, Name FROM PRESENTATION")), {QStringLiteral("Alle Präsentationen")});
            vFillComboChain(1, aclNamedRows(m_pclDatabase, QStringLiteral("SELECT ID, Name FROM DOCUMENTGROUP")),
                            {QStringLiteral("Aus allen Dokumentengruppen")});
            CDBDocument clDocuments(m_pclDatabase);
            vFillColumnCombo(aclTableColumns(clDocuments));
        } else {
            vFillComboChain(0, aclNamedRows(m_pclDatabase, QStringLiteral("SELECT ID, Name FROM RESOURCEGROUP")),
                            {QStringLiteral("Aus allen Ressourcengruppen")});
            // The resource types come from this fixed list and not from a table; the number beside
            // a name is what the setting receives.
            vFillComboChain(1, {{QStringLiteral("Bild (Image)"), 1}, {QStringLiteral("Javaprogramm (Applet)"), 2}, {QStringLiteral("Sonstiges"), 3},
                                {QStringLiteral("Audio-/Video (Sound/Movie)"), 4}, {QStringLiteral("Bibliothek (JS, VB, CSS)"), 5},
                                {QStringLiteral("Textbasierte Ressource"), 6}},
                            {QStringLiteral("Aus allen Ressourcentypen")});
            CDBResource clResources(m_pclDatabase);
            vFillColumnCombo(aclTableColumns(clResources));
        }
        vUpdateLimits(false);
        break;
    }
    default:
        vShowSourceControls(true);
        vShowLimitGroup();
        m_pclListLabel->setText(cStrNumberedLabel(fMultiple ? QStringLiteral("Geben Sie den darzustellenden Text ein.")
                                                            : QStringLiteral("Geben Sie den darzustellenden und einzufügenden Text ein.")));
        m_pclTextInfo->setText(fMultiple ? s_clStrBitMask.arg(QStringLiteral("Texteinträge")) + QStringLiteral("(Siehe Onlinehilfe).")
                                         : QStringLiteral("Der anzuzeigende Text erscheint in dem Verknüpfungsmanager einer Aktionsmarke.\r\n"
                                                          "Der dazugehörige einzusetzende Text wird in dem Dokument eingesetzt."));
        // After a switch by the user the list may still be empty, as vReadParameter leaves it for
        // other sources. The handler for the selection mode fills in default texts and brings the
        // rows to the number the mode needs.
        if (!m_fLoading)
            fMultiple ? vOnMultipleSelection() : vOnSingleSelection();
        break;
    }
}

// Takes over the data view chosen in combo 0 and refills the field combos with its fields. For
// documents and resources it stops after storing the choice, as the other combos do not depend on
// it there.
void CTypeDlgSelection::vOnSelchangeDataView()
{
    if (m_apclCombos[0]->currentIndex() != -1 && m_aclBindings[0].plSetting)
        *m_aclBindings[0].plSetting = long(m_apclCombos[0]->currentData().toLongLong());
    if (m_clHandler.m_lSourceKind != AQ_Datensicht)
        return;
    // The old ids belong to the fields of another data view. With -1 there is no stored choice,
    // and the wanted names can decide.
    if (m_fUserChange)
        m_clHandler.m_lDisplayFieldId = m_clHandler.m_lValueFieldId = m_clHandler.m_lIndexFieldId = -1;
    m_aclBindings[1] = {&m_clHandler.m_lDisplayFieldId, s_clStrTextNames, s_clStrIdNames};
    QStringList clStrAryExtras = {QString()};
    // Combo 2 changes its meaning with the mode: the ID field for several choices, the field of
    // the inserted text for a single one, where the ID field moves to combo 3.
    if (m_clHandler.m_fMultiSel) {
        m_aclBindings[2] = {&m_clHandler.m_lIndexFieldId, s_clStrIdNames, s_clStrTextNames};
    } else {
        m_aclBindings[2] = {&m_clHandler.m_lValueFieldId, s_clStrTextNames, s_clStrIdNames};
        m_aclBindings[3] = {&m_clHandler.m_lIndexFieldId, s_clStrIdNames, s_clStrTextNames};
        clStrAryExtras.append(QString());
    }
    // The number of extra texts decides how many combos are filled: two for several choices, three
    // for a single one. The last is the ID combo in both cases, so this text belongs at the end.
    clStrAryExtras.append(s_clStrNoIndexField);
    vFillComboChain(1,
                    aclNamedRows(m_pclDatabase, QStringLiteral("SELECT ID, Name FROM FIELDBINDING WHERE (SourceTableId = %1) ORDER BY POSITION")
                                                    .arg(m_clHandler.m_lSourceTableId)),
                    clStrAryExtras);
}

void CTypeDlgSelection::vOnSelchangeFieldCombo(int iCombo)
{
    // Without a selected entry or a bound setting, the handler's values stay as they are.
    if (m_apclCombos[iCombo]->currentIndex() != -1 && m_aclBindings[iCombo].plSetting)
        *m_aclBindings[iCombo].plSetting = long(m_apclCombos[iCombo]->currentData().toLongLong());
}

void CTypeDlgSelection::vFillColumnCombo(const QList<std::pair<QString, long>>& aclColumns)
{
    // Without a choice the column "Name" is wanted.
    long& lWanted = *m_aclBindings[2].plSetting;
    // The setting doubles as the preselection for the fill below: with the columns ID and Name it
    // becomes 1. If there is no such column, it stays -1. Binding 2 must point to a setting before
    // this method is called.
    if (lWanted == -1) {
        const auto itName = std::find_if(aclColumns.cbegin(), aclColumns.cend(), [](const std::pair<QString, long>& clColumn) {
            return clColumn.first.compare(QStringLiteral("Name"), Qt::CaseInsensitive) == 0;
        });
        if (itName != aclColumns.cend())
            lWanted = itName->second;
    }
    vFillComboChain(2, aclColumns, {QString()});
}

// Fills neighbouring combos with the same items in one pass. Combo iFirst + i takes its stored
// choice and its wanted and avoided names from the binding of the same number, and extra text i as
// its own. Bindings therefore have to be set before the call.
void CTypeDlgSelection::vFillComboChain(int iFirst, const QList<std::pair<QString, long>>& aclItems, const QStringList& clStrAryExtraTexts)
{
    std::vector<CComboFiller::SCombo> aclChain;
    for (qsizetype i = 0; i < clStrAryExtraTexts.size(); ++i) {
        const SBinding& clBinding = m_aclBindings[size_t(iFirst + i)];
        aclChain.push_back({m_apclCombos[size_t(iFirst + i)], clBinding.plSetting ? *clBinding.plSetting : -1, clBinding.clStrWantedNames,
                            clBinding.clStrAvoidedNames, clStrAryExtraTexts[i]});
    }
    CComboFiller clFiller(aclChain);
    for (const auto& [clStrText, lId] : aclItems)
        clFiller.vAddItem(clStrText, lId);
    // The selected entries are read back only after this, once the filler has seen the whole list
    // of items.
    clFiller.vFinish();
    for (qsizetype i = 0; i < clStrAryExtraTexts.size(); ++i) {
        QComboBox* pclCombo = m_apclCombos[size_t(iFirst + i)];
        const SBinding& clBinding = m_aclBindings[size_t(iFirst + i)];
        // Keeps the combo closed in a read-only window, whatever the filling did to its state.
        if (m_fReadOnly)
            pclCombo->setEnabled(false);
        // The handler takes over what the combo now shows, which may differ from the stored id if
        // that id is not among the items.
        if (pclCombo->currentIndex() != -1 && clBinding.plSetting)
            *clBinding.plSetting = long(pclCombo->currentData().toLongLong());
    }
}
