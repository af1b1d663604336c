// The type window of text parameters (type 1): the maximum length, the
// characters a value may not contain, the letter case, whether a value may
// have several lines, and the default text, which is kept fitting these
// settings (corrected when an edit is left, asked about when it comes from
// the text editor).
#pragma once

#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeFormView.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CTypeDlgText : public CTypeFormView {
    Q_OBJECT
public:
    explicit CTypeDlgText(CTabDlgParameter* pclOwner);

    void vSetTypeDefaults(CDBCodingParameter* pclRow) override;
    void vReadParameter(CDBCodingParameter* pclRow) override;
    bool fWriteParameter(CDBCodingParameter* pclRow) override;
    void vSetReadOnly(bool fReadOnly) override;

    // The Properties of the controls as they stand.
    QString cStrGetProperties() const;
    // The text without the characters the settings refuse, else cut to the maximum length.
    QString cStrCorrectText(const QString& clStrText) const;

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    void vOnKillfocusMaxLen();
    void vOnKillfocusExclusion();
    void vOnSelchangeCase(int iItem);
    void vOnMultiLine();
    void vOnEditText();
    // The question about an edited text that does not fit; true when it is
    // about the length (Yes then raises the maximum length).
    bool fAskAboutEditedText(const QString& clStrText, const QString& clStrCorrected, int& iAnswer) const;
    QString cStrLegalChars() const;
    QString cStrDefaultText() const;
    void vSetDefaultText(const QString& clStrText);

    QLineEdit* m_pclDefault = nullptr;
    QPlainTextEdit* m_pclMultiLineDefault = nullptr;
    QPushButton* m_pclEditText = nullptr;
    QLineEdit* m_pclMaxLen = nullptr;
    QLineEdit* m_pclExclusion = nullptr;
    QComboBox* m_pclCase = nullptr;
    QCheckBox* m_pclMultiLine = nullptr;
};
