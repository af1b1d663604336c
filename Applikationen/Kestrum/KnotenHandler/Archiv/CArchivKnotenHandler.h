// The node handler Archiv: the one interface object the navigation pane
// receives. Code 1 loads the entry pictures, inserts the bold archive entry
// with the row's Bezeichnung and builds the root entries below it; code 6
// brings every filled level up to date from the change queue of the
// application interface. Every error of a command, and of a level filled
// when the user opens an entry, is reported here.
#pragma once

#include "Applikationen/Kestrum/KnotenHandler/Archiv/CRootTree.h"
#include "Applikationen/Kestrum/KnotenHandler/TreeHandler/CKnotenHandlerModule.h"

#include <QList>
#include <QString>

#include <memory>

class CAllPresentationsHandling;
class CDaoDatabase;
class CTreeCtrlNavigationInterface;

// The display name of the module.
inline constexpr char g_szArchivModulBezeichnung[] = "Archiv";

class CArchivKnotenHandler : public CKnotenHandlerModule {
public:
    CArchivKnotenHandler();
    ~CArchivKnotenHandler() override;

    int HR_KnotenCommand(CManagerCommand* pclCommand) override;
    // The pictures, the archive entry, then the root entries.
    void vBuildTree();
    void vReportError(const CException& clError) override;

    CTreeCtrlNavigationInterface* m_pclTreeCtrl = nullptr;
    HTREEITEM m_hParentItem = nullptr;
    QString m_clStrBezeichnung;
    CDaoDatabase* m_pclDatabase = nullptr;
    CAllPresentationsHandling* m_pclAllPresentationsHandling = nullptr;
    // Null until code 1.
    std::unique_ptr<CRootTree> m_pclRootTree;
    // FileName of the plug-in's row: the base of every info-page name.
    QString m_clStrFileName;
    // Picture number -> image-list index, -1 for a picture that did not load.
    QList<int> m_clDWAryImageIndex;

private:
    void vLoadPictures();
    void vReadOwnFileName();
    // The archive entry of an earlier build in the tree goes with its levels.
    void vRemoveEarlierBuild(CTreeCtrlNavigationInterface& clTree);
};
