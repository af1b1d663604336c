// The node handler Archiv: the one interface object the navigation pane
// receives. Its levels are the bold archive entry with the row's
// Bezeichnung and the root entries below it. Every error of a command, and
// of a level filled when the user opens an entry, is reported here.
#pragma once

#include "Applikationen/Kestrum/KnotenHandler/Archiv/CRootTree.h"
#include "Applikationen/Kestrum/KnotenHandler/TreeHandler/CKnotenHandlerModule.h"

#include <memory>

// The display name of the module.
inline constexpr char g_szArchivModulBezeichnung[] = "Archiv";

class CArchivKnotenHandler : public CKnotenHandlerModule {
public:
    CArchivKnotenHandler();
    ~CArchivKnotenHandler() override;

    void vReportError(const CException& clError) override;

private:
    // The archive entry with the row's Bezeichnung, then the root entries below it.
    void vBuildLevels() override;
    void vRefreshTree() override;
    // The archive entry of an earlier build goes with its levels.
    void vRemoveEarlierBuild(CTreeCtrlNavigationInterface& clTree) override;

    // Null until code 1.
    std::unique_ptr<CRootTree> m_pclRootTree;
};
