#include "UiTools/CTextOutEditWnd.h"

#include "BasicTools/CTextOutEdit.h"

#include <QScrollBar>
#include <QTextBlock>

namespace {

// The protocol's lines end with "\r\n"; the window shows one break per line.
QString cStrTextOutShown(const QString& clStrProtocol)
{
    QString clStr = clStrProtocol;
    clStr.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return clStr;
}

} // namespace

CTextOutEditWnd::CTextOutEditWnd(CTextOutEdit* pclProtocol, QWidget* pclParent)
    : QPlainTextEdit(pclParent), m_pclProtocol(pclProtocol)
{
    setObjectName(QStringLiteral("TextOutEdit"));
    setReadOnly(true);
    // Keep the caret visible so the user can place it to hold the view.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    if (m_pclProtocol)
        m_pclProtocol->vAttachView(this);
}

CTextOutEditWnd::~CTextOutEditWnd()
{
    if (m_pclProtocol)
        m_pclProtocol->vAttachView(nullptr);
}

void CTextOutEditWnd::vShowProtocol(const QString& clStrProtocol)
{
    const QTextCursor clOld = textCursor();
    const int iCaretLineStart = clOld.block().position();
    const int iLastLineStart = document()->lastBlock().position();
    const int iFirstVisible = verticalScrollBar()->value();
    const int iAnchor = clOld.anchor();
    const int iPosition = clOld.position();

    setPlainText(cStrTextOutShown(clStrProtocol));

    if (iCaretLineStart < iLastLineStart - 1) {
        // The user reads further up: the same first line and selection again.
        QTextCursor clCursor(document());
        const int iEnd = document()->characterCount() - 1;
        clCursor.setPosition(qMin(iAnchor, iEnd));
        clCursor.setPosition(qMin(iPosition, iEnd), QTextCursor::KeepAnchor);
        setTextCursor(clCursor);
        verticalScrollBar()->setValue(iFirstVisible);
        return;
    }
    QTextCursor clCursor(document()->lastBlock());
    setTextCursor(clCursor);
    ensureCursorVisible();
}
