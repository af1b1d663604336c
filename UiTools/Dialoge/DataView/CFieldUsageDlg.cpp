/*
 * Lists the rows of an open recordset and opens the help page of the selected row's action. The
 * constructor reads the set to its end, so the dialog does not touch it afterwards; each row is
 * kept whole in m_aclRows and goes into the list without its last value, the help name. A
 * selection change looks that name up in m_aclRows and leaves it in m_clStrHelpName, from which
 * the button builds the address.
 */
#include "UiTools/Dialoge/DataView/CFieldUsageDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/Dialoge/DataView/StoredDialogRect.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBHelpServices.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Setting 41: left, top, width, height.
constexpr int s_iFieldUsageSetting = 41;
// The six shown names and the action's help name.
constexpr int s_iFieldUsageColumns = 6;
constexpr int s_iFieldUsageActionColumn = 4;

} // namespace

CFieldUsageDlg::CFieldUsageDlg(CApplikationInterface* pclApplicationInterface, CDaoRecordset& clUsage, const QString& clStrTitle,
                               QWidget* pclParent)
    : QDialog(pclParent), m_pclApplicationInterface(pclApplicationInterface)
{
    setObjectName(QStringLiteral("FieldUsageDlg"));
    setWindowTitle(clStrTitle);
    m_pclList = new QTreeWidget(this);
    m_pclList->setObjectName(QStringLiteral("1296"));
    m_pclList->setRootIsDecorated(false);
    m_pclList->setHeaderLabels({QStringLiteral("Präsentation"), QStringLiteral("Vorlage"), QStringLiteral("Dokument"),
                                QStringLiteral("Aktionsmarke"), QStringLiteral("Aktion"), QStringLiteral("Aktionsparameter")});
    // Reading starts where the caller left the set; nothing moves it to the first row here.
    for (; !clUsage.IsEOF(); clUsage.MoveNext()) {
        QStringList clStrAryRow;
        // The bound is inclusive on purpose: indexes 0 to 5 are the shown columns and index 6 is
        // the help name, which mid(0, 6) below keeps out of the list.
        for (int i = 0; i <= s_iFieldUsageColumns; ++i)
            clStrAryRow << clUsage.GetFieldValue(i).cStrGetText();
        m_aclRows.append(clStrAryRow);
        new QTreeWidgetItem(m_pclList, clStrAryRow.mid(0, s_iFieldUsageColumns));
    }
    // Sorting is switched on only after filling, so rows are not moved during the inserts. From
    // here on a row's place in the list says nothing about its index in m_aclRows.
    m_pclList->setSortingEnabled(true);
    m_pclList->sortByColumn(0, Qt::AscendingOrder);
    m_pclList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(m_pclList, &QTreeWidget::itemSelectionChanged, this, &CFieldUsageDlg::vOnSelectionChanged);

    m_pclActionHelp = new QPushButton(QStringLiteral("Hilfe &zur Aktion"), this);
    m_pclActionHelp->setObjectName(QStringLiteral("3"));
    // Push buttons in a QDialog are auto-default; with the focus on this one, Enter would open the
    // help instead of pressing OK.
    m_pclActionHelp->setAutoDefault(false);
    m_pclActionHelp->setEnabled(false);
    connect(m_pclActionHelp, &QPushButton::clicked, this, [this] {
        CDBHelpServices::OpenHTMLHelp(cStrActionHelpAddress(m_clStrHelpName), QStringLiteral("Aktionshilfe"), nullptr);
    });
    auto* pclOk = new QPushButton(QStringLiteral("OK"), this);
    pclOk->setObjectName(QStringLiteral("1"));
    pclOk->setDefault(true);
    connect(pclOk, &QPushButton::clicked, this, &QDialog::accept);
    auto* pclButtons = new QHBoxLayout;
    pclButtons->addWidget(m_pclActionHelp);
    pclButtons->addStretch();
    pclButtons->addWidget(pclOk);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(m_pclList);
    pclLayout->addLayout(pclButtons);
    resize(640, 300);
    // Comes after resize, so 640 by 300 remains when no stored rectangle is applied.
    vApplyStoredDialogRect(this, m_pclApplicationInterface, s_iFieldUsageSetting);
    vSubclassWindow(this);
}

int CFieldUsageDlg::DoModal()
{
    return exec();
}

void CFieldUsageDlg::vOnSelectionChanged()
{
    m_clStrHelpName.clear();
    const QList<QTreeWidgetItem*> aclSelected = m_pclList->selectedItems();
    if (!aclSelected.isEmpty()) {
        const QString clStrAction = aclSelected.constFirst()->text(s_iFieldUsageActionColumn);
        // The row is found by its action name because the list may be sorted differently. The
        // first match decides, so rows with the same action are taken to share one help name.
        for (const QStringList& clStrAryRow : m_aclRows)
            if (clStrAryRow[s_iFieldUsageActionColumn] == clStrAction) {
                m_clStrHelpName = clStrAryRow[s_iFieldUsageColumns];
                break;
            }
    }
    m_pclActionHelp->setEnabled(!m_clStrHelpName.isEmpty());
}

QString CFieldUsageDlg::cStrActionHelpAddress(const QString& clStrHelpName) const
{
    // The help server answers on the loopback address only.
    const QString clStrPort = m_pclApplicationInterface ? m_pclApplicationInterface->cStrGetPortSuffix('H') : QString();
    // The suffix follows the host directly, so it must bring its own colon; without an application
    // interface it is empty and the default port applies.
    return QStringLiteral("http://127.0.0.1%1/Aktionen/%2/default.htm").arg(clStrPort, clStrHelpName);
}

void CFieldUsageDlg::accept()
{
    // Only OK stores the place; Escape goes through the inherited reject and leaves the setting as
    // it was.
    vStoreDialogRect(this, m_pclApplicationInterface, s_iFieldUsageSetting);
    done(IDOK);
}
