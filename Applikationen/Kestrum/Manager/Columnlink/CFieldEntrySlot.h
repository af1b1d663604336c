// One field slot of the record form: its label and the controls of all four
// entry kinds at the same place (single-line edit, multi-line edit, the
// "Ja"/"Nein" pair, the combo box with a choice list), of which only the one
// chosen for the slot's field is shown. Keeps the stored and the current text
// and the state bits the form asks for: 1 changed, 2 the text needs the other
// edit kind.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

class CFieldEntrySlot {
public:
    enum Kind { KindEdit = 0, KindMultiLine = 1, KindYesNo = 2, KindCombo = 3 };
    enum State { StateChanged = 1, StateOtherKind = 2 };

    // Makes the slot's controls (ids of the slot's row) in the parent's grid cell.
    CFieldEntrySlot(QWidget* pclParent, QGridLayout* pclGrid, int iRow, int iColumn, const int (&aiIds)[8]);

    // Called whenever the current text changes by the user.
    std::function<void()> m_fnChanged;

    void vBind(Kind eKind, const QString& clStrFieldName, long lValueType, long lDaoType, bool fReadOnly);
    void vSetChoices(const QStringList& clStrAryChoices);
    void vHide();
    // The value read from the record; shown at once, the state cleared.
    void vSetStoredText(const QString& clStrText);
    // A text the user gave by other means (editor, restore): shown as typed.
    void vSetCurrentText(const QString& clStrText);
    void vSetReadOnly(bool fReadOnly);
    bool fIsReadOnly() const { return m_fReadOnly; }
    bool fCanUndo() const;
    bool fHasSelection() const;
    // Undo, cut, copy, paste, clear and select all (0 to 5) in the shown edit.
    void vEditCommand(int iCommand);
    // A text put in for the user (the text-edit sheet): as if typed.
    void vTypeText(const QString& clStrText);
    // The label: the field name, with " *" while the value is changed.
    void vUpdateLabel();
    void vFocus();
    // Selects start to end; on a yes/no pair end 2 frames "Ja" and end 4
    // "Nein". -1, -1 removes the selection.
    void vSetSelection(qsizetype iStart, qsizetype iEnd);

    const QString& cStrFieldName() const { return m_clStrFieldName; }
    const QString& cStrCurrentText() const { return m_clStrCurrentText; }
    const QString& cStrStoredText() const { return m_clStrStoredText; }
    long lValueType() const { return m_lValueType; }
    long lDaoType() const { return m_lDaoType; }
    Kind eKind() const { return m_eKind; }
    int iGetState() const { return m_iState; }
    bool fIsShown() const { return m_fShown; }
    QWidget* pclWindow() const;

private:
    void vCompareValue();
    void vShowText(const QString& clStrText);
    void vOnUserText(const QString& clStrText);
    // The combo shows the value: its item when the list has it, else the text in its edit.
    void vShowComboText(const QString& clStrText);
    void vOnComboTyped(const QString& clStrText);

    QLabel* m_pclLabel;
    QLineEdit* m_pclEdit;
    QPlainTextEdit* m_pclMultiLine;
    QComboBox* m_pclCombo;
    QRadioButton* m_pclYes;
    QRadioButton* m_pclNo;
    QGroupBox* m_pclYesFrame;
    QGroupBox* m_pclNoFrame;
    QWidget* m_pclYesNo;

    QString m_clStrFieldName;
    long m_lValueType = 1;
    long m_lDaoType = 0;
    QString m_clStrStoredText;
    QString m_clStrCurrentText;
    Kind m_eKind = KindEdit;
    bool m_fReadOnly = false;
    bool m_fShown = false;
    // Set while the slot itself puts a text into a control.
    bool m_fSetting = false;
    int m_iState = 0;
};
