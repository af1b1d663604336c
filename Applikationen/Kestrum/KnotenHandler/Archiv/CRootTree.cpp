/*
 * Builds the fixed root entries of the archive and hangs one level of records under each. The fill
 * saves the incoming base name first, because every root inserted afterwards overwrites the shared
 * base name, info page and help topic, and the level attached next must be created while those
 * values still belong to its root. Only the action branch can come and go later: the refresh
 * compares the setting with the stored handle and acts when the two disagree.
 */
#include "Applikationen/Kestrum/KnotenHandler/Archiv/CRootTree.h"

#include "Applikationen/Kestrum/Applikation/Registry/RegistryNameIds.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CTreeCtrlNavigationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Exception/CKestrumException.h"

CRootTree::CRootTree()
{
    m_clDWAryManagerTypen = {4, 25};
}

void CRootTree::vNotifyChildren()
{
    vRefreshChildren(m_clDataViews);
    vRefreshChildren(m_clTemplateGroups);
    vRefreshChildren(m_clResourceGroups);
    vRefreshChildren(m_clActionGroups);
}

// Without an application interface or its settings the answer is false, so the action branch stays
// hidden.
bool CRootTree::fShowsActions()
{
    CApplikationInterface* pclApplication = pclApplikationInterface();
    return pclApplication && pclApplication->m_pclSettings && pclApplication->m_pclSettings->dwGetDWord(RNI_Ansicht) != 0;
}

HTREEITEM CRootTree::hInsertRoot(HTREEITEM hAfter, const char* pszWord, long lTableId, int iPicture,
                                 int iSelectedPicture, const char* pszHelpTopic, const char* pszRefusal)
{
    // The levels below take the word into their base name.
    m_clParameters.clStrBaseName = m_clStrFileName + QLatin1String(pszWord);
    // The word is added to the name saved by vFill, not to the previous root's: with "X" saved,
    // the data view root gets base name "XDatensicht" and page "XDatensichtRoot.HTM".
    m_clStrInfoPage = m_clParameters.clStrBaseName + QStringLiteral("Root.HTM");
    m_clStrHelpTopic = QLatin1String(pszHelpTopic);
    HTREEITEM hItem = hInsertEntry(hAfter, QLatin1String(pszWord), iPicture, iSelectedPicture, QString(), lTableId, 0,
                                   m_clDWAryManagerTypen);
    // The exception ends vFill at the refused root, so the roots after it are not inserted.
    if (!hItem)
        throw CKestrumException(QString::fromUtf8(pszRefusal));
    return hItem;
}

void CRootTree::vFill()
{
    // Must run before the first hInsertRoot, which replaces the base name; otherwise the second
    // root would build on "Datensicht" as well.
    m_clStrFileName = m_clParameters.clStrBaseName;
    m_hDataViewRoot = hInsertRoot(TVI_LAST, "Datensicht", DBD_SourceTable, 4, 3,
                                  "archiv.chm::/hlp_extern/area_archiv/daten/daten_4.htm",
                                  "Fehler beim Erstellen des Verzeichnisbaumes mit dem Rooteintrag Daten.");
    vAttachRootLevel(m_clDataViews, m_hDataViewRoot);
    if (fShowsActions())
        vInsertActionRoot();
    HTREEITEM hResources = hInsertRoot(TVI_LAST, "Ressource", DBD_ResourceGroup, 13, 12,
                                       "archiv.chm::/hlp_extern/area_archiv/ressourcen/res_5.htm",
                                       "Fehler beim Erstellen des Verzeichnisbaumes mit dem Rooteintrag Resource.");
    vAttachRootLevel(m_clResourceGroups, hResources);
    HTREEITEM hTemplates = hInsertRoot(TVI_LAST, "Vorlage", DBD_TemplateGroup, 31, 30,
                                       "archiv.chm::/hlp_extern/area_archiv/vorlagen/template_5.htm",
                                       "Fehler beim Erstellen des Verzeichnisbaumes mit dem Rooteintrag Vorlage.");
    vAttachRootLevel(m_clTemplateGroups, hTemplates);
}

void CRootTree::vInsertActionRoot()
{
    // Inserting behind the data view root rather than at the end gives the branch the same place
    // when vRefresh adds it after resources and templates already stand.
    m_hActionRoot = hInsertRoot(m_hDataViewRoot, "Aktion", DBD_CodingGroup, 10, 9,
                                "archiv.chm::/hlp_extern/area_archiv/aktionen/aktion_5.htm",
                                "Fehler beim Erstellen des Verzeichnisbaumes mit dem Rooteintrag Aktionsgruppe.");
    vAttachRootLevel(m_clActionGroups, m_hActionRoot);
}

void CRootTree::vRefresh()
{
    const bool fShow = fShowsActions();
    if (m_hActionRoot && !fShow) {
        // The levels go with the entry: no level may outlive the entry it fills.
        m_clActionGroups.clear();
        vDeleteEntry(m_hActionRoot);
        // The null handle marks the branch as hidden and lets a later vRefresh insert it again.
        m_hActionRoot = nullptr;
    } else if (!m_hActionRoot && fShow) {
        vInsertActionRoot();
    }
}
