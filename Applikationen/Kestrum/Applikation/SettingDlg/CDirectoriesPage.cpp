/*
 * Lets the user change the resource, template and document folders and moves their content. On
 * apply, each changed kind is copied through CFolderMove, then put in force in the path handler,
 * and at the end the old folders are offered for deletion. Two kinds may share one folder; the
 * database records then tell whose files are whose, both for the copy and for the deletion.
 * m_aclKinds and the local tables are indexed by EKind, so their order must follow that enum.
 * vInitPage has to fill the edits before vApply compares them with the folders in force.
 */
#include "Applikationen/Kestrum/Applikation/SettingDlg/CDirectoriesPage.h"

#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuDialogs.h"
#include "Applikationen/Kestrum/Applikation/SettingDlg/CFolderMove.h"
#include "Applikationen/Kestrum/Applikation/SettingDlg/CFolderMoveJournal.h"
#include "Applikationen/Kestrum/Applikation/SettingDlg/CSettingSheet.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/ContainedPath.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CApplikationProgressGuard.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/DaoConstants.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/CFolderDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CDirectoriesPage::CDirectoriesPage(CSettingSheet& clSheet) : CSettingPage(clSheet)
{
    setObjectName(QStringLiteral("172"));
    // The rows stand in display order, documents first, while EKind runs in the order of applying,
    // resources first. That is why each row carries its kind.
    struct Row {
        EKind eKind;
        const char16_t* pszLabel;
        int iEdit;
        int iButton;
        const char16_t* pszTitle;
    } const aclRows[] = {
        {s_iDocuments, u"&Dokumentenverzeichnis:\r\nHier werden in präsentationsspezifischen Unterverzeichnissen alle Dokumente gespeichert.",
         1102, 1105, u"Dokumente"},
        {s_iTemplates, u"&Vorlagenverzeichnis:\r\nHier werden alle in Telluvo! verfügbaren Vorlagen gespeichert.", 1103, 1106, u"Vorlagen"},
        {s_iResources, u"&Ressourcenverzeichnis:\r\nHier werden alle in Telluvo! verfügbaren Ressourcen gespeichert.", 1104, 1107,
         u"Ressourcen"},
    };
    auto* pclGrid = new QGridLayout(this);
    int iRow = 0;
    // Each kind takes three grid rows: label, edit with button, gap. iRow goes 0, 3, 6, 9, so the
    // warning lands in row 9 and the stretch in row 10.
    for (const Row& clRow : aclRows) {
        CKind& clKind = m_aclKinds[clRow.eKind];
        clKind.clStrTitle = QString::fromUtf16(clRow.pszTitle);
        clKind.pclEdit = pclNewEdit(clRow.iEdit);
        auto* pclLabel = new QLabel(QString::fromUtf16(clRow.pszLabel).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
        pclLabel->setWordWrap(true);
        // The buddy makes the mnemonic of the label put the focus into the edit.
        pclLabel->setBuddy(clKind.pclEdit);
        QPushButton* pclChoose = pclNewButton(QStringLiteral("..."), clRow.iButton);
        pclChoose->setFixedWidth(pclChoose->fontMetrics().horizontalAdvance(QStringLiteral("...")) * 3);
        // The kind is captured by value, because clRow refers to a local array that is gone when
        // the button is clicked.
        connect(pclChoose, &QPushButton::clicked, this, [this, eKind = clRow.eKind] { vChoose(eKind); });
        pclGrid->addWidget(pclLabel, iRow++, 0, 1, 2);
        pclGrid->addWidget(clKind.pclEdit, iRow, 0);
        pclGrid->addWidget(pclChoose, iRow++, 1);
        pclGrid->setRowMinimumHeight(iRow++, 8);
    }
    auto* pclWarning = new QLabel(QStringLiteral("ACHTUNG: Bei Änderung eines der oben aufgeführten Verzeichnisse wird dessen kompletter "
                                                 "Inhalt in das neue Verzeichnis kopiert. Hiervon sind auch vorhandene "
                                                 "Unterverzeichnisse betroffen."),
                                  this);
    pclWarning->setWordWrap(true);
    pclGrid->addWidget(pclWarning, iRow++, 0, 1, 2);
    pclGrid->setRowStretch(iRow, 1);
}

CKestrumPathHandler& CDirectoriesPage::clPaths() const
{
    return *m_clSheet.m_pclApplikationInterface->m_pclPathHandler;
}

QString CDirectoriesPage::cStrInForce(EKind eKind) const
{
    switch (eKind) {
    case s_iResources: return clPaths().cStrGetResourceDirectory();
    case s_iTemplates: return clPaths().cStrGetTemplateDirectory();
    default: return clPaths().cStrGetDocumentDirectory();
    }
}

void CDirectoriesPage::vPutInForce(EKind eKind, const QString& clStrFolder) const
{
    switch (eKind) {
    case s_iResources: clPaths().vSetResourceDirectory(clStrFolder); break;
    case s_iTemplates: clPaths().vSetTemplateDirectory(clStrFolder); break;
    default: clPaths().vSetDocumentDirectory(clStrFolder); break;
    }
}

void CDirectoriesPage::vInitPage()
{
    vSubclassWindow(this);
    for (int i = 0; i < s_iKinds; ++i)
        m_aclKinds[i].pclEdit->setText(cStrInForce(static_cast<EKind>(i)));
}

void CDirectoriesPage::vChoose(EKind eKind)
{
    CKind& clKind = m_aclKinds[eKind];
    // Works on the edit alone; the folder changes when vApply runs.
    vChooseFolderInto(*clKind.pclEdit, QStringLiteral("Verzeichnisauswahl ") + clKind.clStrTitle, this);
}

void CDirectoriesPage::vApply()
{
    CApplikationProgressGuard clBusy(m_clSheet.m_pclApplikationInterface);
    clBusy.vEnter();
    // A move cut off before leaves nothing the next one would copy beside.
    CFolderMoveJournal::vRemoveUnfinished(clPaths());
    // Both lists run in parallel: aclStrOld[i] is the former folder of aclChanged[i].
    QList<EKind> aclChanged;
    QStringList aclStrOld;
    // The folders in force are read afresh for each kind, so a kind moved earlier in this loop no
    // longer counts as a user of its old folder for the next one.
    for (int i = 0; i < s_iKinds; ++i) {
        const auto eKind = static_cast<EKind>(i);
        QString clStrNew = m_aclKinds[i].pclEdit->text().trimmed();
        vRemoveBackslash(clStrNew);
        // Fetched before vPutInForce replaces it; the deletion later needs the old path.
        QString clStrOld = cStrInForce(eKind);
        vRemoveBackslash(clStrOld);
        // An empty edit names no folder; a path that leads to the folder in
        // force is the same folder, only the spelling differs.
        if (clStrNew.isEmpty() || CFolderMove::cStrCanonicalFolder(clStrNew) == CFolderMove::cStrCanonicalFolder(clStrOld))
            continue;
        // A refused or failed copy leaves this kind in its old folder, and the loop goes on with
        // the other kinds.
        if (!CFolderMove::fCopyFolder(m_aclKinds[i].clStrTitle, clStrOld, clStrNew, this, CFolderMoveJournal::cStrFile(clPaths()),
                                      clSelection(eKind, clStrOld)))
            continue;
        // Comes after the complete copy, so the program is not pointed at a folder that is still
        // being filled.
        vPutInForce(eKind, clStrNew);
        aclChanged.append(eKind);
        aclStrOld.append(clStrOld);
    }
    if (aclChanged.isEmpty())
        return;
    m_clSheet.m_iChangeFlags |= SETTINGS_CHANGED_FOLDERS;
    vOfferDeletion(aclChanged, aclStrOld);
}

QStringList CDirectoriesPage::aclStrKept(EKind eKind, const QString& clStrOld) const
{
    // The edits and the folders in force differ when a copy failed: both stay.
    QStringList aclStrKeep{CFolderMove::cStrCanonicalFolder(clPaths().cStrGetSdbDirectory())};
    for (int i = 0; i < s_iKinds; ++i) {
        const QString clStrEdit = CFolderMove::cStrCanonicalFolder(m_aclKinds[i].pclEdit->text().trimmed());
        // The moved kind's own new folder is listed only if it lies inside the old one, as
        // /data/neu does in /data. When /data/alt moves up to /data, listing /data would cover the
        // very folder that is to go. clStrOld must be canonical for this comparison.
        if (i != eKind || CFolderMove::fIsSameOrBelow(clStrEdit, clStrOld))
            aclStrKeep.append(clStrEdit);
        if (i != eKind)
            aclStrKeep.append(CFolderMove::cStrCanonicalFolder(cStrInForce(static_cast<EKind>(i))));
    }
    return aclStrKeep;
}

void CDirectoriesPage::vOfferDeletion(const QList<EKind>& aclChanged, const QStringList& aclStrOld)
{
    QString clStrQuestion = QStringLiteral("Ein oder mehrere Telluvo!-Verzeichnisse wurden verändert und deren Inhalte in neue "
                                           "Verzeichnisse kopiert. Sollen die folgenden alten Verzeichnisse mitsamt Inhalt gelöscht werden?");
    // A folder another kind still uses stays; only the moved kind's files leave it.
    const QString aclStrFolderNames[s_iKinds] = {QStringLiteral("Ressourcenverzeichnis"), QStringLiteral("Vorlagenverzeichnis"),
                                                 QStringLiteral("Dokumentenverzeichnis")};
    // Worked out once, after all moves, and used for the question and the deletion alike, so that
    // what happens matches what the user was told.
    QList<EKind> aclUsers;
    for (qsizetype i = 0; i < aclChanged.size(); ++i) {
        aclUsers.append(eStillUsedBy(aclChanged[i], aclStrOld[i]));
        clStrQuestion += QStringLiteral("\r\n<") + aclStrOld[i] + QLatin1Char('>');
        // If templates still use the folder the resources left, the line ends in "(bleibt als
        // Vorlagenverzeichnis erhalten, nur die Ressourcen werden daraus gelöscht)".
        if (aclUsers[i] != s_iKinds)
            clStrQuestion += QStringLiteral(" (bleibt als %1 erhalten, nur die %2 werden daraus gelöscht)")
                                 .arg(aclStrFolderNames[aclUsers[i]], m_aclKinds[aclChanged[i]].clStrTitle);
    }
    // The new folders are in force already; any answer but yes just leaves the old ones on disk.
    if (CInteraction::instance().iMessageBox(clStrQuestion, MB_YESNO | MB_ICONEXCLAMATION, QStringLiteral("Verzeichnisänderung")) != IDYES)
        return;
    QString clStrLeft;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (qsizetype i = 0; i < aclChanged.size(); ++i) {
        // The deletion compares paths as text, so it needs the canonical form. The messages keep
        // the spelling the user knows.
        const QString clStrOld = CFolderMove::cStrCanonicalFolder(aclStrOld[i]);
        const bool fGone = aclUsers[i] != s_iKinds ? fRemoveOwnEntries(aclChanged[i], aclUsers[i], clStrOld)
                                                   : CFolderMove::fDeleteOldFolder(clStrOld, aclStrKept(aclChanged[i], clStrOld));
        // A failure does not stop the loop; all folders that remain are named in one warning after
        // the cursor is restored.
        if (!fGone)
            clStrLeft += QStringLiteral("\r\n<") + aclStrOld[i] + QLatin1Char('>');
    }
    QApplication::restoreOverrideCursor();
    if (!clStrLeft.isEmpty())
        fWarn(QStringLiteral("Die folgenden alten Verzeichnisse konnten nicht vollständig gelöscht werden:") + clStrLeft);
}

CFolderMove::CSelection CDirectoriesPage::clSelection(EKind eMoved, const QString& clStrOld) const
{
    CFolderMove::CSelection clTaken;
    const EKind eUser = eStillUsedBy(eMoved, clStrOld);
    // An empty selection makes fCopyFolder take the whole folder.
    if (eUser == s_iKinds)
        return clTaken;
    // From a folder another kind keeps using, that kind's own files stay
    // behind. Templates and documents take only what their records name;
    // the resource folder is where every other file belongs (the shipped
    // files no record names among them), so resources take the rest.
    clTaken.aclStrLeftOut = aclStrOwnEntries(eUser);
    if (eMoved != s_iResources)
        clTaken.oaclStrOnly = aclStrOwnEntries(eMoved);
    return clTaken;
}

CDirectoriesPage::EKind CDirectoriesPage::eStillUsedBy(EKind eMoved, const QString& clStrOld) const
{
    const QString clStrCanonical = CFolderMove::cStrCanonicalFolder(clStrOld);
    // Looks for the same folder only, not for one nested in it. If two other kinds use it, the
    // first in EKind order is returned.
    for (int i = 0; i < s_iKinds; ++i)
        if (i != eMoved && CFolderMove::cStrCanonicalFolder(cStrInForce(static_cast<EKind>(i))) == clStrCanonical)
            return static_cast<EKind>(i);
    return s_iKinds;
}

QStringList CDirectoriesPage::aclStrOwnEntries(EKind eKind) const
{
    // Resources and templates name their files, presentations their document folders.
    const char* const apszQueries[s_iKinds] = {"SELECT Source FROM Resource", "SELECT Source FROM Template",
                                               "SELECT Destination FROM Presentation"};
    QStringList aclStrEntries;
    CDaoRecordset clRows(m_clSheet.m_pclDatabase);
    clRows.Open(dbOpenSnapshot, QString::fromLatin1(apszQueries[eKind]), dbReadOnly);
    for (; !clRows.IsEOF(); clRows.MoveNext()) {
        // Forward slashes match the relative paths the copy builds, such as "a/b", so the entries
        // can be compared with them.
        const QString clStrEntry = CPathTools::cStrWithSlashes(clRows.GetFieldValue(0).cStrGetText());
        // Only what lies inside the folder.
        if (!clStrEntry.isEmpty() && fIsContainedPath(clStrEntry))
            aclStrEntries.append(clStrEntry);
    }
    return aclStrEntries;
}

bool CDirectoriesPage::fRemoveOwnEntries(EKind eMoved, EKind eUser, const QString& clStrOld) const
{
    // Both name lists come from the records, so a file in the folder that no record names is left
    // alone here.
    const QStringList aclStrUsers = aclStrOwnEntries(eUser);
    const QStringList aclStrKeep = aclStrKept(eMoved, clStrOld);
    bool fAllGone = true;
    for (const QString& clStrEntry : aclStrOwnEntries(eMoved)) {
        // An entry both kinds name stays for the one still using the folder.
        if (aclStrUsers.contains(clStrEntry, Qt::CaseInsensitive))
            continue;
        const QString clStrPath = QDir::cleanPath(clStrOld + QLatin1Char('/') + clStrEntry);
        const QFileInfo clEntry(clStrPath);
        // A link to a folder falls to the next branch, which removes the link and not what it
        // points to. An entry that is missing counts as gone.
        if (clEntry.isDir() && !clEntry.isSymLink())
            fAllGone = CFolderMove::fDeleteOldFolder(clStrPath, aclStrKeep) && fAllGone;
        else if (clEntry.exists() || clEntry.isSymLink())
            fAllGone = QFile::remove(clStrPath) && fAllGone;
    }
    return fAllGone;
}
