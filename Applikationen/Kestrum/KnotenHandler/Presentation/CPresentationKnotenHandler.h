// The node handler Presentation: the interface object the navigation pane
// receives. Its levels are the presentations as top-level entries. Every
// error of a command, and of a level filled when the user opens an entry,
// is reported here.
#pragma once

#include "Applikationen/Kestrum/KnotenHandler/Presentation/CPresentationTree.h"
#include "Applikationen/Kestrum/KnotenHandler/TreeHandler/CKnotenHandlerModule.h"

#include <memory>

// The display name of the module.
inline constexpr char g_szPresentationModulBezeichnung[] = "Presentation";

class CPresentationKnotenHandler : public CKnotenHandlerModule {
public:
    CPresentationKnotenHandler();
    ~CPresentationKnotenHandler() override;

    void vReportError(const CException& clError) override;

private:
    // The presentations as top-level entries.
    void vBuildLevels() override;
    void vRefreshTree() override;
    void vRemoveEarlierBuild(CTreeCtrlNavigationInterface& clTree) override;

    // Null until code 1.
    std::unique_ptr<CPresentationTree> m_pclRootTree;
};
