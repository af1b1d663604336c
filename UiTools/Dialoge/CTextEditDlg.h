// "Text editieren" in one window: the text as HTML source with syntax
// colouring or, with the box cleared, in a plain edit; the text goes along
// when the box changes.
#pragma once

#include "UiTools/CPlainTextLineEnds.h"

#include <QDialog>

#include <memory>

class CKestrumPathHandler;
class CSyntaxpane;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class CTextEditDlg : public QDialog {
    Q_OBJECT
public:
    // The keyword and settings files come from the path handler's database folder (none: the installation's).
    CTextEditDlg(const QString& clStrText, const CKestrumPathHandler* pclPathHandler = nullptr, QWidget* pclParent = nullptr);
    ~CTextEditDlg() override;

    int DoModal();
    // The edited text after OK; empty after Cancel.
    const QString& cStrGetText() const { return m_clStrText; }

    void accept() override;
    void reject() override;

private:
    void vOnEditCode(bool fSource);

    std::unique_ptr<CSyntaxpane> m_pclSource;
    QWidget* m_pclSourcePlace = nullptr;
    QPlainTextEdit* m_pclPlain = nullptr;
    CPlainTextLineEnds m_clPlainLineEnds;
    QCheckBox* m_pclEditCode = nullptr;
    QString m_clStrText;
};
