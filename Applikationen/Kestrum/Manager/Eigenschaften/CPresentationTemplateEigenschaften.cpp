/*
 * Shows one presentation or template with its address, path, description and linked resources, and
 * lets the user add and delete links. vSetDialogParameter takes over the record info, fills the
 * fields and loads the links. Both buttons write through vWriteLinks, which keeps the page from
 * being rebuilt by its own change and sets m_fLinksChanged. fIsHideAble later reads and clears
 * that flag.
 */
#include "Applikationen/Kestrum/Manager/Eigenschaften/CPresentationTemplateEigenschaften.h"

#include "Applikationen/Kestrum/Manager/Eigenschaften/CEigenschaftenGuard.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CheckReport.h"
#include "UiTools/CListCtrlManager.h"
#include "UiTools/Dialoge/CResourceLinkListCtrl.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QLineEdit* pclReadOnlyLine(QWidget* pclParent, const char* pszId)
{
    auto* pclLine = pclNamed(new QLineEdit(pclParent), pszId);
    pclLine->setReadOnly(true);
    return pclLine;
}

// An empty text keeps what the label already shows.
void vSetUnlessEmpty(QLabel* pclLabel, const QString& clStrText)
{
    if (!clStrText.isEmpty())
        pclLabel->setText(clStrText);
}

} // namespace

CPresentationTemplateEigenschaften::CPresentationTemplateEigenschaften(QWidget* pclParent, const CEigenschaftenFonts& clFonts)
    : CEigenschaftenDialogBasis(pclParent, clFonts)
{
    auto* pclLayout = new QGridLayout(this);
    pclLayout->addWidget(pclMakeCaption(), 0, 0, 1, 3);
    m_pclUrlLabel = pclNamed(new QLabel(QStringLiteral("Lokale Internet-Adresse (URL) der Präsentation:"), this), "1203");
    m_pclUrl = pclReadOnlyLine(this, "1035");
    m_pclPathLabel = pclNamed(new QLabel(QStringLiteral("Dokumentenverzeichnis der Präsentation:"), this), "1204");
    m_pclPath = pclReadOnlyLine(this, "1036");
    m_pclFileListLabel = pclNamed(new QLabel(QStringLiteral("Dateieigenschaften:"), this), "1034");
    m_pclFileList = pclNamed(new CListCtrlManager(this), "1013");
    // Purely a display of one file: it takes no input, is not sorted and selects nothing by
    // itself, and four text lines are height enough.
    m_pclFileList->setEnabled(false);
    m_pclFileList->setMaximumHeight(m_pclFileList->fontMetrics().height() * 4);
    m_pclFileList->vSetAutoColumnWidth(true);
    m_pclFileList->vSetSortable(false);
    m_pclFileList->vSetAutoSelectFirst(false);
    m_pclResourcesLabel = pclNamed(new QLabel(QStringLiteral("&Ressourcen der Präsentation:"), this), "1206");
    m_pclResources = pclNamed(new CResourceLinkListCtrl(this), "1002");
    m_pclResources->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pclResourcesLabel->setBuddy(m_pclResources);
    m_pclDelete = pclNamed(new QPushButton(QStringLiteral("&Löschen"), this), "1038");
    // Enabled once there are links to delete.
    m_pclDelete->setEnabled(false);
    m_pclAdd = pclNamed(new QPushButton(QStringLiteral("Hin&zufügen"), this), "1037");
    m_pclTextLabel = pclNamed(new QLabel(QStringLiteral("&Beschreibung:"), this), "1205");
    m_pclText = pclNamed(new QPlainTextEdit(this), "1004");
    m_pclText->setReadOnly(true);
    // Labels with a buddy show their "&" as the mnemonic.
    m_pclTextLabel->setBuddy(m_pclText);
    m_pclUrlLabel->setBuddy(m_pclUrl);
    m_pclPathLabel->setBuddy(m_pclPath);
    m_pclFileListLabel->setBuddy(m_pclFileList);
    // Row 0 holds the caption. The six widgets take rows 1 to 6, the resource label and its
    // buttons share row 7, the resource list is row 8, the text label row 9 and the text row 10.
    int iRow = 1;
    for (QWidget* pclWidget : std::initializer_list<QWidget*>{m_pclUrlLabel, m_pclUrl, m_pclPathLabel, m_pclPath, m_pclFileListLabel, m_pclFileList})
        pclLayout->addWidget(pclWidget, iRow++, 0, 1, 3);
    pclLayout->addWidget(m_pclResourcesLabel, iRow, 0);
    pclLayout->addWidget(m_pclDelete, iRow, 1);
    pclLayout->addWidget(m_pclAdd, iRow++, 2);
    pclLayout->addWidget(m_pclResources, iRow++, 0, 1, 3);
    pclLayout->addWidget(m_pclTextLabel, iRow++, 0, 1, 3);
    pclLayout->addWidget(m_pclText, iRow, 0, 1, 3);
    pclLayout->setRowStretch(iRow - 1, 1);
    pclLayout->setRowStretch(iRow, 1);
    connect(m_pclAdd, &QPushButton::clicked, this, [this] { vRunEigenschaftenGuarded([this] { OnBTNew(); }); });
    connect(m_pclDelete, &QPushButton::clicked, this, [this] { vRunEigenschaftenGuarded([this] { OnBTDel(); }); });
}

void CPresentationTemplateEigenschaften::vSetDialogParameter(CVarDatumArray* pclRecordInfo)
{
    // Clears first, so that a failed check below leaves an empty page and not the data of the
    // previous record.
    vShowNoInfo();
    const long lKind = lInfoKind(pclRecordInfo);
    if (!KESTRUM_CHECK(pclRecordInfo->GetSize () >= 2)
        || !KESTRUM_CHECK(RIT_TemplateInfo == lKind || RIT_PresentationInfo == lKind))
        return;
    m_pclPresentationInfo = pclTakeInfo<CRecordInfoItem>(pclRecordInfo);
    if (!KESTRUM_CHECK(m_pclPresentationInfo != NULL))
        return;
    const CRecordInfoItem& clInfo = *m_pclPresentationInfo;
    if (!clInfo.clStrCaption.isEmpty())
        vSetCaption(clInfo.clStrCaption);
    vSetUnlessEmpty(m_pclPathLabel, clInfo.clStrPathLabel);
    m_pclPath->setText(clInfo.clStrPath);
    vSetUnlessEmpty(m_pclUrlLabel, clInfo.clStrUrlLabel);
    m_pclUrl->setText(clInfo.clStrUrl);
    // A presentation names its folder, a template its file.
    const bool fFile = !CPathTools::fIstVerzeichnisVorhanden(clInfo.clStrPath);
    // Only an existing folder hides the file list. A path that does not exist counts as a file too
    // and still gets its row.
    m_pclFileList->setVisible(fFile);
    m_pclFileListLabel->setVisible(fFile);
    if (fFile) {
        // Holds nothing but the path, so the filler leaves out the name, group and type columns
        // and shows the file name and the file facts.
        CRecordListInfo clFile;
        clFile.aclStrPaths.append(clInfo.clStrPath);
        m_clFileFiller.vFillList(*m_pclFileList, &clFile);
    }
    vSetUnlessEmpty(m_pclTextLabel, clInfo.clStrTextLabel);
    m_pclText->setPlainText(clInfo.clStrText);
    vSetUnlessEmpty(m_pclResourcesLabel, clInfo.clStrResourceListLabel);
    // Has to come before vLoadListEntrys, as it sets the database and the record the links belong
    // to.
    m_pclResources->vInit(m_pclDaoDatabase, m_pclApplikationInterface, m_pclAllPresentationsHandling,
                          static_cast<En_DbDataType>(clInfo.lLinkTableId), clInfo.lRecordId);
    m_pclResources->vLoadListEntrys();
    m_pclDelete->setEnabled(m_pclResources->topLevelItemCount() > 0);
}

void CPresentationTemplateEigenschaften::vShowNoInfo()
{
    vSetCaption(QString());
    m_pclUrl->clear();
    m_pclPath->clear();
    m_pclText->clear();
    m_pclFileList->vDeleteAllEntries();
}

// Runs a change of the links with the wait cursor shown and the page's next notification ignored.
// m_pfIgnoreNextNotifyIn points to a flag kept outside this method and has to be set before a
// button is used.
template <class Work>
void CPresentationTemplateEigenschaften::vWriteLinks(Work&& work)
{
    m_fLinksChanged = true;
    // The notification the write sends back must not rebuild this page.
    *m_pfIgnoreNextNotifyIn = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor resets the cursor and the flag when the method is left, also when work
    // throws; otherwise the wait cursor would stay and later notifications would go on being
    // ignored.
    struct CRestore {
        bool* pfIgnore;
        ~CRestore()
        {
            QApplication::restoreOverrideCursor();
            *pfIgnore = false;
        }
    } clRestore{m_pfIgnoreNextNotifyIn};
    work();
}

void CPresentationTemplateEigenschaften::OnBTNew()
{
    vWriteLinks([this] {
        m_pclResources->vAddResourcesFromDlg(this);
        // The dialog may have added nothing, so the button follows the number of links now in the
        // list.
        m_pclDelete->setEnabled(m_pclResources->topLevelItemCount() > 0);
    });
    m_pclAdd->setFocus();
}

void CPresentationTemplateEigenschaften::OnBTDel()
{
    vWriteLinks([this] { m_pclResources->vDeleteAllSelected(); });
    if (m_pclResources->topLevelItemCount() > 0) {
        m_pclDelete->setFocus();
    } else {
        // The focus moves before the button is disabled; Qt would otherwise pass it on to the next
        // widget in the tab order.
        m_pclAdd->setFocus();
        m_pclDelete->setEnabled(false);
    }
}

// After a change of the links, the first call with fStay true returns false and clears the flag,
// and the next one returns true. With fStay false the answer is true and the flag stays set.
bool CPresentationTemplateEigenschaften::fIsHideAble(bool fStay)
{
    if (fStay && m_fLinksChanged) {
        m_fLinksChanged = false;
        return false;
    }
    return true;
}
