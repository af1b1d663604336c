// The type window of selection parameters (type 4, also shown for the old
// multiple selection, type 13): where the choices come from (a data view's
// field contents or texts the action's author types in), one or several
// choices with their limits, and the value list of typed texts. The window
// edits the settings through a CDBSelectionTypeHandler, which parses and
// builds the Properties. Conditions of other parameters name a choice by
// its index: the window keeps where each row came from and renumbers them
// when it writes, in the apply's transaction.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBSelection/CDBSelectionTypeHandler.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeFormView.h"

#include <QList>
#include <QStringList>

#include <array>
#include <utility>

class CDaoDatabase;
class CEditableListCtrl;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CTypeDlgSelection : public CTypeFormView {
    Q_OBJECT
public:
    explicit CTypeDlgSelection(CTabDlgParameter* pclOwner);

    void vSetTypeDefaults(CDBCodingParameter* pclRow) override;
    void vReadParameter(CDBCodingParameter* pclRow) override;
    bool fWriteParameter(CDBCodingParameter* pclRow) override;
    void vSetReadOnly(bool fReadOnly) override;

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    // Where a field combo's choice goes, and what it prefers and avoids.
    struct SBinding {
        long* plSetting = nullptr;
        QString clStrWantedNames;
        QString clStrAvoidedNames;
    };

    // The old multiple selection (type 13) has a format of its own.
    void vReadOldMultipleSelection(const QString& clStrProperties);

    // ---- The value list and the limits (CTypeDlgSelection.cpp).
    void vOnSingleSelection();
    void vOnMultipleSelection();
    void vPutDefaultTexts();
    void vFillValueList();
    void vAdjustValueColumns();
    QString cStrUniqueNewText(int iColumn) const;
    void vOnAddEntry();
    void vOnRemoveEntry();
    void vOnMove(int iStep);
    int iSelectedRow() const;
    void vEnableListButtons();
    void vEnableAddRemove();
    int iUpperLimit() const;
    void vUpdateLimits(bool fMaxEdited);
    void vOnMinCheck();
    void vOnMaxCheck();
    void vOnLeaveLimit(bool fMaximum);
    void vEnableControls(bool fEnable);
    // Moves the conditions of other parameters along with the rows.
    void vRenumberDependents(CDBCodingParameter* pclRow);

    // ---- The sources and the field combos (CTypeDlgSelectionSources.cpp).
    void vShowSource();
    void vOnSelchangeSource();
    void vOnSelchangeDataView();
    void vOnSelchangeFieldCombo(int iCombo);
    // Fills the combos from the first on with the items (name, id), one per extra first text (empty: none).
    void vFillComboChain(int iFirst, const QList<std::pair<QString, long>>& aclItems, const QStringList& clStrAryExtraTexts);
    // Fills the third combo with a table's columns (name, index).
    void vFillColumnCombo(const QList<std::pair<QString, long>>& aclColumns);
    void vShowSourceControls(bool fValueList);
    void vShowLimitGroup();
    QString cStrNumberedLabel(const QString& clStrText);

    CDBSelectionTypeHandler m_clHandler;
    CDaoDatabase* m_pclDatabase = nullptr;
    long m_lParameterId = 0;
    // For each row, the choice it showed when the parameter was read (-1: new).
    QList<int> m_aiRowOrigins;
    bool m_fRowsMoved = false;
    QStringList m_clStrArySavedValues;
    bool m_fLoading = false;
    bool m_fReadOnly = false;
    bool m_fUserChange = true;
    int m_iLabelCounter = 3;

    QLabel* m_pclSourceLabel = nullptr;
    QComboBox* m_pclSource = nullptr;
    QLabel* m_pclCountLabel = nullptr;
    QRadioButton* m_pclSingle = nullptr;
    QRadioButton* m_pclMultiple = nullptr;
    QLabel* m_pclLimitLabel = nullptr;
    QCheckBox* m_pclMinOn = nullptr;
    QLineEdit* m_pclMin = nullptr;
    QCheckBox* m_pclMaxOn = nullptr;
    QLineEdit* m_pclMax = nullptr;
    std::array<QLabel*, 4> m_apclComboLabels{};
    std::array<QComboBox*, 4> m_apclCombos{};
    std::array<SBinding, 4> m_aclBindings{};
    QLabel* m_pclListLabel = nullptr;
    CEditableListCtrl* m_pclList = nullptr;
    QPushButton* m_pclUp = nullptr;
    QPushButton* m_pclDown = nullptr;
    QPushButton* m_pclAdd = nullptr;
    QPushButton* m_pclRemove = nullptr;
    QFrame* m_pclSourceInfoLine = nullptr;
    QLabel* m_pclSourceInfo = nullptr;
    QFrame* m_pclTextInfoLine = nullptr;
    QLabel* m_pclTextInfo = nullptr;
};
