/*
 * Puts the source editor into a page of the action editor and ties it to the view. The constructor
 * configures the editor, attaches it to a placeholder widget and routes its caret signal to the
 * view and its key events through the page's filter. Saving is steered by the editor's modified
 * flag: a changed text goes to the view's action record, then the version is stamped, and only
 * then is the flag cleared.
 */
#include "Applikationen/Kestrum/Manager/Actiondesk/CTabDlgBodyCode.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CActiondeskView.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/ReportedCommand.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CPathTools.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Exception/CKestrumException.h"
#include "Syntaxpane/CHtmlCodeView.h"
#include "Syntaxpane/CSyntaxpane.h"
#include "Syntaxpane/CViewPosStatic.h"

#include <QKeyEvent>
#include <QVBoxLayout>

CTabDlgBodyCode::CTabDlgBodyCode(CActiondeskView* pclView, QWidget* pclParent)
    : QWidget(pclParent), m_pclView(pclView), m_pclEditor(std::make_unique<CSyntaxpane>())
{
    setObjectName(QStringLiteral("InplaceCode-Tab"));
    m_pclPlace = new CViewPosStatic(this);
    m_pclPlace->setObjectName(QStringLiteral("1089"));
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->setContentsMargins(0, 0, 0, 0);
    pclLayout->addWidget(m_pclPlace);

    // The view is made before the host's first command: without the
    // application's path handler yet, the installation's own one serves.
    const CApplikationInterface* pclApplication = m_pclView->m_pclApplikationInterface;
    const QString clStrFolder = pclApplication && pclApplication->m_pclPathHandler
                                    ? pclApplication->m_pclPathHandler->cStrGetDatabaseDirectory()
                                    : CKestrumPathHandler().cStrGetDatabaseDirectory();
    m_pclEditor->SetKeywordPath(CPathTools::cStrAppendPath(clStrFolder, QStringLiteral("Keywords.txt")));
    m_pclEditor->SetIniPath(CPathTools::cStrAppendPath(clStrFolder, QStringLiteral("Syntaxpane.ini")));
    m_pclEditor->SetReportTextPos(true);
    m_pclEditor->SetNoWriteDisable(true);
    m_pclEditor->vEnableContextmenu(true);
    // The same id as the object name given to m_pclPlace above; the two have to be changed
    // together.
    m_pclEditor->SubClassViewPosStatic(QStringLiteral("1089"), this);
    connect(m_pclEditor.get(), &CSyntaxpane::vCaretPosition, m_pclView, &CActiondeskView::vShowCaretPosition);
    if (CHtmlCodeView* pclEditorView = m_pclEditor->pclGetView())
        pclEditorView->installEventFilter(this);
    vSubclassWindow(this);
}

// Defaulted here because the header only forward-declares CSyntaxpane and unique_ptr needs the
// complete type to delete it.
CTabDlgBodyCode::~CTabDlgBodyCode() = default;

// Qt sends ShortcutOverride before KeyPress. Accepting it claims F1 for the editor, so no shortcut
// takes the key; help opens on the KeyPress that follows, once per press.
bool CTabDlgBodyCode::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    // F1 in the editor is this page's help, before the main window's context help.
    if (pclEvent->type() == QEvent::ShortcutOverride || pclEvent->type() == QEvent::KeyPress) {
        auto* pclKey = static_cast<QKeyEvent*>(pclEvent);
        if (pclKey->key() == Qt::Key_F1 && pclKey->modifiers() == Qt::NoModifier) {
            pclKey->accept();
            if (pclEvent->type() == QEvent::KeyPress)
                vRunReported([this] { vOnHelp(); });
            return true;
        }
    }
    return QWidget::eventFilter(pclWatched, pclEvent);
}

void CTabDlgBodyCode::vSaveCode()
{
    if (!m_pclEditor->IsModified())
        return;
    try {
        QString clStrText;
        m_pclEditor->GetText(clStrText);
        // Reading the text clears the flag; it stays set until the body is stored.
        m_pclEditor->vSetModified(true);
        // If storing or stamping throws, the flag is still set and the next save tries again.
        m_pclView->m_clDBCoding.vSetCode(clStrText, true);
        m_pclView->vStampVersion();
        m_pclEditor->vSetModified(false);
    } catch (CException& e) {
        // The exception is completed before it is wrapped, so the wrapper carries the full cause.
        // The interface may be null, as in the constructor.
        if (m_pclView->m_pclApplikationInterface)
            m_pclView->m_pclApplikationInterface->vCompleteDaoException(e);
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Schreiben der Formatvorlage\r\n"), e);
    }
}

void CTabDlgBodyCode::vOnHelp()
{
    const QString clStrWord = m_pclEditor->cStrGetTextForHelpContext();
    if (clStrWord.isEmpty())
        CDB::OpenHTMLHelpSearch(QStringLiteral("mdefinition.chm"), QString());
    else
        CDB::OpenHTMLHelpSearch(QStringLiteral("Quillon.chm"), clStrWord);
}
