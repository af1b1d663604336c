// The action-tag link manager's view: the user binds the selected action
// label to an action, chosen by category and name, and edits the action's
// parameter values in the property list. Values are written only on apply
// (or when the view is about to be hidden); the restore and apply buttons
// of the manager tool bar are the record of pending changes.
#pragma once

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerInterface.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CTagListOwner.h"
#include "UiTools/PropertyList/CIPCValueArray.h"
#include "UiTools/PropertyList/CIdTextArray.h"

#include <QWidget>

#include <array>
#include <memory>

class CDB;
class CDBCoding;
class CDBCodingGroup;
class CDBCodingParameter;
class CDBResource;
class CDBResourceGroup;
class CDBSourceTable;
class CDBSystem;
class CDBVariable;
class CDBVariableParameter;
class CParameterRow;
class CTagPropertyList;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class CTaglinkerView : public QWidget, public CManagerInterface, public CTagListOwner {
public:
    explicit CTaglinkerView(QWidget* pclParent);
    ~CTaglinkerView() override;

    int HR_GetHelpTopic(QString* pclStrTopic) override;
    int HR_ManagerCommand(CManagerCommand* pclCommand) override;

    // CTagListOwner.
    void vSetModified(bool fModified) override;
    bool ValidateData(QString* pclStrReasons, bool fRebuild) override;
    void vSetDescription(const QString& clStrText) override;
    void vGetDefaultValue(CDBCodingParameter* pclParameter, CIPCValue* pclValue) override;

    // The apply command (1135) and the discard command (1136).
    void vApply();
    void vDiscard(bool fAsk);

private:
    void vRunCommand(CManagerCommand& clCommand);
    // The nine record objects in the order they are bound.
    std::array<CDB*, 9> aclRecordObjects() const;
    void vBindRecordObjects();
    void vSetButton(int iButton, bool fEnabled);
    bool fButtonEnabled(int iButton) const;
    bool fIsHideAble(bool fMenuCommandComing);
    void vDataChanged();
    void vApplyColors();
    void vSetRedraw(bool fRedraw);

    // The label and the action lists.
    void vLoadVariable();
    void vReadTemplateLabel();
    void vShowAction(long lCodingId);
    void vFillCategoryList();
    void vFillActionList(long lCategoryId, long lCodingId);
    void OnSelChangeCategory();
    void OnSelChangeAction();
    void OnActionHelp();
    // Whether the action exists in the project.
    bool fActionExists(long lCodingId);

    // The values (the other source file).
    void vFillPropertyList(long lCodingId);
    void vAddParameterRow(CDBCodingParameter& clParameter, const CIPCValue& clValue, const QString& clStrIndexName, int iIndex);
    void vRebuildIndexedRows(CParameterRow& clIndexRow);
    void WriteData();
    void vWriteRows();
    void vOpenSystemConstants();
    void vOpenResources();
    void vBuildDocumentArray();
    void vOpenDataViews();
    void vOpenResourceGroups();
    void vClearDocumentArray();
    void vCloseRecordObjects();

    std::unique_ptr<CDBCodingGroup> m_pclCategories;
    std::unique_ptr<CDBCoding> m_pclActions;
    std::unique_ptr<CDBCodingParameter> m_pclParameters;
    std::unique_ptr<CDBVariable> m_pclVariable;
    std::unique_ptr<CDBVariableParameter> m_pclValues;
    std::unique_ptr<CDBResource> m_pclResources;
    std::unique_ptr<CDBSystem> m_pclSystem;
    std::unique_ptr<CDBSourceTable> m_pclDataViews;
    std::unique_ptr<CDBResourceGroup> m_pclResourceGroups;

    long m_lVariableId = -1;
    long m_lCodingId = 0;
    QString m_clStrHelpDir;
    QString m_clStrCodingFilter;
    CIdTextArray m_clCategories;
    CIdTextArray m_clActions;
    CIPCValueArray m_clDocuments;
    bool m_fCategoryLocked = true;
    bool m_fActionLocked = true;
    bool m_fModified = false;
    bool m_fValid = true;
    bool m_fWriting = false;
    bool m_fSystemOpened = false;
    bool m_fResourcesOpened = false;
    bool m_fDocumentsBuilt = false;
    bool m_fDataViewsOpened = false;
    bool m_fResourceGroupsOpened = false;
    // List selections the view makes itself are no choice of the user.
    bool m_fFillingLists = false;

    QListWidget* m_pclCategoryList = nullptr;
    QListWidget* m_pclActionList = nullptr;
    QPushButton* m_pclHelpButton = nullptr;
    QRadioButton* m_pclByCategories = nullptr;
    QRadioButton* m_pclAlphabetical = nullptr;
    CTagPropertyList* m_pclPropertyList = nullptr;
    QPlainTextEdit* m_pclDescription = nullptr;
};
