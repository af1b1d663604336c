// The visual editor's view: the template of the node the tree selects in the
// editing component below the format tool bar. It formats text, inserts and
// edits action labels, tables, images and links, and writes the file back in
// its encoding. On a "$TE" work file of the text-edit sheet it edits the inner
// HTML of a page body and touches no database record. The manager pane's
// apply and restore buttons follow the modified state every 250 ms.
#pragma once

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerInterface.h"

#include <QTimer>
#include <QWidget>

#include <memory>

class CDBTemplate;
class CDesignHost;
class CFormatToolBar;
class CMenu;
class CTreeViewEntry;
class QPrinter;
class QVariant;

class CPagepaneView : public QWidget, public CManagerInterface {
public:
    explicit CPagepaneView(QWidget* pclParent);
    ~CPagepaneView() override;

    int HR_GetHelpTopic(QString* pclStrTopic) override;
    int HR_ManagerCommand(CManagerCommand* pclCommand) override;

    // One command of the menu, the accelerators or the tool bar.
    void vOnCommand(int iCommand);
    CDesignHost& clHost() const { return *m_pclHost; }

private:
    void vRunCommand(CManagerCommand& clCommand);
    void vLoadTemplateRecord(long lTemplateId);
    void vReload();
    // False when nothing was written (the bound-label warning declined).
    bool fSave();
    bool fIsHideable(CManagerCommand* pclManagerCommandIn);
    bool fIsLabelOfEditedTemplate(const CTreeViewEntry* pclEntry);
    void vOnTimer();
    void vUpdateToolBar();
    void vExec(int iCommand, const QVariant& clArg, bool fPrompt = false);
    void vExec(int iCommand);
    bool fIsEnabled(int iCommand) const;
    void vChangeFontSize(int iStep);
    void vEditTextColor();
    void vEditSource();
    void vFind();
    void vEditHyperlink();
    void vPrint();
    void vCreateShortcuts();
    // The accelerators and the Delete key reach the view before the page.
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

    // The context menu (menu 173) in the states of the moment.
    void vShowContextMenu(const QPoint& clPos);
    std::unique_ptr<CMenu> pclBuildContextMenu();
    std::unique_ptr<CMenu> pclBuildPictureMenu();
    void vPictureCommand(int iCommand);

    // The dialogs.
    void vInsertImage();
    void vEditImage();
    void vInsertTable();
    void vEditTable();
    void vEditPageSettings();
    void vEditEditorSettings();
    void vApplyEditorSettings();
    void vProperties();

    // Action labels.
    void vInsertActionLabel();
    void vEditActionLabel();
    void vOpenActionLinks();

    CFormatToolBar* m_pclToolBar = nullptr;
    CDesignHost* m_pclHost = nullptr;
    // The apply/restore state last reported: 2 enabled, 3 disabled, 5 not yet reported.
    int m_iButtonState = 5;
    long m_lTemplateId = 0;
    // The template being edited, open on its row: the label dialog offers the
    // actions its file kind allows.
    std::unique_ptr<CDBTemplate> m_pclTemplate;
    QString m_clStrTemplatePath;
    bool m_fFragment = false;
    QTimer m_clTimer;
    std::unique_ptr<QPrinter> m_pclPrinter;
    // The resource of the right-clicked picture, for the "Bildressource" items.
    long m_lPictureResourceId = 0;
};
