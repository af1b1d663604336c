// The HTML source manager's view: the source of a template, a generated
// document or a text resource in the syntax-colouring editor, saved back to
// the object's file. The manager pane's apply and restore buttons follow the
// editor's modified state; the caret position stands in a status-bar field
// while the view is shown.
#pragma once

#include "Applikationen/Kestrum/Manager/Markupdesk/CMarkupdeskObject.h"
#include "Applikationen/Kestrum/Manager/Markupdesk/CMarkupdeskScripts.h"
#include "Applikationen/Kestrum/ManagerFrame/CManagerView.h"
#include "Syntaxpane/CSyntaxpane.h"

#include <QTimer>

#include <memory>

class CDB;
class CTreeViewEntry;

class CMarkupdeskView : public CManagerView {
public:
    explicit CMarkupdeskView(QWidget* pclParent);
    ~CMarkupdeskView() override;

    int HR_ManagerCommand(CManagerCommand* pclCommand) override;

private:
    void vOnInitialUpdate();
    void vRunCommand(CManagerCommand& clCommand);
    void vCreateStatusField();
    void vLoad(const CTreeViewEntry& clEntry);
    void vLoadObject();
    // Writes the editor's text; false when nothing was written (the bound-label
    // warning declined or the write failed).
    bool fSave();
    void vRestore();
    // CMD_ISHIDEABLE: false keeps the manager.
    bool fIsHideAble(bool fStay);
    void vSetProtection();
    void vOnTimer();
    void vOnCaret(int iColumn, int iLine);

    CSyntaxpane m_clEditor;
    CMarkupdeskScripts m_clScripts{m_clEditor};
    QWidget* m_pclEditorControl = nullptr;
    // Kept for the editor's action-label command on a template.
    std::unique_ptr<CDB> m_pclTemplate;
    CMarkupdeskObject m_clObject;
    QString m_clStrSourcePath;
    long m_lStatusField = -1;
    QTimer m_clButtonTimer;
    // The apply/restore state last sent (2 enabled, 3 disabled); 5 forces the next send.
    int m_iButtonState = 5;
};
