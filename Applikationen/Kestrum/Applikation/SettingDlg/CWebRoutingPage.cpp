/*
 * Edits the routing server's address, port and base URL and the list of object names to be routed.
 * Settings are read once in vInitPage, edited in the controls and written in vApply, after fCheck
 * has accepted them. The name edit and the list selection together decide which of the three list
 * buttons can be used, and each handler sets these states anew. Changes are reported to the sheet
 * as a bit in m_iChangeFlags.
 */
#include "Applikationen/Kestrum/Applikation/SettingDlg/CWebRoutingPage.h"

#include "Applikationen/Kestrum/Applikation/SettingDlg/CFramedEdit.h"
#include "Applikationen/Kestrum/Applikation/SettingDlg/CSettingSheet.h"
#include "BasicTools/CInteraction.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/CListCtrlManager.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Ends each name in the stored filter text. It is not among the allowed characters, so a name
// typed here cannot be split when read back.
const QChar s_cNameEnd(0xA0);
const QString s_clStrAllowed = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.*?");
constexpr COLORREF s_crRed = 255;

// An empty name passes, so callers test for emptiness themselves. The comparison is
// case-sensitive, which is why both alphabets are listed.
bool fAllAllowed(const QString& clStrName)
{
    for (QChar c : clStrName)
        if (!s_clStrAllowed.contains(c))
            return false;
    return true;
}

} // namespace

CWebRoutingPage::CWebRoutingPage(CSettingSheet& clSheet) : CSettingPage(clSheet)
{
    setObjectName(QStringLiteral("158"));
    m_pclRouting = pclNewCheck(QStringLiteral("Routing ak&tivieren"), 1059);
    m_pclAddress = pclNewEdit(1058, s_iMaxLength);
    m_pclPort = pclNewEdit(1057, 5);
    vFitToDigits(m_pclPort, 5);
    m_pclPort->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_pclPort));
    m_pclBasePath = pclNewEdit(1029, s_iMaxLength);
    m_pclList = new CListCtrlManager(this);
    m_pclList->setObjectName(QStringLiteral("1052"));
    m_pclList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pclList->vSetShowSelectionAlways(true);
    m_pclList->vSetAutoSelectFirst(false);
    m_pclName = new CFramedEdit(this);
    m_pclName->setObjectName(QStringLiteral("1053"));
    m_pclName->setMaxLength(s_iMaxLength);
    m_pclChange = pclNewButton(QStringLiteral("Ändern"), 1054);
    m_pclAdd = pclNewButton(QStringLiteral("Hinzufügen"), 1055);
    m_pclRemove = pclNewButton(QStringLiteral("Entfernen"), 1056);

    auto* pclServer = new QGridLayout;
    const std::pair<QString, QLineEdit*> aclRows[] = {{QStringLiteral("Server&adresse:"), m_pclAddress},
                                                      {QStringLiteral("Serverp&ort:"), m_pclPort},
                                                      {QStringLiteral("Serverbasis-URL:"), m_pclBasePath}};
    // Runs parallel to aclRows: the same index picks the label's id, its text and the edit it
    // belongs to.
    const int aiLabelIds[] = {1045, 1050, 1051};
    for (int i = 0; i < 3; ++i) {
        auto* pclLabel = new QLabel(aclRows[i].first, this);
        pclLabel->setObjectName(QStringLiteral("label%1").arg(aiLabelIds[i]));
        pclLabel->setBuddy(aclRows[i].second);
        pclServer->addWidget(pclLabel, i, 0);
        pclServer->addWidget(aclRows[i].second, i, 1);
    }
    auto* pclGroup = new QGroupBox(QStringLiteral("Objektliste verwalten:"), this);
    auto* pclButtons = new QHBoxLayout;
    pclButtons->addWidget(m_pclChange);
    pclButtons->addWidget(m_pclAdd);
    pclButtons->addWidget(m_pclRemove);
    auto* pclGroupLayout = new QVBoxLayout(pclGroup);
    pclGroupLayout->addWidget(m_pclList);
    pclGroupLayout->addWidget(m_pclName);
    pclGroupLayout->addLayout(pclButtons);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(m_pclRouting, 0, Qt::AlignLeft);
    pclLayout->addLayout(pclServer);
    pclLayout->addWidget(pclGroup);

    // clicked is not raised by setChecked, so vInitPage has to call the handler itself once the
    // box is set.
    connect(m_pclRouting, &QCheckBox::clicked, this, &CWebRoutingPage::vOnRoutingClicked);
    // textEdited is raised by the user's typing but not by setText. Copying a selected name into
    // the edit therefore does not run vOnNameChanged.
    connect(m_pclName, &QLineEdit::textEdited, this, &CWebRoutingPage::vOnNameChanged);
    connect(m_pclList, &QTreeWidget::itemSelectionChanged, this, &CWebRoutingPage::vOnSelectionChanged);
    connect(m_pclAdd, &QPushButton::clicked, this, &CWebRoutingPage::vAdd);
    connect(m_pclChange, &QPushButton::clicked, this, &CWebRoutingPage::vChange);
    connect(m_pclRemove, &QPushButton::clicked, this, &CWebRoutingPage::vRemove);
}

void CWebRoutingPage::vInitPage()
{
    // The name edit colours itself.
    vSubclassWindow(this, {1053});
    m_pclRouting->setChecked(dwSetting(RNI_RoutingServerValid) != 0);
    m_pclAddress->setText(cStrSetting(RNI_RoutingServerName));
    m_pclBasePath->setText(cStrSetting(RNI_RoutingServerUrl));
    m_pclPort->setText(QString::number(dwSetting(RNI_RoutingServerPort)));
    m_pclList->vSetColumns({QStringLiteral("zu routende Objekte")});
    m_pclList->vSetAutoColumnWidth(true);
    m_pclList->vSetSortable(true);
    // Text after the last separator counts as a name too; an empty piece ends the list.
    for (const QString& clStrName : cStrSetting(RNI_RoutingServerFilter).split(s_cNameEnd)) {
        if (clStrName.isEmpty())
            break;
        vAddRow(clStrName);
    }
    // The comparison text for vApply is taken from the filled list rather than from the setting,
    // because order and final separator may differ between the two.
    m_clStrShownNames = cStrJoinedNames();
    m_pclAdd->setEnabled(false);
    m_pclChange->setEnabled(false);
    m_pclRemove->setEnabled(false);
    // Comes last, as it sets the enabled state of all controls from the check box and, when
    // routing is on, works out the buttons again.
    vOnRoutingClicked();
}

void CWebRoutingPage::vOnRoutingClicked()
{
    const bool fOn = m_pclRouting->isChecked();
    for (QWidget* pclControl : std::initializer_list<QWidget*>{m_pclRemove, m_pclAdd, m_pclChange, m_pclName, m_pclList, m_pclPort,
                                                              m_pclAddress, m_pclBasePath})
        pclControl->setEnabled(fOn);
    // The loop has just enabled all three buttons; this narrows them to what the name edit and the
    // selection permit.
    if (fOn)
        vOnNameChanged();
    m_clSheet.m_fRoutingActive = fOn;
}

// Sets the buttons for the typed name. With "a.htm" selected, typing "b.htm" offers Add and
// Change, typing "a.htm" again offers only Remove, and "b/c" offers none and turns red, since the
// slash is not allowed.
void CWebRoutingPage::vOnNameChanged()
{
    m_pclName->vResetTextColor();
    m_pclRemove->setEnabled(false);
    const QString clStrName = m_pclName->text();
    // An empty name would route every path: it can be neither added nor taken over.
    const bool fUsable = !clStrName.isEmpty() && fAllAllowed(clStrName);
    m_pclChange->setEnabled(fUsable && m_pclList->topLevelItemCount() > 0);
    m_pclAdd->setEnabled(fUsable);
    const int iSelected = m_pclList->iGetFirstSelected();
    if (fUsable && iSelected >= 0 && m_pclList->topLevelItem(iSelected)->text(0) == clStrName) {
        m_pclAdd->setEnabled(false);
        m_pclChange->setEnabled(false);
        m_pclRemove->setEnabled(true);
    }
    if (!clStrName.isEmpty() && !fAllAllowed(clStrName))
        m_pclName->vSetTextColor(s_crRed);
}

// Copies the selected name into the edit. The text then equals the row, so there is nothing to add
// or change and only Remove is offered. Without a selection the edit keeps its text.
void CWebRoutingPage::vOnSelectionChanged()
{
    const int iSelected = m_pclList->iGetFirstSelected();
    if (iSelected >= 0) {
        m_pclName->setText(m_pclList->topLevelItem(iSelected)->text(0));
        m_pclName->vResetTextColor();
    }
    m_pclRemove->setEnabled(iSelected >= 0);
    m_pclAdd->setEnabled(false);
    m_pclChange->setEnabled(false);
}

void CWebRoutingPage::vAdd()
{
    if (m_pclList->topLevelItemCount() >= s_iMaxNames) {
        fWarn(QStringLiteral("Die Objektliste kann höchstens 9 Einträge aufnehmen."), m_pclName);
        return;
    }
    // vRemove disables the list when its last row goes, so it has to be enabled again before the
    // new row can take the focus.
    m_pclList->setEnabled(true);
    // The id is noted before vAddRow advances the counter. In a sorted list the new row can land
    // anywhere, so it is found by this id and not by position.
    const int iId = m_iNextRowId;
    vAddRow(m_pclName->text());
    m_pclList->vClearSelection();
    m_pclList->fSelectAndFocus(m_pclList->iFindItemById(iId));
    m_pclList->setFocus();
    m_pclAdd->setEnabled(false);
    m_pclChange->setEnabled(false);
    m_pclRemove->setEnabled(true);
}

void CWebRoutingPage::vChange()
{
    if (const int iSelected = m_pclList->iGetFirstSelected(); iSelected >= 0)
        m_pclList->fSetItemText(iSelected, m_pclName->text(), 0);
    // The row now holds the same text as the edit, which is the state vOnNameChanged gives for a
    // match.
    m_pclAdd->setEnabled(false);
    m_pclChange->setEnabled(false);
    m_pclRemove->setEnabled(true);
}

void CWebRoutingPage::vRemove()
{
    m_pclList->vRemoveSelectedIds(nullptr);
    if (m_pclList->topLevelItemCount() == 0) {
        m_pclChange->setEnabled(false);
        m_pclList->setEnabled(false);
    }
    // The buttons are set after the removal, because a changed selection runs vOnSelectionChanged,
    // which disables Add. A usable name still in the edit can be added again at once.
    m_pclRemove->setEnabled(false);
    m_pclAdd->setEnabled(!m_pclName->text().isEmpty() && fAllAllowed(m_pclName->text()));
}

bool CWebRoutingPage::fCheck()
{
    // With routing off nothing is checked, so incomplete server entries do not keep the user on
    // the page.
    if (!m_pclRouting->isChecked())
        return true;
    if (m_pclAddress->text().isEmpty())
        return fWarn(QStringLiteral("Bitte geben Sie in dem Feld <Serveradresse> einen Namen oder eine TCP/IP-Adresse für den Server an."),
                     m_pclAddress);
    if (m_pclPort->text().isEmpty())
        return fWarn(QStringLiteral("Bitte geben Sie in dem Feld <Serverport> die Port-Adresse des Servers an (z.B. 80)."), m_pclPort);
    for (QChar c : m_pclPort->text())
        if (!c.isDigit())
            return fWarn(QStringLiteral("Bitte geben Sie in dem Feld <Serverport> nur Ziffern für die Port-Adresse an (z.B. 80)."),
                         m_pclPort);
    // A port the routing server cannot have would break every routed request.
    int iPort = 0;
    // Five digits still allow numbers outside the port range: 70000 passes the tests above and is
    // refused here, as is 0.
    return fReadNumber(m_pclPort, 1, 65535, iPort);
}

// Each name is followed by the separator, the last one too. Splitting such a text gives an empty
// last piece, which ends the loop in vInitPage; an empty list gives an empty text.
QString CWebRoutingPage::cStrJoinedNames() const
{
    QString clStrNames;
    for (int i = 0; i < m_pclList->topLevelItemCount(); ++i)
        clStrNames += m_pclList->topLevelItem(i)->text(0) + s_cNameEnd;
    return clStrNames;
}

void CWebRoutingPage::vAddRow(const QString& clStrName)
{
    m_pclList->vAddListEntry(m_iNextRowId++, false, {clStrName});
}

void CWebRoutingPage::vApply()
{
    // Empty text gives 0. This can be stored when routing is off, since fCheck then accepts the
    // page without looking at the port.
    const std::uint32_t dwPort = m_pclPort->text().toUInt();
    const bool fOn = m_pclRouting->isChecked();
    // The comparison has to come before the writes below, or it would meet the new values and find
    // no change. The bit is added with OR, as other pages share the flags.
    if (fOn != (dwSetting(RNI_RoutingServerValid) != 0) || m_pclAddress->text() != cStrSetting(RNI_RoutingServerName)
        || m_pclBasePath->text() != cStrSetting(RNI_RoutingServerUrl) || dwPort != dwSetting(RNI_RoutingServerPort))
        m_clSheet.m_iChangeFlags |= 0x0100;
    vWriteSetting(RNI_RoutingServerValid, fOn ? 1u : 0u);
    vWriteSetting(RNI_RoutingServerName, m_pclAddress->text());
    vWriteSetting(RNI_RoutingServerUrl, m_pclBasePath->text());
    vWriteSetting(RNI_RoutingServerPort, dwPort);
    // The list shows the names sorted: an untouched list keeps the stored text.
    const QString clStrNames = cStrJoinedNames();
    if (clStrNames == m_clStrShownNames)
        return;
    // An edited list can still end up equal to the stored text; it is then written without
    // reporting a change.
    if (clStrNames != cStrSetting(RNI_RoutingServerFilter))
        m_clSheet.m_iChangeFlags |= 0x0100;
    vWriteSetting(RNI_RoutingServerFilter, clStrNames);
}
