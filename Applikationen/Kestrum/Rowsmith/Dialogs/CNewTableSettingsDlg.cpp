// The new-table pane: its sources, the proposed name and the creation.
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CNewTableSettingsDlg.h"

#include "Applikationen/Kestrum/Datenbank/DBServices/CDBRecordServices.h"
#include "Applikationen/Kestrum/Rowsmith/Core/CTableTemplate.h"
#include "Applikationen/Kestrum/Rowsmith/Core/CTemplateWriteErrors.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CUserDbStructureDlg.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CWriteErrorDlg.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/PaneControls.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/RowsmithCommand.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Platform/Dao/CDaoDatabase.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Creates a table in the user database from a chosen source: an empty template, a template file or
// an existing table. The constructor collects the template titles once, while vReset rereads the
// tables, rebuilds the source list and proposes a name each time. Every source row carries a
// number whose sign tells its kind, and vCreateTable decodes it to pick the template. The name is
// checked against the table names read by vReset, so vReset must have run before the pane is used.
QString cStrTemplateFolder()
{
    return QDir(CDBRecordServices::pcGetKPH()->cStrGetDatabaseDirectory()).filePath(QStringLiteral("DBVorlagen"));
}

} // namespace

CNewTableSettingsDlg::CNewTableSettingsDlg(CUserDbStructureDlg* pclStructureDlg, QWidget* pclParent)
    : QWidget(pclParent), m_pclStructureDlg(pclStructureDlg)
{
    setObjectName(QStringLiteral("NewTableSettingsDlg"));
    auto* pclLayout = new QVBoxLayout(this);
    auto* pclNameGroup = new QGroupBox(QStringLiteral("&Name der neuen Tabelle"), this);
    auto* pclNameRow = new QHBoxLayout(pclNameGroup);
    m_pclName = new QLineEdit(pclNameGroup);
    m_pclName->setObjectName(QStringLiteral("9008"));
    m_pclCreate = new QPushButton(QStringLiteral("&Tabelle erstellen"), pclNameGroup);
    m_pclCreate->setObjectName(QStringLiteral("9041"));
    m_pclCreate->setDefault(true);
    pclNameRow->addWidget(m_pclName, 1);
    pclNameRow->addWidget(m_pclCreate);
    pclLayout->addWidget(pclNameGroup);
    auto* pclContent = new QGroupBox(QStringLiteral(" Tabelleninhalt"), this);
    auto* pclContentLayout = new QVBoxLayout(pclContent);
    auto* pclLabel = new QLabel(QStringLiteral("&Feldnamen und Feldtypen übernehmen von :"), pclContent);
    m_pclSources = new QListWidget(pclContent);
    m_pclSources->setObjectName(QStringLiteral("9015"));
    pclLabel->setBuddy(m_pclSources);
    m_pclWithData = new QCheckBox(QStringLiteral("auch Feld&daten der Tabelle übernehmen"), pclContent);
    m_pclWithData->setObjectName(QStringLiteral("9014"));
    pclContentLayout->addWidget(pclLabel);
    pclContentLayout->addWidget(m_pclSources, 1);
    pclContentLayout->addWidget(m_pclWithData);
    pclLayout->addWidget(pclContent, 1);
    vSubclassWindow(this);

    // textEdited restarts the timer with each key, so the name is checked only once typing has
    // paused for 250 ms.
    m_pclTimer = pclMakeCheckTimer(250, this, [this] { vCheckName(); });
    m_pclName->installEventFilter(this);
    connect(m_pclName, &QLineEdit::textEdited, m_pclTimer, qOverload<>(&QTimer::start));
    connect(m_pclCreate, &QPushButton::clicked, this, [this] { vRunReported([this] { vCreateTable(); }); });
    vCollectTemplateTitles();
    hide();
}

void CNewTableSettingsDlg::vCollectTemplateTitles()
{
    // Titles in alphabetical order, ignoring case.
    const QFileInfoList clFiles = QDir(cStrTemplateFolder()).entryInfoList({QStringLiteral("*.qtv")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    // Only the last suffix is cut, so "a.b.qtv" gives the title "a.b"; vCreateTable appends ".qtv"
    // to get the file name back.
    for (const QFileInfo& clFile : clFiles)
        m_clStrAryTemplateTitles << clFile.completeBaseName();
}

// Rows are numbered 0 for the empty template, 1 and up for template files, and -1 and down for
// tables. Both lists of tables are emptied first, as the numbers are positions in them.
void CNewTableSettingsDlg::vReset()
{
    m_pclSources->clear();
    auto vAddSource = [this](const QString& clStrText, int iData) {
        auto* pclItem = new QListWidgetItem(clStrText, m_pclSources);
        pclItem->setData(Qt::UserRole, iData);
    };
    vAddSource(QStringLiteral("(Leere Vorlage)"), 0);
    for (int i = 0; i < m_clStrAryTemplateTitles.size(); ++i)
        vAddSource(QStringLiteral("DBVorlage \"%1\"").arg(m_clStrAryTemplateTitles[i]), i + 1);
    m_clStrAryListedTables.clear();
    m_clStrAryAllTables.clear();
    {
        const std::unique_ptr<CDaoDatabase> pclDatabase = m_pclStructureDlg->pclOpenUserDatabase();
        for (int i = 0; i < pclDatabase->GetTableDefCount(); ++i) {
            CDaoTableDefInfo clInfo;
            pclDatabase->GetTableDefInfo(i, clInfo, AFX_DAO_PRIMARY_INFO);
            // Recorded before system tables are skipped: they are no source, but their names are
            // taken too.
            m_clStrAryAllTables << clInfo.m_strName;
            // Hidden tables may serve as a source although the tree leaves them out.
            if ((clInfo.m_lAttributes & dbSystemObject) != 0)
                continue;
            m_clStrAryListedTables << clInfo.m_strName;
            // The name has already been appended, so the size is its position plus one: the first
            // table gets -1 and never collides with the 0 of the empty template.
            vAddSource(QStringLiteral("Datenbanktabelle \"%1\"").arg(clInfo.m_strName), -static_cast<int>(m_clStrAryListedTables.size()));
        }
    }
    m_pclSources->setCurrentRow(0);
    // Tries the plain base name first, then numbers it: if "Neue Tabelle" and "Neue Tabelle 1"
    // exist, the proposal is "Neue Tabelle 2".
    QString clStrName = m_clStrBaseName;
    for (int i = 1; m_clStrAryAllTables.contains(clStrName, Qt::CaseInsensitive); ++i)
        clStrName = QStringLiteral("%1 %2").arg(m_clStrBaseName, QString::number(i));
    m_pclName->setText(clStrName);
    m_pclName->setFocus();
    m_pclCreate->setEnabled(true);
}

// Looks in the list read by vReset, not in the database, which makes it cheap enough for the timer
// and the event filter.
bool CNewTableSettingsDlg::fNameIsTaken() const
{
    return m_clStrAryAllTables.contains(m_pclName->text(), Qt::CaseInsensitive);
}

void CNewTableSettingsDlg::vCheckName()
{
    m_pclTimer->stop();
    m_pclCreate->setEnabled(!fNameIsTaken());
}

// Leaving the edit with a taken name gives the message at once, without waiting for the timer,
// which itself only switches the button. The event is passed on in any case.
bool CNewTableSettingsDlg::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    if (pclWatched == m_pclName && fLeftByUser(pclEvent) && fNameIsTaken())
        vShowErrorMessage(QStringLiteral("Der von Ihnen gewählte Name wird bereits verwendet.\r\nBitte wählen sie einen anderen, eindeutigen Namen."));
    return QWidget::eventFilter(pclWatched, pclEvent);
}

// Runs inside vRunReported, so an exception from the database or the template ends the creation
// before the tree is updated.
void CNewTableSettingsDlg::vCreateTable()
{
    const QString clStrName = m_pclName->text();
    // The name is tested again because the button follows it with a delay: a click within the 250
    // ms may meet a name not yet checked.
    if (fNameIsTaken() || !m_pclSources->currentItem())
        return;
    const int iSource = m_pclSources->currentItem()->data(Qt::UserRole).toInt();
    const std::unique_ptr<CDaoDatabase> pclDatabase = m_pclStructureDlg->pclOpenUserDatabase();
    CTableTemplate clTemplate;
    // Undoes the numbering of vReset: -2 is m_clStrAryListedTables[1], 3 is
    // m_clStrAryTemplateTitles[2]. For 0 the template stays as constructed.
    if (iSource < 0)
        clTemplate = CTableTemplate::clOfTable(*pclDatabase, m_clStrAryListedTables[-iSource - 1]);
    else if (iSource > 0)
        clTemplate.vLoadFromFile(QDir(cStrTemplateFolder()).filePath(m_clStrAryTemplateTitles[iSource - 1] + QStringLiteral(".qtv")));
    CTemplateWriteErrors clWriteErrors(CWriteErrorDlg::fnAsker(this));
    clTemplate.vCreateTable(*pclDatabase, clStrName, m_pclWithData->isChecked(), clWriteErrors.fnReplacement());
    // Closed before the structure dialog is asked to update its tree.
    pclDatabase->Close();
    m_pclStructureDlg->vUpdateTree(clStrName);
    m_pclStructureDlg->vSetChanged(true);
}
