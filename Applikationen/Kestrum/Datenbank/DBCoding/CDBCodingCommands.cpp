// What actions offer the navigation tree and the properties pane: the
// context menu with its commands, the record information, and the
// consistency check of all actions, which re-creates the placeholder action.
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCoding.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CKestrumRegistryAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/CSharedValues.h"
#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/MenuEntries.h"
#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariable.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CPathTools.h"
#include "BasicTools/CTextOutEdit.h"
#include "BasicTools/CVarDatumArray.h"

#include <functional>

// Menu and commands

std::unique_ptr<CMenu> CDBCoding::GetContextMenu(bool fProbe)
{
    // With fProbe the caller gets a menu without entries, and the record set is not touched for
    // it.
    auto pclMenu = std::make_unique<CMenu>();
    if (fProbe)
        return pclMenu;
    if (!m_fFolder)
        vAppendMenuEntries(*pclMenu, {{DB_PopUpId_Delete, "&Löschen..."},
                                      {DB_PopUpId_Export, "&Exportieren..."},
                                      {DB_PopUpId_Duplicate, "Dupli&zieren..."},
                                      {DB_PopUpId_New, "&Neu..."}});
    // In a folder the menu is still empty at this point, so the separator only follows the record
    // commands.
    if (pclMenu->GetMenuItemCount() > 1)
        KESTRUM_CHECK(pclMenu->AppendMenu(MF_SEPARATOR));
    if (m_fFolder) {
        if (pclMenu->GetMenuItemCount() > 1)
            KESTRUM_CHECK(pclMenu->AppendMenu(MF_SEPARATOR));
        vAppendMenuEntries(*pclMenu, {{DB_PopUpId_Child_New, "Neue &Aktion..."},
                                      {DB_PopUpId_Child_DeleteUnused, "&Unbenutzte Aktionen löschen..."},
                                      {DB_PopUpId_Child_Export, "Aktionen &exportieren..."}});
    }
    // The count stays 0 for an empty set, so the test on lCount below grays the duplicate command
    // in that case too.
    long lCount = 0;
    if (IsEmpty()) {
        vGrayMenuEntries(*pclMenu, {DB_PopUpId_Delete, DB_PopUpId_Child_DeleteUnused, DB_PopUpId_Export, DB_PopUpId_Child_Export});
    } else {
        // A DAO dynaset counts only the records visited so far, so the count is right only after
        // MoveLast. MoveFirst then makes the first record current again, whose id goes to
        // AddGotoFunctions.
        MoveLast();
        lCount = GetRecordCount();
        MoveFirst();
    }
    // The dry run of the method that DoContextMenuFunction calls with false for both delete
    // commands; menu and command thus share one test.
    if (!fDeleteUnused(true))
        vGrayMenuEntries(*pclMenu, {DB_PopUpId_Delete, DB_PopUpId_Child_DeleteUnused});
    // Duplicating needs exactly one record: with a count of 0 or 3 the entry is grayed, with 1 it
    // stays.
    if (lCount != 1)
        vGrayMenuEntries(*pclMenu, {DB_PopUpId_Duplicate});
    if (!m_fEntryOfNodeHandler)
        AddGotoFunctions(pclMenu.get(), DBD_Coding, IsRecord() ? m_lID : 0, QString());
    return pclMenu;
}

void CDBCoding::vExportActions(QObject* pclParent)
{
    if (IsEmpty())
        return;
    MoveLast();
    // One action is exported under its own name, several under the general name. With three
    // records loaded the dialog suggests "Aktionen".
    const bool fOne = GetRecordCount() == 1;
    // m_clStrName is read from the current record below, so the set has to stand on the first
    // record again.
    MoveFirst();
    vExportToChosenFile(fOne ? QStringLiteral("Aktion exportieren als :") : QStringLiteral("Aktionen exportieren als :"), QStringLiteral("Aktionen|*.qka|Alle Dateien|*.*||"), QStringLiteral(".qka"),
                        fOne ? m_clStrName : QStringLiteral("Aktionen"), pclParent);
}

void CDBCoding::vImportActions(QObject* pclParent)
{
    // The registry is optional. Without it the dialog gets an empty start folder and the chosen
    // folder is not remembered.
    CKestrumRegistryAccess* pclRegistry = m_pclApplicationInterface ? m_pclApplicationInterface->m_pclRegistry : nullptr;
    CInteraction::CFileChoice clChoice;
    clChoice.clStrTitle = QStringLiteral("Telluvo! Importdatei wählen :");
    clChoice.clStrFilter = QStringLiteral("Aktionen|*.qka|Alle Dateien|*.*||");
    clChoice.clStrDefaultExtension = QStringLiteral(".qka");
    clChoice.clStrFolder = pclRegistry ? pclRegistry->cStrGetString(DBSetting::ImportDirectory) : QString();
    // Leaving here when no file was chosen keeps the remembered import folder as it was.
    if (!CInteraction::instance().fChooseFile(clChoice, pclParent))
        return;
    // Stored before the import starts, so the folder is remembered even if vImport raises an
    // exception.
    if (pclRegistry)
        pclRegistry->vSetString(DBSetting::ImportDirectory, CPathTools::cStrGetFolder(clChoice.clStrChosen));
    vImport(clChoice.clStrChosen, false);
}

void CDBCoding::DoContextMenuFunction(int iCommand, QObject* pclParent)
{
    switch (iCommand) {
    case DB_PopUpId_Delete:
    case DB_PopUpId_Child_DeleteUnused:
        // Both delete commands take the path through fDeleteUnused, not a plain delete of the
        // loaded records.
        fDeleteUnused(false);
        break;
    case DB_PopUpId_New:
    case DB_PopUpId_Child_New:
        // A new action goes into the group of the first loaded action. Without a loaded action
        // there is no group to take over, and 0 is passed.
        if (IsEmpty()) {
            lNew(pclParent, 0);
        } else {
            MoveFirst();
            lNew(pclParent, m_lCodingGroupId);
        }
        break;
    case DB_PopUpId_Duplicate:
        if (IsRecord())
            CInteraction::instance().vDuplicateAction(*this, pclParent);
        break;
    case DB_PopUpId_Export:
    case DB_PopUpId_Child_Export:
        vExportActions(pclParent);
        break;
    case DB_PopUpId_Child_Import:
        vImportActions(pclParent);
        break;
    // Both goto commands pass the id of the current record and differ only in the name of the
    // manager they address.
    case DB_PopUpId_GotoProperty:
        GotoManager(QStringLiteral("Eigenschaften"), DBD_Coding, m_lID, static_cast<En_DbDataType>(30), 0);
        break;
    case DB_PopUpId_GotoDefinition:
        GotoManager(QStringLiteral("Actiondesk"), DBD_Coding, m_lID, static_cast<En_DbDataType>(30), 0);
        break;
    default:
        break;
    }
}

// Record information

void CDBCoding::vGetRecordInfo(CVarDatumArray* pclInfo)
{
    if (IsEmpty()) {
        vDeleteInfo(*pclInfo);
        return;
    }
    MoveLast();
    const long lCount = GetRecordCount();
    MoveFirst();
    // A lambda, so that the search for users runs only on the two paths that show its result. It
    // reads m_lID when called, so the wanted record must be current at that moment. An empty
    // listing gives the "not used" text even if fIsUsed returned true.
    const auto cStrUsage = [&] {
        QString clStrListing;
        if (fIsUsed(m_lID, clStrListing) && !clStrListing.isEmpty())
            return QStringLiteral("Die Aktion wird von folgenden Elementen verwendet:\r\n") + clStrListing;
        return QStringLiteral("Die Aktion wird nicht verwendet.");
    };
    // The caller selects the short form by putting RIT_DescriptionInfo first into the array. Only
    // the first record is described then, and no list is built.
    if (pclInfo->GetSize() > 0 && pclInfo->GetAt(0)->lGetLong() == RIT_DescriptionInfo) {
        CRecordUsageInfo* pclUsage = pclAddInfoBlock(*pclInfo, std::make_unique<CRecordUsageInfo>());
        pclUsage->clStrDescription = m_clStrDescription;
        pclUsage->clStrUsage = cStrUsage();
        return;
    }
    // Must be noted before anything is added. CDBCodingGroup::vGetRecordInfo puts its own type
    // code in before it calls this method, so even a single action of a group gets neither the
    // RIT_FileInfo code nor the usage text.
    const bool fCameEmpty = pclInfo->GetSize() == 0;
    auto pclList = std::make_unique<CRecordListInfo>();
    // Keeps the group names found so far: for 50 actions in 2 groups clGetCodingGroupName runs
    // twice, not 50 times.
    CIdNameMap clGroupNames;
    for (; !IsEOF(); MoveNext()) {
        const QString* pclStrGroup = clGroupNames.pclStrLookup(m_lCodingGroupId);
        if (!pclStrGroup) {
            clGroupNames.vSetAt(m_lCodingGroupId, clGetCodingGroupName());
            pclStrGroup = clGroupNames.pclStrLookup(m_lCodingGroupId);
        }
        // These lists run in parallel: the entries at one index describe the same action. Each
        // pass must therefore append to every one of them, or the later rows shift against each
        // other.
        pclList->aclStrNames << m_clStrName;
        pclList->alIds << m_lID;
        pclList->aeTableIds << DBD_Coding;
        pclList->aclStrManufacturers << m_clStrProducer;
        pclList->aclStrVersions << cStrVersion();
        pclList->aclStrGroups << *pclStrGroup;
        pclList->aclStrDescriptions << m_clStrDescription;
    }
    // The loop ends behind the last record, while the usage text and the caption below read the
    // current one.
    MoveFirst();
    if (lCount == 1 && fCameEmpty) {
        pclList->aclStrUsages << cStrUsage();
        // The type code goes in before the block, so that it is the first entry of the array,
        // where a reader looks for the kind of information.
        pclInfo->iAddLong(RIT_FileInfo);
        pclList->clStrCaption = QStringLiteral("Aktion '%1'").arg(m_clStrName);
        pclList->clStrListLabel = QStringLiteral("&Beschreibung / Verwendung:");
        pclList->clStrHelpTopic = QStringLiteral("meigenschaft.chm::/hlp_extern/area_manager/eigenschaften/aktionen/eigen_aktion_15.htm");
    } else {
        pclList->clStrListLabel =
            lCount == 1 ? QStringLiteral("&Informationen der Aktion:") : QStringLiteral("&Informationen der selektierten Aktion(en):");
    }
    pclAddInfoBlock(*pclInfo, std::move(pclList));
}

// Consistency check

bool CDBCoding::CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate)
{
    bool fConsistent = true;
    // Report and verdict are tied together here: each reported finding makes the result false,
    // even when no protocol was passed.
    const auto vReport = [&](const QString& clStrText) {
        fConsistent = false;
        if (pclProtocol)
            pclProtocol->vAddText(clStrText);
    };
    // Runs one repair as a complete Edit and Update round, since DAO accepts changes to an
    // existing record only between the two. A simulation returns before Edit, so it reports the
    // finding and leaves the record alone.
    const auto vStore = [&](const std::function<void()>& fnChange) {
        if (fSimulate)
            return;
        Edit();
        fnChange();
        Update();
    };

    // The placeholder comes first because its id is needed in the loop, where labels are moved
    // away from an action with an invalid marker.
    vOpen(QStringLiteral("SELECT * FROM CODING WHERE (Name = \"(Keine)\")"));
    if (IsEmpty()) {
        vReport(QStringLiteral("\"(Keine)\"-Aktion nicht vorhanden. \"(Keine)\"-Aktion wird erstellt\r\n\r\n"));
        if (!fSimulate) {
            AddNew();
            m_clStrName = s_clStrPlaceholderName;
            m_clStrDescription = s_clStrPlaceholderDescription;
            m_clStrBodyFormat = s_clStrPlaceholderBody;
            m_clStrParameterMarker = QStringLiteral("%%");
            m_lCodingGroupId = 0;
            m_fIsReadOnly = true;
            m_clStrLegalContext = QStringLiteral(" HTM HTML ");
            m_clVersion = COleDateTime(2000, 1, 1, 0, 0, 0);
            Update();
            // After AddNew and Update a DAO record set does not stand on the new record. The
            // bookmark moves it there, so that m_lID below is the id of the new placeholder.
            SetBookmark(GetLastModifiedBookmark());
        }
    }
    // The id is 0 when a simulation found no placeholder, because none was created then.
    const long lPlaceholderId = IsRecord() ? m_lID : 0;
    // The set is closed so that it can be opened again over all actions.
    Close();

    // Built once before the loop; fMayClash then decides for each record whether
    // EnsureFieldIsUnique has to run at all.
    const CSharedValues clNames(m_pDatabase, GetDefaultSQL(), QStringLiteral("Name"));
    vOpen();
    for (; !IsEOF(); MoveNext()) {
        // Keys in pclSkip combine table and id. The loop adds to the list itself when it meets an
        // invalid parameter marker.
        if (pclSkip && pclSkip->contains(Int64Key(DBD_Coding, m_lID)))
            continue;
        // The placeholder's own name is exempt from the name rules, in upper or lower case.
        if (m_clStrName.compare(s_clStrPlaceholderName, Qt::CaseInsensitive) != 0)
            EnsureNameIsLegal(pclProtocol, fSimulate, fConsistent, m_clStrName);
        if (clNames.fMayClash(m_lID, 0, m_clStrName)) {
            // Leaves the record itself out of the comparison: for id 7 the condition is "ID <> 7".
            // The byte array has a name because the pointer from constData must stay valid during
            // the call.
            const QByteArray baOthers = QStringLiteral("ID <> %1").arg(m_lID).toUtf8();
            EnsureFieldIsUnique(pclProtocol, fSimulate, fConsistent, m_clStrName, "Name", baOthers.constData(), "Der Name");
        }

        // Exactly two characters from space to tilde are accepted: "%%" passes, while "%" fails by
        // its length and "%ä" by its second character.
        const bool fMarkerPrintable = m_clStrParameterMarker.size() == 2
                                      && std::all_of(m_clStrParameterMarker.cbegin(), m_clStrParameterMarker.cend(),
                                                     [](QChar c) { return c >= u' ' && c <= u'~'; });
        if (!fMarkerPrintable) {
            vReport(toString()
                    + QStringLiteral("Der ParameterMarker enthält ungültige Zeichen. Die Aktion wird gelöscht und alle Aktionsmarken die "
                                     "diese Aktion benutzen, werden auf keine Aktion gesetzt\r\n\r\n"));
            if (pclSkip)
                pclSkip->append(Int64Key(DBD_Coding, m_lID));
            CDBVariable clLabels(m_pDatabase);
            clLabels.vInit(m_pDatabase, m_pclApplicationInterface);
            // The condition picks the labels bound to this action, and the placeholder id found
            // before the loop is handed over as their replacement.
            clLabels.SetToKeineCoding(QStringLiteral("CodingId = %1").arg(m_lID), pclProtocol, pclSkip, fSimulate, lPlaceholderId);
        }
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrDescription, "Die Beschreibung");
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrBodyFormat, "Die Inplace-Formatvorlage");
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrProducer, "Die Produzenten-Angabe");
        if (m_clVersion.GetStatus() != COleDateTime::valid || IsFieldNull(&m_clVersion)) {
            vReport(toString()
                    + QStringLiteral("Das Versionsdatum enthält eine ungültige oder gar keine Zeitangabe. Die Zeitangabe wird auf den 1.1. "
                                     "2000 gesetzt\r\n\r\n"));
            vStore([&] { m_clVersion = COleDateTime(2000, 1, 1, 0, 0, 0); });
        }
        // An empty help folder is allowed. Otherwise default.htm must exist in it: a folder that
        // is there but lacks this file counts as invalid, and the reference is cleared.
        if (!m_clStrHelpDir.isEmpty()
            && !CPathTools::fIstDateiVorhanden(CPathTools::cStrAppendPath(cStrHelpFolder(m_clStrHelpDir), QStringLiteral("default.htm")))) {
            vReport(toString()
                    + QStringLiteral("Das HilfeVerzeichnis der Aktion verweist auf ein ungültiges Verzeichnis. Der Verweis wird "
                                     "gelöscht.\r\n\r\n"));
            vStore([&] { m_clStrHelpDir.clear(); });
        }
        // An empty text or a single character cannot hold an extension between two spaces, so the
        // whole list is replaced by the default.
        if (m_clStrLegalContext.size() < 2) {
            vReport(toString()
                    + QStringLiteral("Die Liste der möglichen Dokumentextensions ist leer. Sie wird auf \" HTM HTML \" gesetzt.\r\n\r\n"));
            vStore([&] { m_clStrLegalContext = QStringLiteral(" HTM HTML "); });
        } else {
            // Both corrections are made on a copy, so one Edit and Update round stores them
            // together. "HTM" first becomes " HTM", then " HTM ", and gives two reports but one
            // write.
            QString clStrContext = m_clStrLegalContext;
            if (!clStrContext.startsWith(u' ')) {
                vReport(toString()
                        + QStringLiteral("Die Liste der möglichen Dokumentextensions beginnt nicht mit einem Leerzeichen. Es wird vorne um "
                                         "ein Leerzeichen ergänzt.\r\n\r\n"));
                clStrContext.prepend(u' ');
            }
            if (!clStrContext.endsWith(u' ')) {
                vReport(toString()
                        + QStringLiteral("Die Liste der möglichen Dokumentextensions endet nicht mit einem Leerzeichen. Es wird hinten um "
                                         "ein Leerzeichen ergänzt.\r\n\r\n"));
                clStrContext.append(u' ');
            }
            if (clStrContext != m_clStrLegalContext)
                vStore([&] { m_clStrLegalContext = clStrContext; });
        }
        // Runs for each record that was not skipped, after the repairs above, and can only lower
        // the verdict, never raise it.
        if (!UpdateCParams(pclProtocol, pclSkip, fSimulate))
            fConsistent = false;
    }
    Close();
    // False means that something was found, even if it was repaired in the same run.
    return fConsistent;
}
