// The "Parameter" page of the action editor: the action's parameters as a
// tree of categories (their Group texts) with the parameters below, in the
// order of their Position ((category << 16) + index). For the selected
// parameter it edits the type, the description and the condition, and its
// type's settings through one type window per type; it orders categories and
// parameters with four move buttons, and copies one parameter's settings
// onto another through the clipboard. The tab adds and deletes no parameters:
// they follow from the names the action body references.
#pragma once

#include "Applikationen/Kestrum/Manager/Actiondesk/ParameterClipboardText.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class CActiondeskView;
class CDBCoding;
class CDBCodingParameter;
class CMenu;
class CNodeData;
class CTypeFormView;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedLayout;
class QTreeWidget;
class QTreeWidgetItem;

class CTabDlgParameter : public QWidget {
    Q_OBJECT
public:
    enum EMove { MoveTop = 1217, MoveUp = 1218, MoveDown = 1219, MoveBottom = 1220 };
    static constexpr int s_iTypeSlots = 14;

    CTabDlgParameter(CActiondeskView* pclView, QWidget* pclParent);
    ~CTabDlgParameter() override;

    // Rebuilds the tree from the current action's rows and selects its first parameter.
    void vReloadParameters();
    // Writes the edits of the current parameter to its row.
    void vApplyParameterChanges();
    void vSetReadOnly(bool fReadOnly);

    void vOnMove(EMove eMove);
    void vOnTypeChosen();
    // Button 1222 and a double click on a parameter: the rename dialog.
    void vOnRename();
    // Button 1216: the description dialog.
    void vOnDescription();

    // The context menu of the tree at the point (global coordinates), and
    // its commands (32771, also Ctrl+C; 32772, also Ctrl+V).
    void vShowContextMenu(const QPoint& clAt);
    void vOnCopy();
    void vOnPaste();

protected:
    // Ctrl+C, Ctrl+V and Shift+F10 on the tree.
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    void vBuildTree();
    void vBuildTreeRows();
    QTreeWidgetItem* pclAddNode(QTreeWidgetItem* pclParent, const QString& clStrText, bool fIsCategory, long lOrder);
    void vAppendPlaceholder();
    CNodeData* pclNode(QTreeWidgetItem* pclItem) const;
    void vDropNode(QTreeWidgetItem* pclItem);
    bool fIsPlaceholder(QTreeWidgetItem* pclItem) const;
    CTypeFormView* pclWindowForType(long lType) const;

    void vOnSelectionChanged(QTreeWidgetItem* pclItem);
    void vShowItem(QTreeWidgetItem* pclItem);
    void vShowParameterControls(bool fShow);
    void vShowTypeWindow(CTypeFormView* pclWindow);
    void vFillTypeCombo(long lType);
    void vSelectType(long lType);
    void vFillConditionCombo();
    bool fConditionLeadsTo(long lCandidate, long lTarget) const;
    // The choices of a selection a condition can name; false for a
    // selection whose choices come from a data view. With fPairs the
    // entries are display and inserted text by turns.
    static bool fConditionChoices(long lType, const QString& clStrProperties, QStringList& clStrAryEntries, bool& fPairs);
    void vEnableConditionCombo();
    void vEnableMoveButtons();

    bool fApplyParameterChanges();
    // The settings on the clipboard, when it holds a parameter's.
    bool fReadClipboardParameter(ParameterClipboardText::SSettings& clSettings) const;
    // Whether the type combo would let the parameter take the type.
    static bool fMayTakeType(long lOldType, long lNewType);
    // Whether the parameter of the node would take the settings; positions the rows on it.
    bool fPasteTaken(CNodeData& clNode, const ParameterClipboardText::SSettings& clSettings);
    void vPasteInto(CNodeData& clNode, const ParameterClipboardText::SSettings& clSettings);
    // Conditions on the parameter that name a choice from the index on (all with -1) are dropped.
    void vClearConditionsOn(long lId, long lFromIndex);
    void vResetFieldMasksOf(long lId);

    void vMoveCategory(QTreeWidgetItem* pclCategory, EMove eMove);
    void vMoveParameter(QTreeWidgetItem* pclParameter, EMove eMove);
    void vMoveParameterTo(QTreeWidgetItem* pclParameter, QTreeWidgetItem* pclCategory, int iIndex);
    // Order values from the tree order, and the rows whose Position or Group
    // differ written in one transaction.
    void vRenumberAndWrite(bool fWriteGroups);

    // The names of the parameters an index parameter indexes, by id.
    QHash<long, QString> clIndexedNames(long lIndexId) const;
    // The parameter and the ones it indexes renamed, with their references
    // in the body, in one transaction.
    void vSelectParameter(long lId);
    void vRenameParameter(long lId, const QString& clStrOldName, const QString& clStrNewName, bool fIsIndex);

    CActiondeskView* m_pclView;
    CDBCodingParameter* m_pclRows;
    CDBCoding* m_pclAction;
    bool m_fReadOnly = false;
    bool m_fTreeUpdate = false;
    CNodeData* m_pclCurrentNode = nullptr;
    std::vector<std::unique_ptr<CNodeData>> m_aclNodes;
    std::array<CTypeFormView*, s_iTypeSlots> m_apclTypeWindows{};
    QList<long> m_alConditionIds;
    QList<long> m_alConditionIndexes;

    QTreeWidget* m_pclTree = nullptr;
    QComboBox* m_pclTypeCombo = nullptr;
    QComboBox* m_pclConditionCombo = nullptr;
    QPlainTextEdit* m_pclDescription = nullptr;
    QPushButton* m_pclDescriptionButton = nullptr;
    QPushButton* m_pclRename = nullptr;
    std::array<QPushButton*, 4> m_apclMoveButtons{};
    QList<QWidget*> m_aclParameterControls;
    QStackedLayout* m_pclTypeFrame = nullptr;
    // Menu 156: copy and paste of a parameter's settings.
    std::unique_ptr<CMenu> m_pclContextMenu;
};
