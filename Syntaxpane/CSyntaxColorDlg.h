// "Farbeinstellungen": the 20 colours of the editor, each shown as "#RRGGBB"
// or "(Default)", changed by typing, by the system colour dialog or reset to
// the default. OK writes them to the profile and into the view's colours.
#pragma once

#include "Syntaxpane/CSyntaxColors.h"

#include <QDialog>

class CHexColorEdit;
class QListWidget;
class QFrame;

class CSyntaxColorDlg : public QDialog {
    Q_OBJECT
public:
    CSyntaxColorDlg(CSyntaxColors& clColors, QWidget* pclParent = nullptr);

    // The text as a colour: "(Default)" the entry's default, empty black,
    // otherwise hexadecimal with or without "#".
    static quint32 uiReadColor(const QString& clStrText, int iIndex);
    static QString clStrFormatColor(int iStored);

    const CSyntaxColors::StoredValues& aiValues() const { return m_aiValues; }
    void accept() override;

private:
    void vShowEntry(int iIndex);
    void vStoreValue(int iValue);
    void vEditChanged(const QString& clStrText);
    void vChooseColor();

    CSyntaxColors& m_clColors;
    CSyntaxColors::StoredValues m_aiValues;
    int m_iEntry = 0;
    QListWidget* m_pclList;
    QFrame* m_pclSample;
    CHexColorEdit* m_pclEdit;
};
