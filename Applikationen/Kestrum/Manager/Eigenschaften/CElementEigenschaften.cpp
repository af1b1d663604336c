/*
 * Shows one record-list block read-only. The constructor builds the controls once, and each
 * vSetDialogParameter call takes over a new block, lets its contents choose one of two list
 * fillers and then sets caption, folder and text. A block with neither paths nor manufacturers
 * leads to vShowNoInfo, which hides controls that the next usable block shows again.
 */
#include "Applikationen/Kestrum/Manager/Eigenschaften/CElementEigenschaften.h"

#include "BasicTools/CPathTools.h"
#include "Exception/CheckReport.h"
#include "UiTools/CListCtrlManager.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

CElementEigenschaften::CElementEigenschaften(QWidget* pclParent, const CEigenschaftenFonts& clFonts)
    : CEigenschaftenDialogBasis(pclParent, clFonts)
{
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclMakeCaption());
    m_pclListLabel = new QLabel(QStringLiteral("Parameter:"), this);
    m_pclListLabel->setObjectName(QStringLiteral("1034"));
    pclLayout->addWidget(m_pclListLabel);
    m_pclList = new CListCtrlManager(this);
    m_pclList->setObjectName(QStringLiteral("1013"));
    m_pclList->setEnabled(false);
    // Limits the list to four text lines, since it shows the facts of a single entry; the text box
    // below has the stretch factor and takes the remaining height.
    m_pclList->setMaximumHeight(m_pclList->fontMetrics().height() * 4);
    m_pclList->vSetAutoColumnWidth(true);
    m_pclList->vSetSortable(false);
    m_pclList->vSetAutoSelectFirst(false);
    pclLayout->addWidget(m_pclList);
    m_pclFolder = new QLabel(this);
    m_pclFolder->setObjectName(QStringLiteral("1017"));
    m_pclFolder->setTextFormat(Qt::PlainText);
    pclLayout->addWidget(m_pclFolder);
    m_pclTextLabel = new QLabel(QStringLiteral("Beschreibung"), this);
    m_pclTextLabel->setObjectName(QStringLiteral("1015"));
    pclLayout->addWidget(m_pclTextLabel);
    m_pclText = new QPlainTextEdit(this);
    m_pclText->setObjectName(QStringLiteral("1009"));
    m_pclText->setReadOnly(true);
    pclLayout->addWidget(m_pclText, 1);
    // Labels with a buddy show their "&" as the mnemonic.
    m_pclListLabel->setBuddy(m_pclList);
    m_pclTextLabel->setBuddy(m_pclText);
}

void CElementEigenschaften::vSetDialogParameter(CVarDatumArray* pclRecordInfo)
{
    // Checked before the block is taken: on a mismatch the page keeps its previous contents and
    // its previous block.
    if (!KESTRUM_CHECK(pclRecordInfo->GetSize () >= 2)
        || !KESTRUM_CHECK(RIT_FileInfo == (EN_RecordInfoType)lInfoKind(pclRecordInfo)))
        return;
    // The page is reused for every node of its kind, so texts that are set only under a condition
    // below must be reset first.
    vSetCaption(QString());
    m_pclTextLabel->setText(QStringLiteral("Beschreibung"));
    m_pclText->clear();
    // Takes ownership and frees the block of the previous node. The result is null when the block
    // is not a CRecordListInfo.
    m_pclInfo = pclTakeInfo<CRecordListInfo>(pclRecordInfo);
    if (!m_pclInfo) {
        vShowNoInfo();
        return;
    }
    QString clStrFolder;
    CFillListCtrlBasic* pclFiller = nullptr;
    // Paths are tested first, so a block that has both paths and manufacturers is shown as a file.
    // Only this branch sets a folder.
    if (!m_pclInfo->aclStrPaths.isEmpty()) {
        clStrFolder = CPathTools::cStrGetFolder(m_pclInfo->aclStrPaths.first());
        pclFiller = &m_clFileFiller;
        m_pclListLabel->setText(QStringLiteral("Dateieigenschaften:"));
    } else if (!m_pclInfo->aclStrManufacturers.isEmpty()) {
        pclFiller = &m_clCodingFiller;
        m_pclListLabel->setText(QStringLiteral("Informationen zur Aktion:"));
    } else {
        vShowNoInfo();
        return;
    }
    pclFiller->vFillList(*m_pclList, m_pclInfo.get());
    // Undoes the hiding done by an earlier vShowNoInfo.
    m_pclList->show();
    m_pclTextLabel->show();
    m_pclText->show();
    if (!m_pclInfo->clStrCaption.isEmpty())
        vSetCaption(m_pclInfo->clStrCaption);
    QString clStrText;
    if (!m_pclInfo->aclStrDescriptions.isEmpty())
        clStrText = QStringLiteral("Beschreibung:\r\n") + m_pclInfo->aclStrDescriptions.first();
    // With description "A" and usage "B" the text has "A" under "Beschreibung:" and "B" under
    // "Verwendung:". With a usage alone it is just "B", without a heading.
    if (!m_pclInfo->aclStrUsages.isEmpty()) {
        if (!clStrText.isEmpty())
            clStrText += QStringLiteral("\r\n\r\nVerwendung:\r\n");
        clStrText += m_pclInfo->aclStrUsages.first();
    }
    m_pclText->setPlainText(clStrText);
    m_pclFolder->setText(QStringLiteral("Verzeichnis = ") + clStrFolder);
    // An action has no folder, so the label with its bare "Verzeichnis = " is hidden.
    m_pclFolder->setVisible(!clStrFolder.isEmpty());
    if (!m_pclInfo->clStrListLabel.isEmpty())
        m_pclTextLabel->setText(m_pclInfo->clStrListLabel);
}

void CElementEigenschaften::vShowNoInfo()
{
    vSetCaption(QStringLiteral("Keine Informationen über den gewählten Eintrag vorhanden"));
    m_pclFolder->hide();
    m_pclTextLabel->hide();
    m_pclText->hide();
    m_pclList->hide();
}
