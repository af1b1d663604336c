// What both node-handler plug-ins' interface objects share: code 1 binds the
// pane's tree, the module's row and the application's services and builds
// the plug-in's levels; code 6 brings every filled level up to date from the
// change queue. The tree handlers reach the application's services (the
// change queue among them) and the error report through it.
#pragma once

#include "Applikationen/Kestrum/Applikation/TreeView/CKnotenHandlerInterface.h"
#include "Applikationen/Kestrum/Applikation/TreeView/NavigationTreeTypes.h"
#include "Applikationen/Kestrum/KnotenHandler/TreeHandler/CTableTreeHandler.h"

#include <QList>
#include <QPixmap>
#include <QString>

class CAllPresentationsHandling;
class CApplikationInterface;
class CKnotenAndManagerTableAccess;
class CException;
class CTreeCtrlNavigationInterface;

class CKnotenHandlerModule : public CKnotenHandlerInterface {
public:
    int HR_KnotenCommand(CManagerCommand* pclCommand) final;

    // Shows the error as the error of a call of this module.
    virtual void vReportError(const CException& clError) = 0;

    // Null until code 1.
    CApplikationInterface* m_pclApplikationInterface = nullptr;

protected:
    CKnotenHandlerModule(int iPictureCount, QPixmap (*pfnPicture)(int));
    ~CKnotenHandlerModule() override = default;

    // Code 1 in the tree that holds an earlier build: its entries go first,
    // whose levels would otherwise fill after their handlers went.
    virtual void vRemoveEarlierBuild(CTreeCtrlNavigationInterface& clTree) = 0;
    // The plug-in's entries below m_hParentItem, once pictures and row are read.
    virtual void vBuildLevels() = 0;
    virtual void vRefreshTree() = 0;
    // What every tree handler of the plug-in is given.
    CTreeHandlerParameters clTreeHandlerParameters();

    CTreeCtrlNavigationInterface* m_pclTreeCtrl = nullptr;
    HTREEITEM m_hParentItem = nullptr;
    // The row's Bezeichnung, as code 1 names it.
    QString m_clStrBezeichnung;
    CKnotenAndManagerTableAccess* m_pclTableAccess = nullptr;
    CAllPresentationsHandling* m_pclAllPresentationsHandling = nullptr;
    // FileName of the plug-in's row: the base of every info-page name.
    QString m_clStrFileName;
    // Picture number -> image-list index, -1 for a picture that did not load.
    QList<int> m_clDWAryImageIndex;

private:
    void vBuildTree();
    void vLoadPictures();
    void vReadOwnFileName();

    const int m_iPictureCount;
    QPixmap (*const m_pfnPicture)(int);
};
