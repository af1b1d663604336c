/*
 * Edits one resource: its name, type, source file, target file name, description and group. The
 * constructor fills the fields from a copy of the caller's data and runs the first checks; later
 * changes to name, source and target run them again, the source after a short delay. The checks
 * set m_fNameOk, m_fSourceOk and m_fTargetOk, and OK is enabled only while all three hold. accept
 * finishes a pending source check and calls fApply, which moves the files, rewrites references to
 * a changed file name and leaves the result in m_clResource. A failure there is reported and keeps
 * the dialog open.
 */
#include "UiTools/Dialoge/Resource/CEditResourceDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/CFileDialogWithPreview.h"
#include "UiTools/CWindowInteraction.h"
#include "UiTools/Dialoge/CKestrumNameEdit.h"
#include "UiTools/Dialoge/DialogHelp.h"
#include "UiTools/Dialoge/OkCancelRow.h"
#include "UiTools/Dialoge/Resource/ResourceFileFilter.h"

#include "Applikationen/Kestrum/Datenbank/DB/CKestrumNameAlphabet.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCoding.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResourceGroup.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/ContainedPath.h"
#include "BasicTools/AlarmBeep.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Limits the target file name to 50 characters and also cuts the resource name that vTimerStep
// proposes from a file.
constexpr int s_iEditResourceSourceWidth = 50;
constexpr int s_iEditResourceTopicId = 132;
// Doubles as a marker: a name equal to this text does not count as the user's own, so vTimerStep
// may replace it with one taken from the file.
const QString s_clStrEditResourceDefaultName = QStringLiteral("Neue Ressource");

// The ids of the rows of a link table that name the resource.
QList<long> alEditResourceLinkedIds(CDaoDatabase* pclDatabase, const QString& clStrSql)
{
    // The ids are collected completely and the recordset is closed before the caller rewrites
    // anything, so no rows are being read while references change.
    QList<long> alIds;
    CDaoRecordset clRows(pclDatabase);
    clRows.Open(dbOpenSnapshot, clStrSql, dbReadOnly);
    for (; !clRows.IsEOF(); clRows.MoveNext())
        alIds << static_cast<long>(clRows.GetFieldValue(0).dGetDouble());
    clRows.Close();
    return alIds;
}

bool fEditResourceIsBareName(const QString& clStrText)
{
    // Both separators count, so a Windows path such as "C:\Bilder\a.gif" is not taken for a bare
    // name. Bare names are looked up in the resource folder, others are used as typed.
    return !clStrText.contains(u'/') && !clStrText.contains(u'\\');
}

// A file of the resource folder named by a stored name, found without case
// when the exact name is not there (names may come from Windows archives).
QString cStrEditResourceExisting(const QString& clStrPath)
{
    // The search works on a copy that receives the spelling found on disk. If nothing is found,
    // the path comes back unchanged and the caller's own file test fails on it.
    QString clStrFound = clStrPath;
    return !clStrPath.isEmpty() && CPathTools::fFindPathIgnoringCase(clStrFound) ? clStrFound : clStrPath;
}

[[noreturn]] void vEditResourceCopyFailed(const QString& clStrWhy)
{
    // The outer exception says what failed, the inner one why.
    throw CKestrumException(QStringLiteral("Fehler beim Kopieren der Datei(en)"), CKestrumException(clStrWhy));
}

} // namespace

// An id of 0 means a new resource. m_clStrOrgSource keeps the stored file name for the whole life
// of the dialog, because fApply compares the new target with it and needs it to find the old file
// and the references to it.
CEditResourceDlg::CEditResourceDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                                   const CInteraction::CResourceEdit& clResource, const QString& clStrResourceFolder,
                                   QWidget* pclParent)
    : QDialog(pclParent), m_pclDatabase(pclDatabase), m_pclApplicationInterface(pclApplicationInterface), m_clResource(clResource),
      m_clStrResourceFolder(clStrResourceFolder), m_fNewResource(clResource.lId == 0), m_clStrOrgSource(clResource.clStrSource),
      m_clStrOrgName(clResource.clStrName), m_fSourceOk(!clResource.clStrSource.isEmpty())
{
    setObjectName(QStringLiteral("EditResourceDlg"));
    auto pclLabel = [this](const QString& clStrText, const char* pszId) {
        auto* pclNew = new QLabel(clStrText, this);
        pclNew->setObjectName(QString::fromLatin1(pszId));
        return pclNew;
    };
    auto* pclNameLabel = pclLabel(QStringLiteral("&Bezeichnung:"), "1007");
    m_pclName = new CKestrumNameEdit(this);
    m_pclName->setObjectName(QStringLiteral("1008"));
    pclNameLabel->setBuddy(m_pclName);
    auto* pclTypeLabel = pclLabel(QStringLiteral("&Typ:"), "1006");
    m_pclType = new QComboBox(this);
    m_pclType->setObjectName(QStringLiteral("1000"));
    pclTypeLabel->setBuddy(m_pclType);
    m_pclSourceLabel = pclLabel(QStringLiteral("&Quelldatei der Ressource:"), "1009");
    m_pclSource = new QLineEdit(this);
    m_pclSource->setObjectName(QStringLiteral("1066"));
    m_pclSourceLabel->setBuddy(m_pclSource);
    m_pclBrowse = new QPushButton(QStringLiteral("&..."), this);
    m_pclBrowse->setObjectName(QStringLiteral("1012"));
    // An auto-default button could be triggered by Enter in a text field and open the file dialog
    // instead of confirming.
    m_pclBrowse->setAutoDefault(false);
    m_pclTargetLabel = pclLabel(QStringLiteral("&Zieldatei der Ressource:"), "1010");
    m_pclTarget = new QLineEdit(this);
    m_pclTarget->setObjectName(QStringLiteral("1069"));
    // The line edit also cuts text set by code, and it cuts at the end. cStrDefaultTargetName
    // therefore shortens long names beforehand at the stem, so that the extension survives.
    m_pclTarget->setMaxLength(s_iEditResourceSourceWidth);
    m_pclTargetLabel->setBuddy(m_pclTarget);
    auto* pclDescriptionLabel = new QLabel(QStringLiteral("Bes&chreibung:"), this);
    m_pclDescription = new QPlainTextEdit(this);
    m_pclDescription->setObjectName(QStringLiteral("1018"));
    m_pclDescription->setTabChangesFocus(true);
    pclDescriptionLabel->setBuddy(m_pclDescription);
    auto* pclGroupLabel = new QLabel(QStringLiteral("&Gruppe:"), this);
    m_pclGroup = new QComboBox(this);
    m_pclGroup->setObjectName(QStringLiteral("1001"));
    pclGroupLabel->setBuddy(m_pclGroup);
    auto* pclNewGroup = new QPushButton(QStringLiteral("N&eu"), this);
    pclNewGroup->setObjectName(QStringLiteral("1013"));
    pclNewGroup->setAutoDefault(false);
    m_pclWarning = pclLabel(QStringLiteral("Der Ressourcename in dem Eingabefeld 'Bezeichnung' ist schon vergeben."), "1208");
    m_pclWarning->setWordWrap(true);
    m_pclWarning->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_pclWarning->hide();

    auto* pclGrid = new QGridLayout;
    pclGrid->addWidget(pclNameLabel, 0, 0);
    pclGrid->addWidget(m_pclName, 0, 1, 1, 2);
    pclGrid->addWidget(pclTypeLabel, 1, 0);
    pclGrid->addWidget(m_pclType, 1, 1, 1, 2);
    pclGrid->addWidget(m_pclSourceLabel, 2, 0, 1, 3);
    pclGrid->addWidget(m_pclSource, 3, 0, 1, 2);
    pclGrid->addWidget(m_pclBrowse, 3, 2);
    pclGrid->addWidget(m_pclTargetLabel, 4, 0, 1, 3);
    pclGrid->addWidget(m_pclTarget, 5, 0, 1, 3);
    pclGrid->addWidget(pclDescriptionLabel, 6, 0, 1, 3);
    pclGrid->addWidget(m_pclDescription, 7, 0, 1, 3);
    pclGrid->addWidget(pclGroupLabel, 8, 0);
    pclGrid->addWidget(m_pclGroup, 8, 1);
    pclGrid->addWidget(pclNewGroup, 8, 2);
    pclGrid->setColumnStretch(1, 1);
    pclGrid->setRowStretch(7, 1);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addLayout(pclGrid, 1);
    pclLayout->addWidget(m_pclWarning);
    pclLayout->addLayout(pclOkCancelRow(this));
    // The button is found by its object name, so the row from pclOkCancelRow must already be in
    // the dialog. It stays disabled until vUpdateOk sees all three checks pass.
    m_pclOk = findChild<QPushButton*>(QStringLiteral("1"));
    m_pclOk->setEnabled(false);
    // 277 × 210 dialog units of the template.
    resize(460, 400);
    vAddDialogHelp(this, s_iEditResourceTopicId);

    m_pclTimer = new QTimer(this);
    // Each change of the source field restarts the timer, so the check runs 750 ms after the last
    // keystroke. Without the delay half-typed paths would be looked up on disk and reported as
    // missing.
    m_pclTimer->setSingleShot(true);
    m_pclTimer->setInterval(750);
    connect(m_pclTimer, &QTimer::timeout, this, &CEditResourceDlg::vTimerStep);
    connect(m_pclName, &QLineEdit::textChanged, this, &CEditResourceDlg::vOnNameChanged);
    connect(m_pclSource, &QLineEdit::textChanged, m_pclTimer, qOverload<>(&QTimer::start));
    connect(m_pclTarget, &QLineEdit::textChanged, this, &CEditResourceDlg::vCheckTarget);
    // The type is kept current at once, because vBrowse uses it to preselect the file filter.
    connect(m_pclType, &QComboBox::currentIndexChanged, this,
            [this](int iIndex) { m_clResource.lType = m_pclType->itemData(iIndex).toInt(); });
    connect(m_pclBrowse, &QPushButton::clicked, this, &CEditResourceDlg::vBrowse);
    connect(pclNewGroup, &QPushButton::clicked, this, &CEditResourceDlg::vNewGroup);

    // ---- The start: everything below fills fields without counting as the user's typing.
    const QSignalBlocker clBlockName(m_pclName);
    // With the source field's signals blocked the timer is not started here, which is why
    // vCheckSource is called directly further down. The blockers last until the constructor ends.
    const QSignalBlocker clBlockSource(m_pclSource);
    const QSignalBlocker clBlockTarget(m_pclTarget);
    // The first addItem on an empty combo box selects that item and would emit
    // currentIndexChanged, overwriting m_clResource.lType before the stored type has been
    // selected.
    const QSignalBlocker clBlockType(m_pclType);
    m_pclName->vSetAcceptedText(m_clResource.clStrName);
    m_pclSource->setText(m_clResource.clStrSource);
    // Stored lines end in "\r\n", as everywhere in the project's texts.
    m_pclDescription->setPlainText(QString(m_clResource.clStrDescription).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (m_fNewResource) {
        setWindowTitle(QStringLiteral("Neue Ressource"));
        m_pclSourceLabel->setText(QStringLiteral("&Quelldatei der Resource:"));
        m_pclTargetLabel->setText(QStringLiteral("&Zieldateiname der Ressource:"));
        // A new resource has no target name yet; the field appears once vCheckSource has found a
        // source file.
        vShowTarget(false);
    } else {
        setWindowTitle(QStringLiteral("Ressource bearbeiten"));
        m_pclSourceLabel->setText(QStringLiteral("&Quelldatei neu lesen:"));
        m_pclTargetLabel->setText(QStringLiteral("Org. &Zieldateiname : ") + m_clStrOrgSource);
        m_pclTarget->setText(cStrDefaultTargetName(m_clStrOrgSource));
        vShowTarget(true);
        m_fTargetOk = true;
    }
    // RST_First and RST_Last only bound the range and are not offered as types.
    for (long lType = RST_First + 1; lType < RST_Last; ++lType)
        m_pclType->addItem(CDBResource::cStrTypeName(lType), int(lType));
    // A new resource without a proposed type, and a stored type without a
    // name (the consistency check repairs those), get "Sonstiges", so that
    // OK never stores a type outside 1 to 6.
    if (m_clResource.lType <= RST_First || m_clResource.lType >= RST_Last)
        m_clResource.lType = RST_Other;
    m_pclType->setCurrentIndex(m_pclType->findData(int(m_clResource.lType)));
    vFillGroups();
    // Must run before the free name is sought and vCheckName is called, since both compare with
    // the names read here. With "Neue Ressource" already taken, a new resource starts as "Neue
    // Ressource 2".
    vReadOtherResources();
    if (m_pclName->text().isEmpty())
        m_pclName->vSetAcceptedText(cStrFirstFreeName(s_clStrEditResourceDefaultName, true));
    vCheckName();
    vCheckSource(false);
    // Cleared only after the first checks, so that opening the dialog neither beeps for an empty
    // name nor moves the focus to the target field.
    m_fStarting = false;
    if (m_fNewResource)
        m_pclBrowse->setFocus();
    else
        m_pclName->setFocus();
    vSubclassWindow(this);
}

CEditResourceDlg::~CEditResourceDlg() = default;

int CEditResourceDlg::DoModal()
{
    return exec();
}

void CEditResourceDlg::reject()
{
    // A check still pending must not run after the dialog was cancelled, as it could beep or ask a
    // question.
    m_pclTimer->stop();
    done(IDCANCEL);
}

// Shortens a file name to 50 characters at the expense of the stem, splitting at the first dot. A
// stem of 56 characters with "html" has 61 in all; the stem is cut to 50 - 1 - 4 = 45, and 45 + 1
// + 4 gives 50. Names of up to 50 characters come back unchanged.
QString CEditResourceDlg::cStrDefaultTargetName(const QString& clStrFileName)
{
    if (clStrFileName.size() <= s_iEditResourceSourceWidth)
        return clStrFileName;
    const qsizetype iDot = clStrFileName.indexOf(u'.');
    const QString clStrStem = iDot < 0 ? clStrFileName : clStrFileName.left(iDot);
    const QString clStrExtension = iDot < 0 ? QString() : clStrFileName.mid(iDot + 1);
    // Kept at 0 or above because QString::left returns the whole string for a negative length.
    const qsizetype iStem = qMax<qsizetype>(0, s_iEditResourceSourceWidth - 1 - clStrExtension.size());
    return clStrStem.left(iStem) + u'.' + clStrExtension;
}

// Returns an empty string when the user cancels. The type only preselects the name filter.
QString CEditResourceDlg::cStrChooseSourceFile(long lType, QWidget* pclParent)
{
    CFileDialogWithPreview clDialog(QStringLiteral("htm html gif jpeg jpg txt"), QStringLiteral("about:blank"), true, QString(),
                                    QString(), cStrResourceFileFilter(), pclParent);
    clDialog.setObjectName(QStringLiteral("ResourceFileDialog"));
    clDialog.selectNameFilter(cStrResourceNameFilter(lType));
    if (clDialog.exec() != QDialog::Accepted || clDialog.selectedFiles().isEmpty())
        return QString();
    return clDialog.selectedFiles().first();
}

void CEditResourceDlg::vRunPendingSourceCheck()
{
    // An active timer means that the source was changed but not yet checked, so the flags and the
    // full path still describe the previous text. accept calls this first to avoid working with
    // them.
    if (m_pclTimer->isActive())
        vTimerStep();
}

void CEditResourceDlg::vReadOtherResources()
{
    CDaoRecordset clRows(m_pclDatabase);
    // The resource itself is left out, so that its own name and file do not count as taken. The
    // lists are filled once at the start, and the later checks compare with them instead of
    // querying the database again.
    clRows.Open(dbOpenSnapshot, QStringLiteral("SELECT Name, Source FROM RESOURCE WHERE (ID <> %1)").arg(m_clResource.lId), dbReadOnly);
    for (; !clRows.IsEOF(); clRows.MoveNext()) {
        m_clStrAryOtherNames << clRows.GetFieldValue(0).cStrGetText();
        m_clStrAryOtherSources << clRows.GetFieldValue(1).cStrGetText();
    }
    clRows.Close();
}

// Fills the group list and selects m_clResource.lGroupId. The automatic group is not offered. A
// resource without a group gets the first one offered, and the entry "Allgemein" with id 0 stands
// for a group that fApply creates on OK.
void CEditResourceDlg::vFillGroups()
{
    CDBResourceGroup clGroups(m_pclDatabase);
    clGroups.vInit(m_pclDatabase, m_pclApplicationInterface);
    clGroups.vOpen();
    // vNewGroup calls this a second time, so the old entries have to go first.
    m_pclGroup->clear();
    if (clGroups.IsEOF()) {
        m_pclGroup->addItem(QStringLiteral("Allgemein"), qlonglong(0));
        m_clResource.lGroupId = 0;
    } else {
        const long lAutomatic = clGroups.lGetAutomaticResourceGroupId();
        for (; !clGroups.IsEOF(); clGroups.MoveNext()) {
            if (clGroups.GetID() == lAutomatic)
                continue;
            if (m_clResource.lGroupId == 0)
                m_clResource.lGroupId = clGroups.GetID();
            m_pclGroup->addItem(clGroups.GetName(), qlonglong(clGroups.GetID()));
        }
    }
    clGroups.Close();
    // An existing resource whose group is not in the list, such as the automatic one, ends up with
    // no selection. fApply then keeps its group id. Only a new resource is moved to the first
    // entry.
    m_pclGroup->setCurrentIndex(m_pclGroup->findData(qlonglong(m_clResource.lGroupId)));
    if (m_fNewResource && m_pclGroup->currentIndex() < 0) {
        if (m_pclGroup->count() == 0)
            m_pclGroup->addItem(QStringLiteral("Allgemein"), qlonglong(0));
        m_pclGroup->setCurrentIndex(0);
    }
}

bool CEditResourceDlg::fIsTakenName(const QString& clStrName) const
{
    // Case is ignored, so "Logo" and "logo" count as the same name.
    return m_clStrAryOtherNames.contains(clStrName, Qt::CaseInsensitive);
}

bool CEditResourceDlg::fIsTakenSource(const QString& clStrFileName) const
{
    return m_clStrAryOtherSources.contains(clStrFileName, Qt::CaseInsensitive);
}

// Tries the base itself if allowed, then numbers from 2 upwards: with "Logo" and "Logo 2" taken
// the result is "Logo 3". The loop ends because the list of taken names is finite.
QString CEditResourceDlg::cStrFirstFreeName(const QString& clStrBase, bool fBaseItself) const
{
    if (fBaseItself && !fIsTakenName(clStrBase))
        return clStrBase;
    for (int n = 2;; ++n) {
        const QString clStrCandidate = QStringLiteral("%1 %2").arg(clStrBase, QString::number(n));
        if (!fIsTakenName(clStrCandidate))
            return clStrCandidate;
    }
}

// An empty result makes the file test in vCheckSource fail for bare names, and fApply refuses to
// work without a folder.
QString CEditResourceDlg::cStrInFolder(const QString& clStrFileName) const
{
    // Without a resource folder a bare name would land in the working folder.
    return m_clStrResourceFolder.isEmpty() ? QString() : QDir(m_clStrResourceFolder).filePath(clStrFileName);
}

void CEditResourceDlg::vShowTarget(bool fShow)
{
    m_pclTargetLabel->setVisible(fShow);
    m_pclTarget->setVisible(fShow);
}

void CEditResourceDlg::vShowWarning(const QString& clStrText, bool fBeep)
{
    if (clStrText.isEmpty()) {
        m_pclWarning->clear();
        m_pclWarning->hide();
        return;
    }
    // Beeps only when the message changes, so that repeated checks of the same mistake stay quiet.
    // Clearing the text on success lets the same mistake beep again later.
    if (fBeep && clStrText != m_pclWarning->text())
        vAlarmBeep();
    m_pclWarning->setText(clStrText);
    m_pclWarning->show();
}

void CEditResourceDlg::vUpdateOk()
{
    const bool fOk = m_fNameOk && m_fSourceOk && m_fTargetOk;
    m_pclOk->setEnabled(fOk);
    // The warning goes only when all three checks pass; one successful check must not wipe the
    // message of another that still fails.
    if (fOk)
        vShowWarning(QString(), false);
}

void CEditResourceDlg::vOnNameChanged()
{
    const QString clStrName = m_pclName->text();
    // An own name is protected from the proposal in vTimerStep. Emptying the field gives that
    // protection up again.
    m_fOwnName = !clStrName.isEmpty() && clStrName != s_clStrEditResourceDefaultName;
    vCheckName();
    // A name warning may have replaced one about the source, so the source is checked again and a
    // remaining problem gets its message back.
    if (m_fNameOk)
        vCheckSource(true);
}

void CEditResourceDlg::vCheckName()
{
    m_fNameOk = true;
    // Trimmed just as accept stores it, so "Logo " is caught as a duplicate of "Logo".
    const QString clStrName = m_pclName->text().trimmed();
    // A resource without a name could not be told apart in any list.
    if (clStrName.isEmpty()) {
        m_fNameOk = false;
        vShowWarning(QStringLiteral("Geben Sie eine Bezeichnung für die Ressource an."), !m_fStarting);
    } else if (fIsTakenName(clStrName)) {
        m_fNameOk = false;
        vShowWarning(QStringLiteral("Der Ressourcename in dem Eingabefeld 'Bezeichnung' ist schon vergeben."), true);
    }
    vUpdateOk();
}

// Resolves the source field to m_clStrSourceFullPath, tests that the file exists and proposes a
// target name. The first branch handles an existing resource whose own file name is given bare or
// with another folder, for instance "logo.gif" or "D:\neu\logo.gif" for a stored "Logo.gif". All
// other sources take the second branch, where a new resource may also have its target proposed
// anew.
void CEditResourceDlg::vCheckSource(bool fBeep)
{
    m_fSourceOk = true;
    const QString clStrField = m_pclSource->text();
    const QString clStrFileName = CPathTools::cStrGetFileName(clStrField);
    const bool fBare = fEditResourceIsBareName(clStrField);
    const QString clStrFolder = QFileInfo(clStrField).absolutePath();
    // The resource's own file, read anew from elsewhere or named as it is.
    if (!m_fNewResource && clStrFileName.compare(m_clStrOrgSource, Qt::CaseInsensitive) == 0 &&
        (fBare || QDir::cleanPath(clStrFolder) != QDir::cleanPath(m_clStrResourceFolder))) {
        m_clStrSourceFullPath = fBare ? cStrEditResourceExisting(cStrInFolder(clStrFileName)) : clStrField;
        if (!QFileInfo(m_clStrSourceFullPath).isFile()) {
            m_fSourceOk = false;
            vShowWarning(QStringLiteral("Die Quelldatei ist nicht vorhanden."), fBeep);
            vShowTarget(false);
            m_pclBrowse->setFocus();
        } else {
            if (m_pclTarget->text().isEmpty()) {
                // Blocked so that filling the field does not run vCheckTarget, which is called
                // explicitly below.
                const QSignalBlocker clBlock(m_pclTarget);
                m_pclTarget->setText(cStrDefaultTargetName(clStrFileName));
            }
            vShowTarget(true);
            vCheckTarget();
        }
        vUpdateOk();
        return;
    }
    // An empty field is kept empty here; joined with the folder it would name the folder itself.
    m_clStrSourceFullPath = fBare && !clStrField.isEmpty() ? cStrEditResourceExisting(cStrInFolder(clStrField)) : clStrField;
    if (clStrField.isEmpty() || !QFileInfo(m_clStrSourceFullPath).isFile()) {
        m_fSourceOk = false;
        vShowWarning(clStrField.isEmpty() ? QStringLiteral("Quelldateiname mit Verzeichnis eingeben oder Button '...' verwenden.")
                                          : QStringLiteral("Die Quelldatei ist nicht vorhanden."),
                     fBeep);
        vShowTarget(false);
    } else {
        const QSignalBlocker clBlock(m_pclTarget);
        // A target proposed for an earlier choice and not edited since follows the new file.
        if (m_fNewResource && clStrFileName != m_clStrProposedFor && m_pclTarget->text() == m_clStrProposedTarget)
            m_pclTarget->clear();
        // The question only matters while the target is still to be proposed.
        if (m_fNewResource && m_pclTarget->text().isEmpty() && fIsTakenSource(clStrFileName) &&
            CPathTools::cStrGetExtension(clStrFileName).compare(QStringLiteral("class"), Qt::CaseInsensitive) == 0 &&
            CInteraction::instance().iMessageBox(
                QStringLiteral("Es existiert schon eine Applet-Ressource (Class-Datei) mit diesem Zieldateinamen.\r\nEin Applet sollte nicht "
                               "umbenannt werden da es in anderen Applet´s über den Dateinamen referenziert sein kann.\r\nWenn Sie die "
                               "Ressourcedatei jetzt trotzdem umbenennen möchten, betätigen Sie die Schaltfläche <OK>.\r\nWenn Sie diese "
                               "Ressourcedatei nicht umbenennen möchten wählen Sie die Schaltfläche <Abbrechen>."),
                MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
            // Splits the name so that the number goes before the extension: a taken "Uhr.class"
            // leads to "Uhr_2.class", then "Uhr_3.class" and so on. If the user declines, the
            // target stays empty and gets the ordinary proposal below, which vCheckTarget then
            // judges like any other.
            const QString clStrTitle = CPathTools::cStrGetFileTitle(clStrFileName);
            const QString clStrRest = clStrFileName.mid(clStrTitle.size());
            for (int n = 2;; ++n) {
                const QString clStrCandidate = QStringLiteral("%1_%2%3").arg(clStrTitle, QString::number(n), clStrRest);
                if (!fIsTakenSource(clStrCandidate)) {
                    m_pclTarget->setText(clStrCandidate);
                    break;
                }
            }
        }
        if (m_pclTarget->text().isEmpty()) {
            QString clStrTarget = cStrDefaultTargetName(clStrFileName);
            CKestrumNameAlphabet::vMap2InternetFilename(clStrTarget);
            m_pclTarget->setText(clStrTarget);
        }
        // Recorded only when the file name changes. If the user edits the proposed "a.gif" to
        // "logo.gif" and the same source is checked again, "logo.gif" is therefore not mistaken
        // for a proposal. An untouched "a.gif" is cleared once "b.gif" is chosen.
        if (clStrFileName != m_clStrProposedFor) {
            m_clStrProposedFor = clStrFileName;
            m_clStrProposedTarget = m_pclTarget->text();
        }
        vShowTarget(true);
        m_clStrTargetFullPath = cStrInFolder(m_pclTarget->text());
    }
    // Skipped for a bad source, since a warning about the target would replace the more important
    // one about the source.
    if (m_fSourceOk)
        vCheckTarget();
    vUpdateOk();
}

// Accepts a plain, valid file name that no other resource uses. An existing resource may always
// keep its own stored name, whatever its case. A failed check moves the focus to the target field,
// except while the dialog is starting.
void CEditResourceDlg::vCheckTarget()
{
    m_fTargetOk = true;
    // A folder typed before the name is dropped, because the target always lies in the resource
    // folder.
    const QString clStrName = CPathTools::cStrGetFileName(m_pclTarget->text());
    QString clStrChecked = clStrName;
    // "." and ".." are web-safe characters but no file of the folder.
    if (!CDBTextChecks::IsValidFileName(clStrChecked) || !fIsPlainFileName(clStrName)) {
        m_fTargetOk = false;
        vShowWarning(QStringLiteral("Der Zieldateiname ist kein gültiger Dateiname."), true);
    } else if ((m_fNewResource || clStrName.compare(m_clStrOrgSource, Qt::CaseInsensitive) != 0) && fIsTakenSource(clStrName)) {
        m_fTargetOk = false;
        vShowWarning(QStringLiteral("Es existiert schon eine Ressource mit diesem Zieldateinamen."), true);
    }
    if (m_fTargetOk)
        m_clStrTargetFullPath = cStrInFolder(clStrName);
    else if (!m_fStarting)
        m_pclTarget->setFocus();
    vUpdateOk();
}

void CEditResourceDlg::vTimerStep()
{
    // Needed when this is called directly: setText in vBrowse has just started the timer, and the
    // same check would otherwise run a second time.
    m_pclTimer->stop();
    vCheckSource(true);
    if (m_fNewResource && m_fSourceOk && !m_fOwnName) {
        const QString clStrTitle = CPathTools::cStrGetFileTitle(m_pclSource->text());
        // With the signal blocked vOnNameChanged does not run and m_fOwnName stays false, so the
        // next source file may replace this proposal too. "Logo.gif" gives "Logo", or "Logo 2" if
        // that is taken. vCheckName has to be called by hand below for the same reason.
        const QSignalBlocker clBlock(m_pclName);
        m_pclName->vSetAcceptedText(cStrFirstFreeName(clStrTitle.left(s_iEditResourceSourceWidth), true));
    }
    if (m_fSourceOk)
        vCheckName();
}

void CEditResourceDlg::vBrowse()
{
    try {
        const QString clStrChosen = cStrChooseSourceFile(m_clResource.lType, this);
        if (clStrChosen.isEmpty())
            return;
        m_pclSource->setText(QDir::toNativeSeparators(clStrChosen));
        vTimerStep();
        // Once everything is valid, a single Enter confirms the dialog.
        if (m_fNameOk && m_fSourceOk && m_fTargetOk)
            m_pclOk->setFocus();
    } catch (const CException& e) {
        CKestrumException(QStringLiteral("Fehler beim Auswählen einer Ressourcedatei mit dem Dateiauswahldialog"), e).ReportError(MB_OK);
    }
}

void CEditResourceDlg::vNewGroup()
{
    CDBResourceGroup clGroups(m_pclDatabase);
    clGroups.vInit(m_pclDatabase, m_pclApplicationInterface);
    // The cast selects the overload of lNew that takes a QObject; fApply uses another one that
    // takes two texts. A result below 1 means that no group was made, and the list stays as it is.
    const long lId = clGroups.lNew(static_cast<QObject*>(this));
    if (lId >= 1) {
        m_clResource.lGroupId = lId;
        // The new id is set before the refill, so that vFillGroups selects the new group.
        vFillGroups();
    }
}

void CEditResourceDlg::accept()
{
    vRunPendingSourceCheck();
    // The check just run may have disabled OK, and then the dialog stays open with its warning.
    if (!m_pclOk->isEnabled())
        return;
    m_clResource.clStrName = m_pclName->text().trimmed();
    m_clResource.clStrDescription = m_pclDescription->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    m_clResource.lType = m_pclType->currentData().toInt();
    try {
        // False means that the user declined to overwrite a file; the dialog stays open so that
        // another target can be chosen.
        if (!fApply())
            return;
    } catch (const CException& e) {
        CInteraction::instance().iReportException(e, MB_OK, CInteraction::ReportTitle::Kestrum);
        return;
    }
    done(IDOK);
}

// Carries out the change in a fixed order: questions, file, references, the name in m_clResource,
// deletion of the old file, group. Each step relies on the ones before it, and an exception skips
// the rest. Returns false only when the user declines to overwrite.
bool CEditResourceDlg::fApply()
{
    if (m_clStrResourceFolder.isEmpty())
        vEditResourceCopyFailed(QStringLiteral("Das Ressourcenverzeichnis ist nicht bekannt."));
    const QString clStrTarget = CPathTools::cStrGetFileName(m_pclTarget->text());
    m_clStrTargetFullPath = cStrInFolder(clStrTarget);
    // A stored name that leads out of the folder names no file of the resource.
    const QString clStrOldPath = fIsPlainFileName(m_clStrOrgSource) ? cStrEditResourceExisting(cStrInFolder(m_clStrOrgSource)) : QString();
    const bool fOldExists = !m_fNewResource && !clStrOldPath.isEmpty() && QFileInfo(clStrOldPath).isFile();
    bool fDeleteOld = false;
    if (fOldExists && m_clStrTargetFullPath.compare(clStrOldPath, Qt::CaseInsensitive) != 0) {
        // Asks only if the target belongs to neither the old file nor the chosen source, since
        // picking a file already in the folder overwrites nothing.
        if (QFileInfo::exists(m_clStrTargetFullPath) && m_clStrTargetFullPath.compare(m_clStrSourceFullPath, Qt::CaseInsensitive) != 0 &&
            CInteraction::instance().iMessageBox(QStringLiteral("Der neue Zieldateiname ist in dem Ressourcenverzeichnis schon "
                                                                "vorhanden.\r\nSoll die vorhandene Datei überschrieben werden?"),
                                                 MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return false;
        // Only the answer is taken here. The file itself is deleted near the end, once the new
        // file is in place and the references no longer name the old one.
        fDeleteOld = CInteraction::instance().iMessageBox(QStringLiteral("Der Zieldateiname hat sich geändert.\r\nSoll die alte "
                                                                         "Ressouredatei gelöscht werden?"),
                                                          MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    // A name that changes only in case: on this file system the two names are
    // two files, so the old one is renamed when it is the source and removed
    // once a new source has been copied to the new name.
    const bool fCaseOnly = fOldExists && clStrOldPath != m_clStrTargetFullPath &&
                           clStrTarget.compare(CPathTools::cStrGetFileName(clStrOldPath), Qt::CaseInsensitive) == 0;
    if (fCaseOnly && m_clStrSourceFullPath == clStrOldPath) {
        // QFile::rename does not overwrite, so an existing target makes it fail, and the exception
        // leaves the references untouched.
        if (!QFile::rename(clStrOldPath, m_clStrTargetFullPath))
            vEditResourceCopyFailed(QStringLiteral("\"%1\" konnte nicht in \"%2\" umbenannt werden.").arg(clStrOldPath, m_clStrTargetFullPath));
    } else if (QDir::cleanPath(m_clStrSourceFullPath) != QDir::cleanPath(m_clStrTargetFullPath)) {
        // The file before the references: they are rewritten only to a file that exists.
        bool fCopied = false;
        // Holds a clone because the caught exception ends with its handler, while it is to be
        // passed on below as the cause.
        std::unique_ptr<CException> pclCause;
        try {
            QDir().mkpath(m_clStrResourceFolder);
            fCopied = CPathTools::fCopyFile(m_clStrSourceFullPath, m_clStrTargetFullPath, false);
        } catch (const CException& e) {
            pclCause = e.pclClone();
        }
        if (!fCopied) {
            if (!pclCause)
                vEditResourceCopyFailed(
                    QStringLiteral("\"%1\" konnte nicht nach \"%2\" kopiert werden.").arg(m_clStrSourceFullPath, m_clStrTargetFullPath));
            throw CKestrumException(QStringLiteral("Fehler beim Kopieren der Datei(en)"), std::move(pclCause));
        }
        m_fSourceOk = true;
        // The question about the old file was not asked here, as the paths differ only in case.
        // Without this "Logo.gif" would stay behind next to the new "logo.gif".
        if (fCaseOnly)
            fDeleteOld = true;
    }
    // Compared with case, unlike the checks above, so a change from "Logo.gif" to "logo.gif"
    // rewrites the references too. The link tables name the templates and codings concerned.
    if (fOldExists && clStrTarget != m_clStrOrgSource) {
        CDBTemplate clTemplates(m_pclDatabase);
        clTemplates.vInit(m_pclDatabase, m_pclApplicationInterface);
        for (const long lTemplateId : alEditResourceLinkedIds(
                 m_pclDatabase, QStringLiteral("SELECT TemplateId FROM TRESOURCE WHERE ResourceId = %1").arg(m_clResource.lId)))
            clTemplates.vReplaceResourceReferences(lTemplateId, m_clStrOrgSource, clStrTarget);
        CDBCoding clActions(m_pclDatabase);
        clActions.vInit(m_pclDatabase, m_pclApplicationInterface);
        for (const long lCodingId : alEditResourceLinkedIds(
                 m_pclDatabase, QStringLiteral("SELECT CodingId FROM CRESOURCE WHERE ResourceId = %1").arg(m_clResource.lId)))
            clActions.vReplaceResourceReferences(lCodingId, m_clStrOrgSource, clStrTarget);
    }
    // Set only after copying and rewriting succeeded; an earlier failure leaves the previous name
    // in place for the next attempt.
    m_clResource.clStrSource = clStrTarget;
    if (fDeleteOld)
        CPathTools::vDeleteFile(clStrOldPath, nullptr, true);
    // The group last, so that a dialog kept open by a failure makes no second one.
    if (m_pclGroup->currentIndex() >= 0)
        m_clResource.lGroupId = m_pclGroup->currentData().toLongLong();
    // Id 0 comes from the placeholder "Allgemein" in vFillGroups, and the real group is created
    // only now, so cancelling the dialog leaves no group behind.
    if (m_clResource.lGroupId == 0) {
        CDBResourceGroup clGroups(m_pclDatabase);
        clGroups.vInit(m_pclDatabase, m_pclApplicationInterface);
        m_clResource.lGroupId = clGroups.lNew(QStringLiteral("Allgemein"), QStringLiteral("Allgemeine Ressourcengruppe"));
    }
    return true;
}
