/*
 * Edits the parameters of an action as a tree of categories and parameters, with a form for the
 * type of the selected one. A reload queries the rows, rebuilds the tree and its nodes and shows
 * the first parameter; a new selection first writes the edits of the node being left, then fills
 * the controls from the new row. The steps share the recordset m_pclRows, which several helpers
 * scroll or requery, so a node has to position it again before its row is read or written.
 * m_pclCurrentNode names the node whose edits are pending and is null when there is nothing to
 * apply.
 */
#include "Applikationen/Kestrum/Manager/Actiondesk/CTabDlgParameter.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCoding.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Datenbank/DBSelection/CDBSelectionTypeHandler.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CActiondeskView.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CNodeData.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CParameterTreeDelegate.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeDlgColor.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeDlgDocument.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeDlgFieldMask.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeDlgFloat.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeDlgIndex.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeDlgNumber.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeDlgResource.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeDlgResourceGroup.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeDlgSelection.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeDlgSourceTable.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeDlgText.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/MoveButtonPictures.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/ReportedCommand.h"
#include "BasicTools/CMenu.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Exception/CKestrumException.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStackedLayout>
#include <QTreeWidget>

#include <algorithm>
#include <exception>
#include <functional>

namespace {

// Base name of the category appended after the real ones; vAppendPlaceholder counts it up when a
// group already bears it.
const QString s_clStrPlaceholder = QStringLiteral("Neue Kategorie");

// The type combo's entries in their order.
const struct {
    const char* pszText;
    // The type number, kept as the entry's data. Multiple selection has no entry of its own:
    // vSelectType shows it as "Auswahl".
    long lType;
} s_aclTypeEntries[] = {
    {"Text", 1}, {"Zahl", 2}, {"Fließkommazahl", 9}, {"Farbe", 3}, {"Auswahl", 4}, {"Ressource", 5},
    {"Dokument", 8}, {"Datensicht", 6}, {"Datensichtfeldmaske", 11}, {"Ressourcengruppe", 12}, {"Index", 10},
};

// The type window of a slot (the slot is the type number).
CTypeFormView* pclCreateTypeWindow(CTabDlgParameter* pclTab, int iSlot)
{
    switch (iSlot) {
    case CPT_Text: return new CTypeDlgText(pclTab);
    case CPT_Zahl: return new CTypeDlgNumber(pclTab);
    case CPT_Farbe: return new CTypeDlgColor(pclTab);
    case CPT_Ressource: return new CTypeDlgResource(pclTab);
    case CPT_Datensicht: return new CTypeDlgSourceTable(pclTab);
    case CPT_Dokument: return new CTypeDlgDocument(pclTab);
    case CPT_Fliesskomma: return new CTypeDlgFloat(pclTab);
    case CPT_Index: return new CTypeDlgIndex(pclTab);
    case CPT_Feldmaske: return new CTypeDlgFieldMask(pclTab);
    case CPT_Ressourcengruppe: return new CTypeDlgResourceGroup(pclTab);
    // Both selection slots report type 4: a type-13 parameter is written back as 4.
    case CPT_Auswahl:
    case CPT_Mehrfachauswahl: return new CTypeDlgSelection(pclTab);
    // Numbers without a form, slot 0 among them, get a blank window of type 0. Slot 0 also serves
    // categories and types outside the table.
    default: return new CTypeFormView(pclTab, 0, QStringLiteral("Blank-TypeWindow"));
    }
}

// Runs the step and wraps whatever it raises into the context.
template <class Fn>
void vRunInContext(const QString& clStrContext, Fn fnStep)
{
    try {
        fnStep();
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(clStrContext, e);
    } catch (const std::exception& e) {
        // Foreign exceptions are put into a CStdException first, so the wrapper takes its cause in
        // the same form in both branches.
        THROW_KESTRUM_WRAPPED(clStrContext, CStdException(e));
    }
}

bool fSameText(const QString& clStrA, const QString& clStrB)
{
    return clStrA.compare(clStrB, Qt::CaseInsensitive) == 0;
}

QPushButton* pclMoveButton(QWidget* pclParent, int iId, MoveButtonPictures::EMovePicture ePicture, const QString& clStrTip)
{
    auto* pclButton = new QPushButton(pclParent);
    // The name is more than a label: the click handler turns it back into a number and casts it to
    // EMove, so it has to stay the plain id.
    pclButton->setObjectName(QString::number(iId));
    MoveButtonPictures::vSetPicture(pclButton, ePicture);
    pclButton->setToolTip(clStrTip);
    return pclButton;
}

} // namespace

// m_pclRows and m_pclAction point at members of the view and are not owned here; the view has to
// outlive the use of this page.
CTabDlgParameter::CTabDlgParameter(CActiondeskView* pclView, QWidget* pclParent)
    : QWidget(pclParent), m_pclView(pclView), m_pclRows(&pclView->m_clDBCodingParameter), m_pclAction(&pclView->m_clDBCoding)
{
    setObjectName(QStringLiteral("Parameter-Tab"));
    m_pclTree = new QTreeWidget(this);
    m_pclTree->setObjectName(QStringLiteral("1215"));
    m_pclTree->setHeaderHidden(true);
    // setItemDelegate does not take ownership; the tree as parent is what deletes the delegate.
    m_pclTree->setItemDelegate(new CParameterTreeDelegate(m_pclTree));
    m_pclTypeCombo = new QComboBox(this);
    m_pclTypeCombo->setObjectName(QStringLiteral("1056"));
    m_pclDescription = new QPlainTextEdit(this);
    m_pclDescription->setObjectName(QStringLiteral("1016"));
    m_pclDescription->setFixedHeight(m_pclTypeCombo->sizeHint().height() + 6);
    m_pclDescriptionButton = new QPushButton(QStringLiteral("&..."), this);
    m_pclDescriptionButton->setObjectName(QStringLiteral("1216"));
    m_pclConditionCombo = new QComboBox(this);
    m_pclConditionCombo->setObjectName(QStringLiteral("1221"));
    m_pclRename = new QPushButton(QStringLiteral("&Umbenennen"), this);
    m_pclRename->setObjectName(QStringLiteral("1222"));
    m_apclMoveButtons = {pclMoveButton(this, MoveTop, MoveButtonPictures::ToTop, QStringLiteral("Ganz nach oben")),
                         pclMoveButton(this, MoveUp, MoveButtonPictures::Up, QStringLiteral("Nach oben")),
                         pclMoveButton(this, MoveDown, MoveButtonPictures::Down, QStringLiteral("Nach unten")),
                         pclMoveButton(this, MoveBottom, MoveButtonPictures::ToBottom, QStringLiteral("Ganz nach unten"))};
    auto* pclTypeLabel = new QLabel(QStringLiteral("&Parametertyp"), this);
    pclTypeLabel->setObjectName(QStringLiteral("1041"));
    pclTypeLabel->setBuddy(m_pclTypeCombo);
    auto* pclDescriptionLabel = new QLabel(QStringLiteral("&Beschreibung"), this);
    pclDescriptionLabel->setObjectName(QStringLiteral("1042"));
    pclDescriptionLabel->setBuddy(m_pclDescription);
    auto* pclConditionLabel = new QLabel(QStringLiteral("Bed&ingung"), this);
    pclConditionLabel->setObjectName(QStringLiteral("1243"));
    pclConditionLabel->setBuddy(m_pclConditionCombo);
    // These are shown and hidden together by vShowParameterControls. The type form is not among
    // them, because it is switched to the blank window instead.
    m_aclParameterControls = {pclTypeLabel, pclDescriptionLabel, pclConditionLabel, m_pclConditionCombo,
                              m_pclTypeCombo, m_pclDescription, m_pclDescriptionButton};

    // The frame only holds the type windows, which take the scheme themselves.
    auto* pclFrame = new QWidget(this);
    pclFrame->setObjectName(QStringLiteral("1043"));
    m_pclTypeFrame = new QStackedLayout(pclFrame);
    // The slot number is the type number, which lets pclWindowForType index the array directly.
    // The windows are made once and shared: nodes of the same type point to the same form, so a
    // form holds the values of one parameter at a time.
    for (int iSlot = 0; iSlot < s_iTypeSlots; ++iSlot) {
        m_apclTypeWindows[iSlot] = pclCreateTypeWindow(this, iSlot);
        vSubclassWindow(m_apclTypeWindows[iSlot]);
        m_pclTypeFrame->addWidget(m_apclTypeWindows[iSlot]);
    }

    auto* pclLayout = new QGridLayout(this);
    auto* pclButtons = new QHBoxLayout;
    for (QPushButton* pclButton : m_apclMoveButtons)
        pclButtons->addWidget(pclButton);
    pclButtons->addStretch(1);
    pclButtons->addWidget(m_pclRename);
    pclLayout->addWidget(m_pclTree, 0, 0, 4, 1);
    pclLayout->addLayout(pclButtons, 4, 0);
    pclLayout->addWidget(pclTypeLabel, 0, 1);
    pclLayout->addWidget(m_pclTypeCombo, 0, 2, 1, 2);
    pclLayout->addWidget(pclDescriptionLabel, 1, 1);
    pclLayout->addWidget(m_pclDescription, 1, 2);
    pclLayout->addWidget(m_pclDescriptionButton, 1, 3);
    pclLayout->addWidget(pclConditionLabel, 2, 1);
    pclLayout->addWidget(m_pclConditionCombo, 2, 2, 1, 2);
    // Rows 3 and 4, so the form reaches down beside the button row under the tree; row 3 takes the
    // spare height.
    pclLayout->addWidget(pclFrame, 3, 1, 2, 3);
    pclLayout->setColumnStretch(0, 1);
    pclLayout->setColumnStretch(2, 1);
    pclLayout->setRowStretch(3, 1);

    // This signal also comes when code changes the current item, not just on a click. The tree
    // rebuild relies on m_fTreeUpdate to have it ignored.
    connect(m_pclTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* pclItem) { vRunReported([this, pclItem] { vOnSelectionChanged(pclItem); }); });
    // activated is emitted for a choice by the user but not for setCurrentIndex, so filling the
    // combo or selecting the stored type does not run vOnTypeChosen.
    connect(m_pclTypeCombo, &QComboBox::activated, this, [this] { vRunReported([this] { vOnTypeChosen(); }); });
    for (QPushButton* pclButton : m_apclMoveButtons)
        connect(pclButton, &QPushButton::clicked, this,
                [this, pclButton] { vRunReported([this, pclButton] { vOnMove(EMove(pclButton->objectName().toInt())); }); });
    connect(m_pclRename, &QPushButton::clicked, this, [this] { vRunReported([this] { vOnRename(); }); });
    connect(m_pclDescriptionButton, &QPushButton::clicked, this, [this] { vRunReported([this] { vOnDescription(); }); });
    m_pclTree->installEventFilter(this);
    m_pclTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pclTree, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& clAt) {
        // Only a click on an item: it is selected first.
        if (QTreeWidgetItem* pclItem = m_pclTree->itemAt(clAt)) {
            // The selection signal is handled before this call returns, so pending edits of the
            // parameter being left are applied before the menu opens.
            m_pclTree->setCurrentItem(pclItem);
            vShowContextMenu(m_pclTree->viewport()->mapToGlobal(clAt));
        }
    });
    connect(m_pclTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* pclItem) {
        // Going through the button keeps one rule for both ways: where the button is disabled, as
        // in a read-only action, a double click does nothing either. Categories keep the tree's
        // own double-click behaviour.
        if (pclNode(pclItem) && !pclNode(pclItem)->m_fIsCategory && m_pclRename->isEnabled())
            m_pclRename->click();
    });
    vShowParameterControls(false);
    vSubclassWindow(this, {1043});
}

CTabDlgParameter::~CTabDlgParameter() = default;

// The item carries the address of its node, which m_aclNodes owns. A null item, or one without
// data, gives null, so callers can pass the result of a failed lookup.
CNodeData* CTabDlgParameter::pclNode(QTreeWidgetItem* pclItem) const
{
    return pclItem ? reinterpret_cast<CNodeData*>(pclItem->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

// A type outside the slots, for example -1 from a damaged row, gets the blank window of slot 0
// instead of an access beyond the array.
CTypeFormView* CTabDlgParameter::pclWindowForType(long lType) const
{
    return lType >= 0 && lType < s_iTypeSlots ? m_apclTypeWindows[lType] : m_apclTypeWindows[0];
}

// Recognised by the order -1 and not by its text, since the name may have been counted up. Real
// categories are numbered from 0.
bool CTabDlgParameter::fIsPlaceholder(QTreeWidgetItem* pclItem) const
{
    const CNodeData* pclData = pclNode(pclItem);
    return pclData && pclData->m_fIsCategory && pclData->m_lOrder == -1;
}

// ---- Reloading and building the tree.

void CTabDlgParameter::vReloadParameters()
{
    vRunInContext(QStringLiteral("Fehler beim Initialisieren des \"Parameter\"-Tabs"), [this] {
        m_pclTree->setUpdatesEnabled(false);
        // Forgotten before the requery, so edits still in the controls are not applied to the
        // reloaded rows. Whoever wants to keep them has to apply them before reloading.
        m_pclCurrentNode = nullptr;
        m_pclRows->Requery();
        // Without a chosen type fApplyParameterChanges writes nothing.
        m_pclTypeCombo->setCurrentIndex(-1);
        try {
            vBuildTree();
        } catch (...) {
            // vBuildTree switches painting back on for a CException itself; this covers other
            // exceptions too. Setting it twice does no harm, as Qt keeps a flag here and not a
            // count.
            m_pclTree->setUpdatesEnabled(true);
            throw;
        }
        // A tree built from rows starts with a category that has at least one parameter, and that
        // parameter is shown. Without rows the tree is empty and the page goes blank below.
        QTreeWidgetItem* pclFirst = m_pclTree->topLevelItem(0);
        if (pclFirst && pclFirst->childCount() > 0)
            pclFirst = pclFirst->child(0);
        if (pclFirst) {
            m_pclTree->setCurrentItem(pclFirst);
            // The item may have been current before the rebuild: show it in any case.
            if (m_pclCurrentNode != pclNode(pclFirst))
                vShowItem(pclFirst);
        } else {
            vShowItem(nullptr);
            // Type 0 is no entry, so Index is left out, and Feldmaske too unless a data view
            // exists; nothing is selected.
            vFillTypeCombo(0);
        }
        m_pclTree->setUpdatesEnabled(true);
    });
}

void CTabDlgParameter::vBuildTree()
{
    // Clearing and filling the tree can change the current item. While this is set,
    // vOnSelectionChanged neither applies nor shows anything, which keeps it away from nodes that
    // are being replaced.
    m_fTreeUpdate = true;
    try {
        m_pclTree->clear();
        m_aclNodes.clear();
        m_pclCurrentNode = nullptr;
        if (m_pclRows->IsOpen() && !m_pclRows->IsEmpty())
            vBuildTreeRows();
        m_pclTree->expandAll();
    } catch (const CException& e) {
        m_fTreeUpdate = false;
        m_pclTree->setUpdatesEnabled(true);
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Aktualisieren des ParameterTrees"), e);
    }
    m_fTreeUpdate = false;
}

// Works in two passes: the first collects the groups in the order of their first appearance,
// ignoring case, the second hangs each row under its group. Rows with the groups "Farben", "Text"
// and "farben" give two categories, "Farben" with order 0 and "Text" with order 1, and the third
// row lands under "Farben".
void CTabDlgParameter::vBuildTreeRows()
{
    QStringList clStrAryGroups;
    for (m_pclRows->MoveFirst(); !m_pclRows->IsEOF(); m_pclRows->MoveNext())
        if (std::none_of(clStrAryGroups.cbegin(), clStrAryGroups.cend(),
                         [this](const QString& clStrGroup) { return fSameText(clStrGroup, m_pclRows->m_clStrGroup); }))
            clStrAryGroups.append(m_pclRows->m_clStrGroup);
    for (qsizetype i = 0; i < clStrAryGroups.size(); ++i)
        pclAddNode(nullptr, clStrAryGroups[i], true, long(i));
    for (m_pclRows->MoveFirst(); !m_pclRows->IsEOF(); m_pclRows->MoveNext()) {
        // The first pass has seen the same rows, so the group is found. Its index is also the
        // index of the top-level item, which holds because the categories were added in list order
        // and the placeholder comes later.
        const qsizetype iGroup = std::find_if(clStrAryGroups.cbegin(), clStrAryGroups.cend(),
                                              [this](const QString& clStrGroup) { return fSameText(clStrGroup, m_pclRows->m_clStrGroup); }) -
                                 clStrAryGroups.cbegin();
        QTreeWidgetItem* pclCategory = m_pclTree->topLevelItem(int(iGroup));
        pclAddNode(pclCategory, m_pclRows->m_clStrName, false, 0);
    }
    vAppendPlaceholder();
    // The rows get the Position of their place in the tree; their Group texts
    // stay as they are stored until a move writes the category.
    vRenumberAndWrite(false);
}

// For a parameter the form is chosen by the type in the row on which m_pclRows stands, so the
// caller has to position the recordset first. Categories take the blank window. m_aclNodes owns
// the node; the item only keeps its address.
QTreeWidgetItem* CTabDlgParameter::pclAddNode(QTreeWidgetItem* pclParent, const QString& clStrText, bool fIsCategory, long lOrder)
{
    auto* pclItem = pclParent ? new QTreeWidgetItem(pclParent, {clStrText}) : new QTreeWidgetItem(m_pclTree, {clStrText});
    CTypeFormView* pclWindow = fIsCategory ? m_apclTypeWindows[0] : pclWindowForType(m_pclRows->m_lType);
    m_aclNodes.push_back(std::make_unique<CNodeData>(pclItem, m_pclRows, pclWindow, fIsCategory, lOrder));
    pclItem->setData(0, Qt::UserRole, QVariant::fromValue(quintptr(m_aclNodes.back().get())));
    return pclItem;
}

void CTabDlgParameter::vAppendPlaceholder()
{
    QString clStrName = s_clStrPlaceholder;
    const auto fTaken = [this](const QString& clStrCandidate) {
        for (int i = 0; i < m_pclTree->topLevelItemCount(); ++i)
            if (fSameText(m_pclTree->topLevelItem(i)->text(0), clStrCandidate))
                return true;
        return false;
    };
    // Ends as soon as the counted-up name differs from the text of each top-level item, ignoring
    // case, so the placeholder cannot be mistaken for an existing group.
    while (fTaken(clStrName))
        CDBCodingParameter::vIncrementName(clStrName);
    pclAddNode(nullptr, clStrName, true, -1);
}

// The order matters. Deleting the current item can make the tree select another one and call
// vOnSelectionChanged at once, which would apply edits to the dropped node if m_pclCurrentNode
// still named it. The node is freed after its item, which holds its address.
void CTabDlgParameter::vDropNode(QTreeWidgetItem* pclItem)
{
    CNodeData* pclData = pclNode(pclItem);
    if (pclData == m_pclCurrentNode)
        m_pclCurrentNode = nullptr;
    delete pclItem;
    std::erase_if(m_aclNodes, [pclData](const std::unique_ptr<CNodeData>& pclOwned) { return pclOwned.get() == pclData; });
}

// ---- Selection.

void CTabDlgParameter::vOnSelectionChanged(QTreeWidgetItem* pclItem)
{
    if (m_fTreeUpdate) {
        m_pclCurrentNode = nullptr;
        return;
    }
    vRunInContext(QStringLiteral("Fehler beim Selektieren eines Aktionsparameters"), [this, pclItem] {
        // m_pclCurrentNode still names the parameter being left, so this has to come before
        // vShowItem replaces it. When the selection becomes empty, nothing is written.
        if (pclItem)
            vApplyParameterChanges();
        try {
            vShowItem(pclItem);
        } catch (...) {
            // A parameter that cannot be shown is not applied later either:
            // the next selection must not fail on it again.
            m_pclCurrentNode = nullptr;
            vShowParameterControls(false);
            vShowTypeWindow(m_apclTypeWindows[0]);
            throw;
        }
    });
}

void CTabDlgParameter::vShowItem(QTreeWidgetItem* pclItem)
{
    CNodeData* pclData = pclNode(pclItem);
    m_pclCurrentNode = pclData;
    // Categories can be renamed as well, so any node enables the button unless the action is
    // read-only.
    m_pclRename->setEnabled(pclData && !m_fReadOnly);
    // A category becomes the current node too, but the methods that write or retype a parameter
    // return early for it.
    if (!pclData || pclData->m_fIsCategory) {
        vShowParameterControls(false);
        vShowTypeWindow(m_apclTypeWindows[0]);
        vEnableMoveButtons();
        return;
    }
    vShowParameterControls(true);
    for (QWidget* pclControl : {static_cast<QWidget*>(m_pclDescription), static_cast<QWidget*>(m_pclDescriptionButton)})
        pclControl->setEnabled(!m_fReadOnly);
    // Fetches the stored values anew. The requery loses the position, so the node has to find its
    // row again before anything is read.
    m_pclRows->Requery();
    pclData->vPosition();
    // Copied now because vFillTypeCombo and vFillConditionCombo run through the whole recordset
    // and leave it on another row. The tool tip is likewise read before they are called.
    const long lType = m_pclRows->m_lType;
    const long lDependsOn = m_pclRows->m_lDependsOn;
    const long lDependsIndex = m_pclRows->m_lDependsIndex;
    // An Index parameter cannot be given another type, and no other parameter can become one, as
    // vFillTypeCombo does not list it.
    m_pclTypeCombo->setEnabled(lType != CPT_Index && !m_fReadOnly);
    // The stored type may have changed since the node was made; the node follows the row.
    if (pclData->m_pclTypeWindow != pclWindowForType(lType))
        pclData->m_pclTypeWindow = pclWindowForType(lType);
    m_pclDescription->setPlainText(m_pclRows->m_clStrToolTip);
    vFillTypeCombo(lType);
    vFillConditionCombo();
    // Parameter and choice have to match together, since one selection parameter adds an entry for
    // each of its choices. A row without a condition holds 0 and 0 and finds "(Keine)".
    for (qsizetype i = 0; i < m_alConditionIds.size(); ++i)
        if (m_alConditionIds[i] == lDependsOn && m_alConditionIndexes[i] == lDependsIndex)
            m_pclConditionCombo->setCurrentIndex(int(i));
    // Has to follow vFillTypeCombo, which leaves the combo without a selection.
    vSelectType(lType);
    vShowTypeWindow(pclData->m_pclTypeWindow);
    vEnableConditionCombo();
    CNodeData::vRead(pclData);
    vEnableMoveButtons();
}

void CTabDlgParameter::vShowParameterControls(bool fShow)
{
    for (QWidget* pclControl : m_aclParameterControls)
        pclControl->setVisible(fShow);
}

void CTabDlgParameter::vShowTypeWindow(CTypeFormView* pclWindow)
{
    m_pclTypeFrame->setCurrentWidget(pclWindow);
}

// ---- The type combo.

void CTabDlgParameter::vFillTypeCombo(long lType)
{
    // Field masks need another data-view parameter; the parameter's own type
    // is always listed, so that its edits are not dropped unseen.
    bool fOtherDataView = false;
    if (m_pclRows->IsOpen() && !m_pclRows->IsEmpty()) {
        // The parameter's own data view does not count. If it is the only one, its combo offers no
        // field mask while the other parameters' combos do. With no current node the id is 0.
        const long lCurrentId = m_pclCurrentNode ? m_pclCurrentNode->m_lParameterId : 0;
        for (m_pclRows->MoveFirst(); !m_pclRows->IsEOF(); m_pclRows->MoveNext())
            fOtherDataView = fOtherDataView || (m_pclRows->m_lType == CPT_Datensicht && m_pclRows->m_lID != lCurrentId);
    }
    m_pclTypeCombo->clear();
    for (const auto& clEntry : s_aclTypeEntries) {
        if (clEntry.lType == CPT_Feldmaske && !fOtherDataView && lType != CPT_Feldmaske)
            continue;
        if (clEntry.lType == CPT_Index && lType != CPT_Index)
            continue;
        // The texts hold characters such as "ß" and are read as UTF-8. The number travels as
        // qlonglong, the form in which vSelectType looks it up.
        m_pclTypeCombo->addItem(QString::fromUtf8(clEntry.pszText), qlonglong(clEntry.lType));
    }
    // A combo selects its first entry by itself when it is filled; this takes that back, so "Text"
    // does not pass for the parameter's type.
    m_pclTypeCombo->setCurrentIndex(-1);
}

// Type 13 is shown as 4. A type that is not listed gives -1 from findData and leaves the combo
// empty, and then fApplyParameterChanges writes nothing.
void CTabDlgParameter::vSelectType(long lType)
{
    m_pclTypeCombo->setCurrentIndex(m_pclTypeCombo->findData(qlonglong(lType == CPT_Mehrfachauswahl ? CPT_Auswahl : lType)));
}

void CTabDlgParameter::vOnTypeChosen()
{
    if (!m_pclCurrentNode || m_pclCurrentNode->m_fIsCategory || m_pclTypeCombo->currentIndex() == -1)
        return;
    vRunInContext(QStringLiteral("Fehler beim Ändern eines Aktionsparametertyps"), [this] {
        m_pclCurrentNode->vPosition();
        const long lType = long(m_pclTypeCombo->currentData().toLongLong());
        // Kept for a refusal below. Its iType() sets the combo back; for an old multiple selection
        // that is 4, which the combo does list.
        CTypeFormView* pclOldWindow = m_pclCurrentNode->m_pclTypeWindow;
        m_pclCurrentNode->m_pclTypeWindow = pclWindowForType(lType);
        // A type whose defaults cannot be set (a field mask without a
        // data-view parameter) is not taken: the parameter keeps its type.
        if (!CNodeData::fResetForType(m_pclCurrentNode)) {
            m_pclCurrentNode->m_pclTypeWindow = pclOldWindow;
            vSelectType(pclOldWindow->iType());
        }
        vShowTypeWindow(m_pclCurrentNode->m_pclTypeWindow);
        vFillConditionCombo();
        vEnableConditionCombo();
    });
}

// ---- The condition combo.

bool CTabDlgParameter::fConditionLeadsTo(long lCandidate, long lTarget) const
{
    // Each parameter depends on one other at most, so a map from id to DependsOn describes all
    // chains. Building it runs the recordset to its end; callers cannot rely on the position
    // afterwards.
    QHash<long, long> clDependsOn;
    for (m_pclRows->MoveFirst(); !m_pclRows->IsEOF(); m_pclRows->MoveNext())
        clDependsOn.insert(m_pclRows->m_lID, m_pclRows->m_lDependsOn);
    QSet<long> clSeen;
    // Follows the chain from the candidate until it reaches the target, an id without a condition
    // or one already seen. If 5 depends on 7 and 7 on 9, then 5 leads to 9: 7 is not the target, 9
    // is. An unknown id yields 0 and ends the walk, and clSeen stops it on a ring already in the
    // data.
    for (long lId = clDependsOn.value(lCandidate); lId != 0 && !clSeen.contains(lId); lId = clDependsOn.value(lId)) {
        if (lId == lTarget)
            return true;
        clSeen.insert(lId);
    }
    return false;
}

// Returns false when the selection has no fixed list of texts, so no condition can be offered on
// it. Otherwise fPairs tells the caller whether a choice takes one entry or two.
bool CTabDlgParameter::fConditionChoices(long lType, const QString& clStrProperties, QStringList& clStrAryEntries, bool& fPairs)
{
    fPairs = false;
    if (lType == CPT_Mehrfachauswahl) {
        CDBCodingParameter::ParseString(clStrProperties, &clStrAryEntries, ';');
        // The first two fields are not choices: of the four fields a, b, Rot and Blau, the last
        // two remain.
        clStrAryEntries = clStrAryEntries.mid(2);
        return true;
    }
    CDBSelectionTypeHandler clHandler;
    clHandler.vSetCodingPara(&clStrProperties);
    if (clHandler.m_lSourceKind != AQ_Textliste)
        return false;
    clStrAryEntries = clHandler.m_clStrAryItems.mid(clHandler.m_iFirstText);
    fPairs = !clHandler.m_fMultiSel;
    return true;
}

// Row n of the combo belongs to element n of m_alConditionIds and m_alConditionIndexes, so the
// three have to grow together, which vAdd ensures. Row 0 is "(Keine)" with 0 and 0.
void CTabDlgParameter::vFillConditionCombo()
{
    m_pclConditionCombo->clear();
    m_alConditionIds = {0};
    m_alConditionIndexes = {0};
    m_pclConditionCombo->addItem(QStringLiteral("(Keine)"));
    if (!m_pclCurrentNode || m_pclCurrentNode->m_fIsCategory)
        return;
    const long lCurrentId = m_pclCurrentNode->m_lParameterId;
    struct SSelection {
        long lId, lType;
        QString clStrName, clStrProperties;
    };
    // Collected before they are examined, because fConditionLeadsTo runs through the same
    // recordset and would end this loop early.
    QList<SSelection> aclSelections;
    for (m_pclRows->MoveFirst(); !m_pclRows->IsEOF(); m_pclRows->MoveNext())
        if (m_pclRows->m_lID != lCurrentId && (m_pclRows->m_lType == CPT_Auswahl || m_pclRows->m_lType == CPT_Mehrfachauswahl))
            aclSelections.append({m_pclRows->m_lID, m_pclRows->m_lType, m_pclRows->m_clStrName, m_pclRows->m_clStrProperties});
    const auto vAdd = [this](long lId, long lIndex, const QString& clStrText) {
        m_pclConditionCombo->addItem(clStrText);
        m_alConditionIds.append(lId);
        m_alConditionIndexes.append(lIndex);
    };
    for (const SSelection& clSelection : aclSelections) {
        // A condition whose chain of conditions leads back here would close a ring.
        if (fConditionLeadsTo(clSelection.lId, lCurrentId))
            continue;
        QStringList clStrAryEntries;
        bool fPairs = false;
        if (!fConditionChoices(clSelection.lType, clSelection.clStrProperties, clStrAryEntries, fPairs))
            continue;
        if (!fPairs) {
            for (qsizetype i = 0; i < clStrAryEntries.size(); ++i)
                vAdd(clSelection.lId, long(i), QStringLiteral("\"%1 : %2\" ausgewählt").arg(clSelection.clStrName, clStrAryEntries[i]));
        } else {
            // Two entries make one choice, so the stored index is i / 2. From "1", "Rot", "2",
            // "Blau" come index 0 and index 1, the second reading = "2" (Blau) after the
            // parameter's name. An odd last entry is left out.
            for (qsizetype i = 0; i + 1 < clStrAryEntries.size(); i += 2)
                vAdd(clSelection.lId, long(i / 2),
                     QStringLiteral("%1 = \"%2\" (%3)").arg(clSelection.clStrName, clStrAryEntries[i], clStrAryEntries[i + 1]));
        }
    }
}

// A field mask takes no condition. Since "(Keine)" is always listed, the combo needs at least two
// entries to offer a choice.
void CTabDlgParameter::vEnableConditionCombo()
{
    const bool fFieldMask = m_pclCurrentNode && m_pclCurrentNode->m_pclTypeWindow->iType() == CPT_Feldmaske;
    m_pclConditionCombo->setEnabled(!fFieldMask && !m_fReadOnly && m_pclConditionCombo->count() >= 2);
}

// ---- Applying the edits.

void CTabDlgParameter::vApplyParameterChanges()
{
    // Nothing of a read-only action is written.
    if (!m_pclCurrentNode || m_pclCurrentNode->m_fIsCategory || m_fReadOnly || !m_pclRows->IsOpen())
        return;
    vRunInContext(QStringLiteral("Fehler beim Ändern eines Aktionsparametertyps"), [this] {
        // Encloses the changes to this row and to the rows that depend on it. An exception leaves
        // the block before vCommit is reached.
        CDataModelTransaction clTransaction(m_pclRows->m_pDatabase, m_pclView->m_pclApplikationInterface);
        const bool fWritten = fApplyParameterChanges();
        clTransaction.vCommit();
        // Merely looking at a parameter ends here, so the version is stamped only when something
        // was written.
        if (!fWritten)
            return;
        // The writes and requeries have moved the recordset; it has to stand on this parameter
        // again for the call below.
        m_pclCurrentNode->vPosition();
        m_pclRows->vInvalidateWithDependents();
        m_pclView->vStampVersion();
    });
}

// Compares the controls with the stored row and writes only what differs; the result tells whether
// there was any write. The type comes first, with the rows that depend on it, and the values of
// the form come last.
bool CTabDlgParameter::fApplyParameterChanges()
{
    CNodeData& clNode = *m_pclCurrentNode;
    clNode.vPosition();
    const long lOldType = m_pclRows->m_lType;
    if (m_pclTypeCombo->currentIndex() == -1)
        return false;
    const long lNewType = long(m_pclTypeCombo->currentData().toLongLong());
    // Combo and form have to agree, or the form's values would be stored under a type they do not
    // belong to. A stored type 13 passes, as both the combo and its form say 4.
    if (lNewType != clNode.m_pclTypeWindow->iType())
        return false;
    bool fWritten = false;
    // Positions before every edit, because the helpers called in between requery the recordset.
    // Each group of values gets its own Edit and Update.
    const auto vWrite = [this, &clNode, &fWritten](const std::function<void()>& fnAssign) {
        clNode.vPosition();
        m_pclRows->Edit();
        fnAssign();
        m_pclRows->Update();
        fWritten = true;
    };
    if (lOldType != lNewType) {
        // An old multiple selection written back as a selection keeps its choices.
        const auto fSelection = [](long lType) { return lType == CPT_Auswahl || lType == CPT_Mehrfachauswahl; };
        // Choices can be conditions only while the parameter is a selection. -1 releases the
        // dependents of all its choices; from 13 to 4 both tests hold and nothing is released.
        if (fSelection(lOldType) && !fSelection(lNewType))
            vClearConditionsOn(clNode.m_lParameterId, -1);
        // Field masks relate to a data view. Once this parameter stops being one, the masks that
        // point to it are reset.
        if (lOldType == CPT_Datensicht)
            vResetFieldMasksOf(clNode.m_lParameterId);
        vWrite([this, lNewType] { m_pclRows->m_lType = lNewType; });
    }
    const QString clStrDescription = m_pclDescription->toPlainText();
    clNode.vPosition();
    if (m_pclRows->m_clStrToolTip != clStrDescription)
        vWrite([this, &clStrDescription] { m_pclRows->m_clStrToolTip = CTypeFormView::cStrStored(clStrDescription); });
    const int iCondition = m_pclConditionCombo->currentIndex();
    clNode.vPosition();
    // Guards against a combo without a selection and writes only a real change, so an untouched
    // condition does not count as an edit.
    if (iCondition >= 0 && iCondition < m_alConditionIds.size() &&
        (m_alConditionIds[iCondition] != m_pclRows->m_lDependsOn || m_alConditionIndexes[iCondition] != m_pclRows->m_lDependsIndex))
        vWrite([this, iCondition] {
            m_pclRows->m_lDependsOn = m_alConditionIds[iCondition];
            m_pclRows->m_lDependsIndex = m_alConditionIndexes[iCondition];
        });
    // Pending range checks of the window's edits run when they lose the focus.
    if (QWidget* pclFocus = focusWidget(); pclFocus && clNode.m_pclTypeWindow->isAncestorOf(pclFocus))
        pclFocus->clearFocus();
    if (CNodeData::fWrite(&clNode))
        fWritten = true;
    return fWritten;
}

// Releases the parameters whose condition refers to a choice at or after lFromIndex. With 2,
// conditions on choices 0 and 1 stay; a negative value is raised to 0 and covers all choices. The
// rows are edited through a recordset of their own, and the final requery brings the changes into
// m_pclRows but loses its position, so the caller has to position again.
void CTabDlgParameter::vClearConditionsOn(long lId, long lFromIndex)
{
    CDBCodingParameter clDependents(m_pclRows->m_pDatabase);
    clDependents.Open(dbOpenDynaset,
                      QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE (CodingId = %1) AND (DependsOn = %2) AND (DependsIndex >= %3)")
                          .arg(QString::number(m_pclAction->m_lID), QString::number(lId), QString::number(std::max(lFromIndex, 0L))));
    for (; !clDependents.IsEOF(); clDependents.MoveNext()) {
        clDependents.Edit();
        clDependents.m_lDependsOn = 0;
        clDependents.m_lDependsIndex = 0;
        clDependents.Update();
    }
    clDependents.Close();
    m_pclRows->Requery();
}

// Turns the field masks that relate to the given data view back into default parameters. Like
// vClearConditionsOn it works on its own recordset, restricted to this action, and ends with a
// requery after which m_pclRows has to be positioned anew.
void CTabDlgParameter::vResetFieldMasksOf(long lId)
{
    CDBCodingParameter clMasks(m_pclRows->m_pDatabase);
    clMasks.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE (CodingId = %1) AND (RelatedTo = %2) AND ([Type] = %3)")
                                    .arg(QString::number(m_pclAction->m_lID), QString::number(lId), QString::number(long(CPT_Feldmaske))));
    for (; !clMasks.IsEOF(); clMasks.MoveNext()) {
        clMasks.Edit();
        // Back to the text defaults, but in its own category.
        const QString clStrGroup = clMasks.m_clStrGroup;
        clMasks.SetDefault();
        clMasks.m_clStrGroup = clStrGroup;
        clMasks.Update();
    }
    clMasks.Close();
    m_pclRows->Requery();
}

// ---- Read-only.

void CTabDlgParameter::vSetReadOnly(bool fReadOnly)
{
    // The flag outlasts this call: vShowItem and vEnableConditionCombo consult it when another
    // parameter is selected, and vApplyParameterChanges writes nothing while it is set.
    m_fReadOnly = fReadOnly;
    for (QPushButton* pclButton : m_apclMoveButtons)
        pclButton->setEnabled(!fReadOnly);
    for (QWidget* pclControl : {static_cast<QWidget*>(m_pclRename), static_cast<QWidget*>(m_pclTypeCombo),
                                static_cast<QWidget*>(m_pclDescription), static_cast<QWidget*>(m_pclDescriptionButton),
                                static_cast<QWidget*>(m_pclConditionCombo)})
        pclControl->setEnabled(!fReadOnly);
    // Includes the hidden forms, since a form is shown later without being told the state again.
    for (CTypeFormView* pclWindow : m_apclTypeWindows)
        pclWindow->vSetReadOnly(fReadOnly);
}
