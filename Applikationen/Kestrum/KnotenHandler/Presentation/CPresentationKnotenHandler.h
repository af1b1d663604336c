// The node handler Presentation: the interface object the navigation pane
// receives. Code 1 loads the entry pictures and builds the presentations as
// top-level entries; code 6 brings every filled level up to date from the
// change queue of the application interface. Every error of a command, and
// of a level filled when the user opens an entry, is reported here.
#pragma once

#include "Applikationen/Kestrum/KnotenHandler/Presentation/CPresentationTree.h"
#include "Applikationen/Kestrum/KnotenHandler/TreeHandler/CKnotenHandlerModule.h"

#include <QList>
#include <QString>

#include <memory>

class CAllPresentationsHandling;
class CApplikationInterface;
class CDaoDatabase;
class CException;
class CTreeCtrlNavigationInterface;

// The display name of the module.
inline constexpr char g_szPresentationModulBezeichnung[] = "Presentation";

class CPresentationKnotenHandler : public CKnotenHandlerModule {
public:
    CPresentationKnotenHandler();
    ~CPresentationKnotenHandler() override;

    int HR_KnotenCommand(CManagerCommand* pclCommand) override;
    // The pictures, then the presentations.
    void vBuildTree();
    void vReportError(const CException& clError) override;

    CTreeCtrlNavigationInterface* m_pclTreeCtrl = nullptr;
    HTREEITEM m_hParentItem = nullptr;
    CDaoDatabase* m_pclDatabase = nullptr;
    CAllPresentationsHandling* m_pclAllPresentationsHandling = nullptr;
    // Null until code 1.
    std::unique_ptr<CPresentationTree> m_pclRootTree;
    // FileName of the plug-in's row: the base of every info-page name.
    QString m_clStrFileName;
    // Picture number -> image-list index, -1 for a picture that did not load.
    QList<int> m_clDWAryImageIndex;

private:
    void vLoadPictures();
    void vReadOwnFileName();
};
