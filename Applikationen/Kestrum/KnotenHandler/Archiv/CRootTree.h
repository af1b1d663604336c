// The root level of the archive below its top entry: one root entry each for
// the data views, the actions (only while the setting Ansicht is not 0), the
// resources and the templates, each with the level of its kind below it.
#pragma once

#include "Applikationen/Kestrum/KnotenHandler/Archiv/CActionGroupTree.h"
#include "Applikationen/Kestrum/KnotenHandler/Archiv/CDataViewTree.h"
#include "Applikationen/Kestrum/KnotenHandler/Archiv/CResourceGroupTree.h"
#include "Applikationen/Kestrum/KnotenHandler/Archiv/CTemplateGroupTree.h"
#include "Applikationen/Kestrum/KnotenHandler/TreeHandler/CTableTreeHandler.h"

class CRootTree : public CTableTreeHandler {
public:
    CRootTree();

protected:
    void vNotifyChildren() override;
    void vFill() override;
    // Follows the setting Ansicht: shows or hides the "Aktion" branch.
    void vRefresh() override;

private:
    void vInsertActionRoot();
    bool fShowsActions();
    // Inserts a root entry with its word's base name; a refusal is the message's error.
    HTREEITEM hInsertRoot(HTREEITEM hAfter, const char* pszWord, long lTableId, int iPicture, int iSelectedPicture,
                          const char* pszHelpTopic, const char* pszRefusal);
    // Attaches a new level of the root entry and lists its records on it.
    template <class TLevel>
    void vAttachRootLevel(std::vector<std::unique_ptr<TLevel>>& clLevels, HTREEITEM hRoot)
    {
        TLevel& clLevel = clCreateChild(clLevels);
        clLevel.vAttach(hRoot, 0, nullptr, 0, false);
        vSetRecordList(hRoot, clLevel.clGetShownIds());
    }

    std::vector<std::unique_ptr<CDataViewTree>> m_clDataViews;
    std::vector<std::unique_ptr<CActionGroupTree>> m_clActionGroups;
    std::vector<std::unique_ptr<CResourceGroupTree>> m_clResourceGroups;
    std::vector<std::unique_ptr<CTemplateGroupTree>> m_clTemplateGroups;
    QString m_clStrFileName;
    HTREEITEM m_hDataViewRoot = nullptr;
    HTREEITEM m_hActionRoot = nullptr;
};
