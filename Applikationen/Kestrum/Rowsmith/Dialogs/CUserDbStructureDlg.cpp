// The structure dialog: the tree, its rebuild keeping what was expanded and
// selected, the panes beside it, the lock and the compaction.
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CUserDbStructureDlg.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBHelpServices.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Applikationen/Kestrum/Rowsmith/Core/UserDbCompaction.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CFieldSettingsDlg.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CNewTableSettingsDlg.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CStructureTree.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CTableSettingsDlg.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/RowsmithCommand.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CVarDatumArray.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Controls/Tintkit/TintkitColors.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoTableDef.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// The application's request for the user database's name.
constexpr int s_iRequestUserDatabase = 3;
// The DAO system-object and hidden-object attributes: such tables stay out of the tree.
constexpr unsigned long s_ulHiddenTables = 0x80000003u;

} // namespace

// Shows the tables and fields of the user database as a tree and puts the matching pane beside it.
// vUpdateTree is the hub: it notes what was expanded and selected, makes the panes let go, reads
// the database again through vBuildTree and ends in vRestoreTreeState, which chooses the pane.
// m_clNodeInfos owns the nodes, while tree items and panes hold plain pointers to them, so these
// must be dropped before the nodes are freed. The panes report back through vSetValid, which locks
// tree and buttons during an edit, and call vUpdateTree after a change.
CUserDbStructureDlg::CUserDbStructureDlg(CDaoDatabase* pclProjectDatabase, CApplikationInterface* pclApplicationInterface, QWidget* pclParent)
    : QDialog(pclParent), m_pclProjectDatabase(pclProjectDatabase)
{
    setObjectName(QStringLiteral("UserDbStructureDlg"));
    setWindowTitle(QStringLiteral("Struktur der internen Datenbank bearbeiten"));
    auto* pclLayout = new QHBoxLayout(this);
    auto* pclGroup = new QGroupBox(QStringLiteral("&Interne Datenbank"), this);
    auto* pclLeft = new QVBoxLayout(pclGroup);
    // The tree asks m_fValid at each event, so a lock set by a pane takes effect at once.
    m_pclTree = new CStructureTree([this] { return m_fValid; }, pclGroup);
    m_pclTree->setObjectName(QStringLiteral("9000"));
    m_pclTree->header()->hide();
    pclLeft->addWidget(m_pclTree, 1);
    m_pclNewTable = new QPushButton(QStringLiteral("Neue &Tabelle..."), pclGroup);
    m_pclNewTable->setObjectName(QStringLiteral("9001"));
    m_pclCompress = new QPushButton(QStringLiteral("Datenbank &komprimieren"), pclGroup);
    m_pclCompress->setObjectName(QStringLiteral("9002"));
    pclLeft->addWidget(m_pclNewTable);
    pclLeft->addWidget(m_pclCompress);
    pclLayout->addWidget(pclGroup, 1);

    auto* pclRight = new QVBoxLayout;
    // Where the panes lie, one of them shown at a time.
    auto* pclPanes = new QWidget(this);
    pclPanes->setObjectName(QStringLiteral("9020"));
    auto* pclPaneLayout = new QVBoxLayout(pclPanes);
    pclPaneLayout->setContentsMargins(0, 0, 0, 0);
    pclRight->addWidget(pclPanes, 1);
    m_pclEnd = new QPushButton(QStringLiteral("Beenden"), this);
    m_pclEnd->setObjectName(QStringLiteral("9003"));
    auto* pclEndRow = new QHBoxLayout;
    pclEndRow->addStretch();
    pclEndRow->addWidget(m_pclEnd);
    pclRight->addLayout(pclEndRow);
    pclLayout->addLayout(pclRight, 1);
    // With no auto-default button, Enter reaches keyPressEvent of the dialog instead of pressing a
    // button.
    for (QPushButton* pclButton : {m_pclNewTable, m_pclCompress, m_pclEnd})
        pclButton->setAutoDefault(false);

    vSubclassWindow(this);
    QPalette clPalette = m_pclTree->palette();
    clPalette.setColor(QPalette::Base, Tintkit::clBkColor(1));
    m_pclTree->setPalette(clPalette);

    // Entry 0 carries the request number and entry 1 the place for the answer, which is read back
    // below. Without an application interface the name stays as it was put in.
    CVarDatumArray clRequest;
    clRequest.iAddInt(s_iRequestUserDatabase);
    clRequest.iAddText(QString());
    if (pclApplicationInterface)
        pclApplicationInterface->iRequest(&clRequest);
    m_clStrUserDatabase = clRequest.GetAt(1)->cStrGetText();

    m_pclTablePane = new CTableSettingsDlg(this, pclPanes);
    m_pclFieldPane = new CFieldSettingsDlg(this, pclPanes);
    m_pclNewTablePane = new CNewTableSettingsDlg(this, pclPanes);
    // The list type is spelled out because the three panes have different pointer types, from
    // which no common one can be deduced.
    for (QWidget* pclPane : std::initializer_list<QWidget*>{m_pclTablePane, m_pclFieldPane, m_pclNewTablePane})
        pclPaneLayout->addWidget(pclPane);
    // Two dialog units are about one and a half pixels: 430 x 302 units.
    resize(645, 490);

    connect(m_pclNewTable, &QPushButton::clicked, this, [this] { vRunReported([this] { OnBUTTONNewTable(); }); });
    connect(m_pclCompress, &QPushButton::clicked, this, [this] { vRunReported([this] { OnBUTTONCompressDatabase(); }); });
    connect(m_pclEnd, &QPushButton::clicked, this, &CUserDbStructureDlg::reject);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, [this] { vRunReported([this] { OnHelp(); }); });
    connect(m_pclTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* pclCurrent) {
        // There is no current item when the tree is empty, and vInitializeChildWnds needs a node.
        if (!pclCurrent)
            return;
        m_pclNewTable->setEnabled(true);
        vInitializeChildWnds(pclNodeOf(pclCurrent));
    });
    // A click on the item that is already current sends no currentItemChanged; OnClickTree covers
    // that case for the pane of a new table.
    connect(m_pclTree, &QTreeWidget::itemClicked, this, [this] { OnClickTree(); });

    // Comes last, as it needs the tree, the panes and the database name.
    vUpdateTree();
}

CUserDbStructureDlg::~CUserDbStructureDlg() = default;

QString CUserDbStructureDlg::cStrUserDatabasePath() const
{
    return CDBSourceTable::cStrAbsoluteDatabasePath(m_clStrUserDatabase);
}

// The user database is opened in the project database's workspace, so no second one is needed.
CDaoWorkspace* CUserDbStructureDlg::pclGetWorkspace() const
{
    return m_pclProjectDatabase->m_pWorkspace;
}

// Gives the caller a new database object of its own on each call; it should live no longer than
// the operation needs it.
std::unique_ptr<CDaoDatabase> CUserDbStructureDlg::pclOpenUserDatabase() const
{
    auto pclDatabase = std::make_unique<CDaoDatabase>(pclGetWorkspace());
    const QString clStrPath = cStrUserDatabasePath();
    // A new installation has no user database yet: it starts empty.
    if (!QFileInfo::exists(clStrPath))
        pclDatabase->Create(clStrPath);
    else
        pclDatabase->Open(clStrPath, false, false, QString());
    return pclDatabase;
}

// The pointer is valid only until vUpdateTree clears m_clNodeInfos. A null item gives null.
CNodeInfo* CUserDbStructureDlg::pclNodeOf(const QTreeWidgetItem* pclItem)
{
    return pclItem ? static_cast<CNodeInfo*>(pclItem->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

// An empty table name keeps the present selection, a given one replaces it, and a given field is
// then looked for in that table. States are remembered by name, since items and nodes are all made
// anew.
void CUserDbStructureDlg::vUpdateTree(const QString& clStrTable, const QString& clStrField)
{
    m_pclTree->setUpdatesEnabled(false);
    QStringList clStrAryExpanded;
    for (int i = 0; i < m_pclTree->topLevelItemCount(); ++i)
        if (m_pclTree->topLevelItem(i)->isExpanded())
            clStrAryExpanded << pclNodeOf(m_pclTree->topLevelItem(i))->m_strName;
    QString clStrSelectTable = clStrTable;
    QString clStrSelectField;
    if (clStrSelectTable.isEmpty()) {
        if (const QTreeWidgetItem* pclItem = m_pclTree->currentItem()) {
            const CNodeInfo* pclNode = pclNodeOf(pclItem);
            // For a field the table's name comes from the parent item, as the selection is
            // restored by table and field.
            clStrSelectTable = pclNode->m_iKind == CNodeInfo::eTable ? pclNode->m_strName : pclNodeOf(pclItem->parent())->m_strName;
            if (pclNode->m_iKind == CNodeInfo::eField)
                clStrSelectField = pclNode->m_strName;
        }
    }
    // A field passed in wins over the remembered one. With a table but no field given, the table
    // itself is selected.
    if (!clStrField.isEmpty())
        clStrSelectField = clStrField;

    // The panes let go of the nodes before they go.
    m_pclTablePane->vInit(nullptr);
    m_pclFieldPane->vForgetNode();
    {
        // Clearing would otherwise send currentItemChanged while the old nodes are on their way
        // out, and a pane could be given one of them.
        const QSignalBlocker clBlock(m_pclTree);
        m_pclTree->clear();
    }
    // Freed only now that neither panes nor items point to the nodes.
    m_clNodeInfos.clear();
    try {
        vBuildTree();
    } catch (const CException& e) {
        // Reported here instead of passed on, so that the steps below still run: whatever was read
        // is shown and the tree's updates are switched on again.
        CKestrumException(QStringLiteral("Fehler beim Aktualisieren des TreeControls"), e).ReportError(MB_OK);
    }
    vRestoreTreeState(clStrAryExpanded, clStrSelectTable, clStrSelectField);
    m_pclTree->setUpdatesEnabled(true);
}

// Expects an empty tree and an empty m_clNodeInfos. Tables and fields appear in the order in which
// the database lists them.
void CUserDbStructureDlg::vBuildTree()
{
    const QSignalBlocker clBlock(m_pclTree);
    const std::unique_ptr<CDaoDatabase> pclDatabase = pclOpenUserDatabase();
    for (int i = 0; i < pclDatabase->GetTableDefCount(); ++i) {
        CDaoTableDefInfo clTableInfo;
        pclDatabase->GetTableDefInfo(i, clTableInfo, AFX_DAO_PRIMARY_INFO);
        // Any one of the mask's bits keeps the table out. The cast to unsigned matches the mask,
        // whose top bit a signed 32-bit value would take as the sign.
        if (static_cast<unsigned long>(clTableInfo.m_lAttributes) & s_ulHiddenTables)
            continue;
        auto pclTable = std::make_unique<CNodeInfo>();
        pclTable->m_iKind = CNodeInfo::eTable;
        pclTable->m_strName = clTableInfo.m_strName;
        pclTable->m_lAttributes = clTableInfo.m_lAttributes;
        auto* pclTableItem = new QTreeWidgetItem(m_pclTree, {clTableInfo.m_strName});
        // The item gets the plain address before the ownership moves to the vector. Moving a
        // unique_ptr does not move the node, so the address stays right, also when the vector
        // grows.
        pclTableItem->setData(0, Qt::UserRole, QVariant::fromValue<void*>(pclTable.get()));
        m_clNodeInfos.push_back(std::move(pclTable));
        CDaoTableDef clTable(pclDatabase.get());
        clTable.Open(clTableInfo.m_strName);
        for (int f = 0; f < clTable.GetFieldCount(); ++f) {
            CDaoFieldInfo clFieldInfo;
            // The full level is asked for because the node also takes the default value, which
            // MFC's DAO classes fill in only at AFX_DAO_ALL_INFO.
            clTable.GetFieldInfo(f, clFieldInfo, AFX_DAO_ALL_INFO);
            auto pclField = std::make_unique<CNodeInfo>();
            pclField->m_iKind = CNodeInfo::eField;
            pclField->m_strName = clFieldInfo.m_strName;
            pclField->m_lSize = clFieldInfo.m_lSize;
            pclField->m_iType = clFieldInfo.m_nType;
            pclField->m_lAttributes = clFieldInfo.m_lAttributes;
            pclField->m_strDefaultValue = clFieldInfo.m_strDefaultValue;
            pclField->m_fRequired = clFieldInfo.m_bRequired;
            pclField->m_fAllowZeroLength = clFieldInfo.m_bAllowZeroLength;
            // Lets the field's node name its table without going through the tree.
            pclField->m_strSourceTable = clTableInfo.m_strName;
            auto* pclFieldItem = new QTreeWidgetItem(pclTableItem, {clFieldInfo.m_strName});
            pclFieldItem->setData(0, Qt::UserRole, QVariant::fromValue<void*>(pclField.get()));
            m_clNodeInfos.push_back(std::move(pclField));
        }
        clTable.Close();
    }
}

// Expands the remembered tables, then selects the wanted table or field and shows its pane. Names
// that no longer exist are passed over.
void CUserDbStructureDlg::vRestoreTreeState(const QStringList& clStrAryExpanded, const QString& clStrTable, const QString& clStrField)
{
    QTreeWidgetItem* pclSelect = nullptr;
    for (int i = 0; i < m_pclTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* pclTableItem = m_pclTree->topLevelItem(i);
        const QString& clStrName = pclNodeOf(pclTableItem)->m_strName;
        if (clStrAryExpanded.contains(clStrName))
            pclTableItem->setExpanded(true);
        // The first table that matches is kept; the loop goes on only to expand the others.
        if (pclSelect || clStrName.compare(clStrTable, Qt::CaseInsensitive) != 0)
            continue;
        pclSelect = pclTableItem;
        // The table is already chosen at this point, so a field that isn't found leaves the table
        // selected.
        for (int f = 0; !clStrField.isEmpty() && f < pclTableItem->childCount(); ++f)
            if (pclNodeOf(pclTableItem->child(f))->m_strName.compare(clStrField, Qt::CaseInsensitive) == 0)
                pclSelect = pclTableItem->child(f);
    }
    // With no table there is nothing to select, so the pane for a new table opens at once.
    if (m_pclTree->topLevelItemCount() == 0) {
        vRunReported([this] { OnBUTTONNewTable(); });
        return;
    }
    // Reached when the wanted table is gone, for example after it was deleted.
    if (!pclSelect)
        pclSelect = m_pclTree->topLevelItem(0);
    {
        // The signal is held back so that the pane is set up once, by the call at the end. That
        // call is needed anyway, as the signal would not come for an unchanged current item.
        const QSignalBlocker clBlock(m_pclTree);
        // A field is selected where the user sees it, also in a table that was collapsed.
        if (QTreeWidgetItem* pclTableItem = pclSelect->parent())
            pclTableItem->setExpanded(true);
        m_pclTree->setCurrentItem(pclSelect);
        m_pclTree->scrollToItem(pclSelect);
    }
    m_pclNewTable->setEnabled(m_fValid);
    vInitializeChildWnds(pclNodeOf(pclSelect));
}

// Needs a node that isn't null. Leaves one pane visible: the table's, or the field's once it has
// been filled.
void CUserDbStructureDlg::vInitializeChildWnds(const CNodeInfo* pclNode)
{
    m_pclNewTablePane->hide();
    if (pclNode->m_iKind == CNodeInfo::eTable) {
        m_pclFieldPane->hide();
        m_pclTablePane->vInit(pclNode);
        m_pclTablePane->show();
        return;
    }
    m_pclTablePane->hide();
    m_pclFieldPane->hide();
    // If vInit throws, show() isn't reached, and the field pane stays hidden rather than showing a
    // half-filled state.
    vRunReported([&] {
        m_pclFieldPane->vInit(pclNode);
        m_pclFieldPane->show();
    });
}

// The button stays off while the pane is open and comes back when a tree item is chosen or the
// tree is rebuilt. The tree's current item doesn't change here.
void CUserDbStructureDlg::OnBUTTONNewTable()
{
    m_pclNewTable->setEnabled(false);
    m_pclTablePane->hide();
    m_pclFieldPane->hide();
    m_pclNewTablePane->show();
    m_pclNewTablePane->vReset();
}

// Leaves the pane for a new table when the user clicks the item that was current all along. The
// tree lets such a press through even when locked, so the lock is checked here again.
void CUserDbStructureDlg::OnClickTree()
{
    if (!m_pclNewTablePane->isVisible())
        return;
    if (!m_fValid) {
        vWarningBeep();
        return;
    }
    if (const QTreeWidgetItem* pclItem = m_pclTree->currentItem()) {
        m_pclNewTable->setEnabled(true);
        vInitializeChildWnds(pclNodeOf(pclItem));
    }
}

void CUserDbStructureDlg::OnBUTTONCompressDatabase()
{
    // The changed flag stays: a compaction alone changes no structure.
    UserDbCompaction::vCompact(cStrUserDatabasePath());
    // An exception from the compaction skips both this message and the rebuild.
    CInteraction::instance().iMessageBox(QStringLiteral("Komprimieren / Reparieren der Datenbank erfolgreich."), MB_OK,
                                         QStringLiteral("Komprimieren erfolgreich"));
    vUpdateTree();
}

void CUserDbStructureDlg::OnHelp()
{
    CDBHelpServices::OpenHTMLHelp(QStringLiteral("Quillon.chm::/hlp_extern/area_menue/extras/menue_extras_10.htm"), QString(), nullptr);
}

// Sets the buttons and m_fValid together, since both are asked: reject() looks at the end button,
// the tree at m_fValid.
void CUserDbStructureDlg::vSetValid(bool fValid)
{
    for (QPushButton* pclButton : {m_pclEnd, m_pclNewTable, m_pclCompress})
        pclButton->setEnabled(fValid);
    m_fValid = fValid;
}

// Changes are already in the database when they are made, so there is nothing to confirm:
// accepting goes the way of closing, with its lock, and the result is QDialog::Rejected.
void CUserDbStructureDlg::accept()
{
    reject();
}

void CUserDbStructureDlg::reject()
{
    // Locked while a pane holds an edit: Esc, Enter and the close box do nothing.
    if (m_pclEnd->isEnabled())
        QDialog::reject();
}

void CUserDbStructureDlg::keyPressEvent(QKeyEvent* pclEvent)
{
    // Key_Return is the main key, Key_Enter the one on the number pad.
    const bool fEnter = pclEvent->key() == Qt::Key_Return || pclEvent->key() == Qt::Key_Enter;
    // While the pane for a new table is open, Enter must not close the dialog this way; it goes to
    // QDialog's own handling instead.
    if (fEnter && !m_pclNewTablePane->isVisible()) {
        accept();
        return;
    }
    QDialog::keyPressEvent(pclEvent);
}
