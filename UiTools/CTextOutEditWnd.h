// The protocol window: a read-only edit that shows a protocol (CTextOutEdit)
// as it grows. It follows the end while the caret stays on the last line; once
// the user moved the caret up into the protocol, new text keeps the view and
// the selection where they were.
#pragma once

#include "BasicTools/CTextOutView.h"

#include <QPlainTextEdit>

class CTextOutEdit;

class CTextOutEditWnd : public QPlainTextEdit, public CTextOutView {
    Q_OBJECT
public:
    // Attaches itself to the protocol (when given) and detaches when it goes.
    explicit CTextOutEditWnd(CTextOutEdit* pclProtocol = nullptr, QWidget* pclParent = nullptr);
    ~CTextOutEditWnd() override;

    void vShowProtocol(const QString& clStrProtocol) override;

private:
    CTextOutEdit* m_pclProtocol;
};
