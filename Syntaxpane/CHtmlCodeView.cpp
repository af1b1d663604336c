/*
 * Turns keys, menu picks and margin clicks into editing actions on a document it shares but does
 * not own. Keys are looked up in one accelerator table and menu entries carry the same command
 * numbers; both end in vRunCommand, which checks whether the command is allowed, opens an undo
 * scope and calls the handler. Most handlers that change text go through vReplaceRange, so a
 * change is one undo step and the caret is set afterwards. Scanner, colour table and keywords
 * belong to the view, while the highlighter that refers to them hangs on the document; changing
 * one of them takes effect after a rehighlight. OnInitialUpdate reads colours, font and keywords;
 * the constructor reads just the last search. Painting tells the highlighter which blocks are
 * visible, and that decides which ones get colours.
 */
#include "Syntaxpane/CHtmlCodeView.h"

#include "Syntaxpane/CFindTextDlg.h"
#include "Syntaxpane/CFormattedCopy.h"
#include "Syntaxpane/CGotoLineDlg.h"
#include "Syntaxpane/CHtmlCodeDoc.h"
#include "Syntaxpane/CHtmlCodeHighlighter.h"
#include "Syntaxpane/CReplaceTextDlg.h"
#include "Syntaxpane/CSelectionMargin.h"
#include "Syntaxpane/CSyntaxColorDlg.h"
#include "Syntaxpane/CSyntaxpaneProfile.h"
#include "Syntaxpane/CUndoActionLog.h"
#include "Syntaxpane/HtmlCodeCommands.h"

#include "BasicTools/CInteraction.h"
#include "BasicTools/CPathTools.h"
#include "BasicTools/HtmlEntities.h"
#include "Controls/Tintkit/TintkitMarks.h"
#include "Platform/System/CException.h"
#include "Platform/System/CProfileException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QTextBlock>
#include <QTimer>

namespace {

// Sections of the settings profile. Constructor, FindSelection and vRememberFind share the find
// section, and vLoadFont and vFontDialog the font section, so a renamed key must change on both
// the reading and the writing side.
const QString s_clStrFindSection = QStringLiteral("CrystalEdit\\Find");
const QString s_clStrReplaceSection = QStringLiteral("CrystalEdit\\Replace");
const QString s_clStrFontSection = QStringLiteral("CrystalEdit\\Font");
const QString s_clStrDefaultFace = QStringLiteral("Courier New");
// Pixels, stored as a negative number; vLoadFont drops the sign, so -12 gives a 12 pixel font.
constexpr int s_iDefaultFontHeight = -12;
// A face name longer than this does not fit the font record.
constexpr int s_iMaxFaceName = 31;

// The accelerator table: keys to commands. The caret and editing keys are the
// plain-text editor's own.
const std::map<int, int>& clAccelerators()
{
    // Built once at the first call and only read afterwards. The map key is the modifier bits ORed
    // with the key code, which works because Qt keeps the two in separate bits; event and
    // keyPressEvent must put their lookup value together in the same way.
    static const std::map<int, int> s_clTable = [] {
        std::map<int, int> cl;
        const auto vBind = [&cl](Qt::KeyboardModifiers eMods, int iKey, int iCommand) {
            cl[int(eMods.toInt()) | iKey] = iCommand;
        };
        const Qt::KeyboardModifiers C = Qt::ControlModifier, S = Qt::ShiftModifier, A = Qt::AltModifier;
        // Ctrl+1 to Ctrl+9 run scripts 0 to 8, so the digit is one more than the script's index.
        for (int i = 0; i < 9; ++i)
            vBind(C, Qt::Key_1 + i, ID_SCRIPT_FIRST + i);
        // Ctrl+0 stands for the tenth script, index 9. The context menu builds its key labels by
        // the same rule.
        vBind(C, Qt::Key_0, ID_SCRIPT_FIRST + 9);
        vBind(C, Qt::Key_F, ID_EDIT_FIND);
        vBind(C, Qt::Key_H, ID_EDIT_REPLACE);
        vBind(C | A, Qt::Key_C, ID_EDIT_COPY_FORMATTED);
        vBind(C | S, Qt::Key_C, ID_VIEW_COLORS);
        vBind(C | S, Qt::Key_F, ID_VIEW_FONT);
        vBind(C | S, Qt::Key_S, ID_VIEW_SYNTAX_COLORING);
        vBind(C, Qt::Key_D, ID_EDIT_HTML_DECODE);
        vBind(C, Qt::Key_E, ID_EDIT_HTML_ENCODE);
        vBind(C | S, Qt::Key_E, ID_FILE_EXPORT);
        vBind(C | S, Qt::Key_I, ID_FILE_IMPORT);
        vBind(C | S, Qt::Key_N, ID_FILE_NEW_TEXT);
        vBind(C, Qt::Key_G, ID_EDIT_GOTO_LINE);
        vBind(C, Qt::Key_J, ID_EDIT_JUMP_TAG);
        vBind(C, Qt::Key_M, ID_EDIT_ACTION_LABEL);
        vBind(Qt::NoModifier, Qt::Key_F3, ID_EDIT_REPEAT);
        vBind(S, Qt::Key_F3, ID_EDIT_FIND_PREVIOUS);
        vBind(C, Qt::Key_F3, ID_EDIT_FIND_SELECTION);
        vBind(C | S, Qt::Key_F3, ID_EDIT_FIND_SELECTION_BACK);
        vBind(Qt::NoModifier, Qt::Key_Tab, ID_EDIT_INDENT);
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier still set, so binding
        // Key_Tab with Shift would not match.
        vBind(S, Qt::Key_Backtab, ID_EDIT_UNINDENT);
        vBind(C | S, Qt::Key_Z, ID_EDIT_REDO);
        vBind(A, Qt::Key_Backspace, ID_EDIT_UNDO);
        return cl;
    }();
    return s_clTable;
}

// Translates the search options into Qt's flags. Wrapping round is not among them: Qt's find stops
// at the document's end, so the callers that wrap search a second time from the other end.
QTextDocument::FindFlags eFindFlags(const SFindOptions& clOptions)
{
    QTextDocument::FindFlags e;
    if (clOptions.fMatchCase)
        e |= QTextDocument::FindCaseSensitively;
    if (clOptions.fWholeWord)
        e |= QTextDocument::FindWholeWords;
    if (clOptions.fBackward)
        e |= QTextDocument::FindBackward;
    return e;
}

// Selected text with its line breaks as the document's plain text has them.
QString clStrSelectionText(const QTextCursor& clCursor)
{
    // Qt separates the blocks of a selection with U+2029 instead of a line feed. Without the
    // replacement below, the entity conversion and the tag parsing would meet that character in
    // place of a line break.
    QString clStr = clCursor.selectedText();
    clStr.replace(QChar::ParagraphSeparator, u'\n');
    return clStr;
}

// The undo action a command's text change counts as.
int iUndoActionOfCommand(int iCommand)
{
    // The numbers are the action codes handed to the undo log's scope, and they must agree with
    // the ones the log knows. Scripts share the code 17, and a command not listed gives 0. The
    // action label command is among those, because vActionLabel opens its own scope with 15 or 16
    // once it knows whether it edits or inserts.
    switch (iCommand) {
    case ID_EDIT_PASTE: return 1;
    case ID_EDIT_CUT: return 3;
    case ID_EDIT_INDENT:
    case ID_EDIT_UNINDENT: return 6;
    case ID_EDIT_REPLACE: return 8;
    case ID_EDIT_HTML_ENCODE: return 11;
    case ID_EDIT_HTML_DECODE: return 12;
    case ID_FILE_NEW_TEXT: return 13;
    case ID_FILE_IMPORT: return 14;
    default: return iCommand >= ID_SCRIPT_FIRST && iCommand <= ID_SCRIPT_LAST ? 17 : 0;
    }
}

// The undo action of a key the editor handles itself.
int iUndoActionOfKey(const QKeyEvent& clEvent, bool fSelection)
{
    // Paste and cut are tested first, since their key combinations would otherwise be judged by
    // the later rules.
    if (clEvent.matches(QKeySequence::Paste))
        return 1;
    if (clEvent.matches(QKeySequence::Cut))
        return 3;
    // Deleting a selection counts as 2, deleting a single character as 5. The caller therefore has
    // to ask for the selection before the editor handles the key.
    if (clEvent.key() == Qt::Key_Backspace || clEvent.key() == Qt::Key_Delete)
        return fSelection ? 2 : 5;
    // A key without text, such as an arrow key, counts as 0; one that carries text counts as
    // typing, 4.
    return clEvent.text().isEmpty() ? 0 : 4;
}

void vReportFileError(const CException& e)
{
    CInteraction::instance().iReportException(e, MB_OK | MB_ICONHAND, CInteraction::ReportTitle::Kestrum);
}

} // namespace

// Sets up the view on a document that must outlive it. The highlighter keeps references to the
// scanner and the colour table, so it is created after the document is set and from members that
// exist as long as the view does. Colours, font and keywords are not read here but in
// OnInitialUpdate.
CHtmlCodeView::CHtmlCodeView(CHtmlCodeDoc& clDoc, QWidget* pclParent) : QPlainTextEdit(pclParent), m_clDoc(clDoc)
{
    setObjectName(QStringLiteral("CHtmlCodeView"));
    // The editor draws in its own syntax colours, never in the dialog's scheme.
    setProperty(Tintkit::pszOwnLookProperty, true);
    setDocument(&clDoc.clDocument());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    m_pclMargin = new CSelectionMargin(*this);
    // Keeps a strip free at the left of the viewport; resizeEvent lays the selection margin over
    // exactly this width.
    setViewportMargins(CSelectionMargin::s_iWidth, 0, 0, 0);
    // The scanner gets the address of the keyword table, so ReadKeywords can refill the table
    // without handing it over again.
    m_clScanner.vSetKeywords(&m_clKeywords);
    m_pclHighlighter = new CHtmlCodeHighlighter(&clDoc.clDocument(), m_clScanner, m_clColors);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        // Column and line are both reported counting from 0. The flag is tested at the time of the
        // move, so reporting can be switched while the view is in use.
        if (m_fReportCaret) {
            const QTextCursor cl = textCursor();
            emit vCaretReported(cl.positionInBlock(), cl.blockNumber());
        }
    });
    // A damaged profile gives empty search settings here; the settings report
    // of the initial update tells the user.
    CSyntaxpaneProfile clProfile;
    m_clLastFind.clStrFindWhat = clProfile.oclStrRead(s_clStrFindSection, QStringLiteral("FindWhat")).value_or(QString());
    m_clLastFind.fMatchCase = clProfile.iReadInt(s_clStrFindSection, QStringLiteral("MatchCase"), 0, 0, 1) != 0;
    m_clLastFind.fWholeWord = clProfile.iReadInt(s_clStrFindSection, QStringLiteral("WholeWord"), 0, 0, 1) != 0;
    m_clLastFind.clStrReplaceWith =
        clProfile.oclStrRead(s_clStrReplaceSection, QStringLiteral("ReplaceWith")).value_or(QString());
}

// The highlighter is a child of the document and refers to m_clScanner and m_clColors. Deleting it
// here, before the members are destroyed, keeps the document from calling a highlighter whose
// scanner is gone.
CHtmlCodeView::~CHtmlCodeView()
{
    // The document outlives the view; its highlighter must not.
    delete m_pclHighlighter;
}

// Settings come first, so the font and colour formats are in place when the keyword file is read.
// Both steps end in a rehighlight of the whole document.
void CHtmlCodeView::OnInitialUpdate()
{
    vReadSettings();
    ReadKeywords();
}

// Colours and font are read through one profile object that collects the problems of both, so the
// user gets a single report. The report is fetched after the two loads, and vRefresh then applies
// the colours.
void CHtmlCodeView::vReadSettings()
{
    CSyntaxpaneProfile clProfile;
    m_clColors.vLoad(clProfile);
    vLoadFont(clProfile);
    vReportProfileProblems(clProfile.clStrProblemReport());
    vRefresh();
}

void CHtmlCodeView::vReportProfileProblems(const QString& clStrReport)
{
    // An empty report means nothing was wrong, and no box is shown.
    if (clStrReport.isEmpty())
        return;
    // Reported after the current command, never in the middle of a paint.
    QTimer::singleShot(0, this, [clStrReport] {
        // The lambda holds its own copy of the report, because the profile object is gone by the
        // time the timer fires. With the view as the timer's context, the box is dropped if the
        // view is destroyed first.
        CInteraction::instance().iMessageBox(clStrReport, MB_OK | MB_ICONEXCLAMATION);
    });
}

// Takes height and face from the profile and falls back to the defaults for values it cannot use,
// noting them as problems. The font is set last, from values that have passed the checks.
void CHtmlCodeView::vLoadFont(CSyntaxpaneProfile& clProfile)
{
    int iHeight = clProfile.iReadInt(s_clStrFontSection, QStringLiteral("FontHeight"), s_iDefaultFontHeight, -500, 500);
    // Zero lies inside the permitted range of -500 to 500 but is no usable pixel size, so it is
    // caught separately and recorded as a problem.
    if (iHeight == 0) {
        clProfile.vAddProblem(s_clStrFontSection, QStringLiteral("FontHeight"), QStringLiteral("0"));
        iHeight = s_iDefaultFontHeight;
    }
    QString clStrFace = clProfile.oclStrRead(s_clStrFontSection, QStringLiteral("FontFace")).value_or(s_clStrDefaultFace);
    // A blank name or one of 32 or more characters is refused; 31 characters still pass.
    if (clStrFace.trimmed().isEmpty() || clStrFace.size() > s_iMaxFaceName) {
        clProfile.vAddProblem(s_clStrFontSection, QStringLiteral("FontFace"), clStrFace);
        clStrFace = s_clStrDefaultFace;
    }
    QFont clFont(clStrFace);
    clFont.setStyleHint(QFont::TypeWriter);
    // The sign of the stored height is ignored: -16 and 16 both give 16 pixels.
    clFont.setPixelSize(qAbs(iHeight));
    clFont.setWeight(QFont::Normal);
    setFont(clFont);
    // A tab is as wide as four blanks. This must follow setFont, as the width is measured in the
    // new font; vFontDialog repeats it for the same reason.
    setTabStopDistance(4 * fontMetrics().horizontalAdvance(u' '));
}

// Refills the keyword table and rescans the text with it. A read error is reported but does not
// end the method: the rehighlight still runs, so the display matches whatever the table holds
// then.
void CHtmlCodeView::ReadKeywords()
{
    try {
        m_clKeywords.vReadFile(m_clStrKeywordPath);
    } catch (const CException& e) {
        vReportFileError(e);
    }
    m_pclHighlighter->rehighlight();
}

void CHtmlCodeView::vSetAlwaysScript(bool fOn)
{
    // A rehighlight runs the scanner over the whole document, so an unchanged setting returns
    // before it.
    if (fOn == m_clScanner.fAlwaysScript())
        return;
    m_clScanner.vSetAlwaysScript(fOn);
    m_pclHighlighter->rehighlight();
}

void CHtmlCodeView::vSetKts(bool fOn)
{
    if (fOn == m_clScanner.fKts())
        return;
    m_clScanner.vSetKts(fOn);
    m_pclHighlighter->rehighlight();
}

void CHtmlCodeView::vSetParameterMarker(const QString& clStrMarker)
{
    // Unlike the switches above, the marker is not compared with the old one, so each call costs a
    // full rescan.
    m_clScanner.vSetParameterMarker(clStrMarker);
    m_pclHighlighter->rehighlight();
}

void CHtmlCodeView::vSetSyntaxColoring(bool fOn)
{
    // Switching the colouring changes what the colour table returns, not how lines are scanned. It
    // therefore goes through vRefresh, which also renews the palette.
    if (fOn == m_clColors.fColoring())
        return;
    m_clColors.vSetColoring(fOn);
    vRefresh();
}

void CHtmlCodeView::vSetWriteProtected(bool fOn)
{
    // Qt's setReadOnly resets the interaction flags and leaves selection by mouse alone. The flags
    // are therefore set after it, adding the keyboard so that the caret can still be moved and
    // text selected and copied. Switching the protection off needs no such step, because
    // setReadOnly(false) brings back the full editor flags.
    setReadOnly(fOn);
    if (fOn)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

// Carries the colour table over to the screen: index 0 is the background, 2 plain text, 3 and 4
// the selection's background and text. The highlighter has to rebuild its formats before it
// rehighlights, or the blocks would be coloured with the old ones.
void CHtmlCodeView::vRefresh()
{
    QPalette clPalette = palette();
    clPalette.setColor(QPalette::Base, CSyntaxColors::clToQColor(m_clColors.GetColor(0)));
    clPalette.setColor(QPalette::Text, CSyntaxColors::clToQColor(m_clColors.GetColor(2)));
    clPalette.setColor(QPalette::Highlight, CSyntaxColors::clToQColor(m_clColors.GetColor(3)));
    clPalette.setColor(QPalette::HighlightedText, CSyntaxColors::clToQColor(m_clColors.GetColor(4)));
    setPalette(clPalette);
    m_pclHighlighter->vUpdateFormats();
    m_pclHighlighter->rehighlight();
    viewport()->update();
}

void CHtmlCodeView::paintEvent(QPaintEvent* pclEvent)
{
    // Colour the blocks in view before they are drawn.
    QTextBlock clBlock = firstVisibleBlock();
    // Without a valid block the range becomes 0 to -1, which the highlighter takes as nothing
    // shown.
    const int iFirst = clBlock.isValid() ? clBlock.blockNumber() : 0;
    // Starts one below the first block and grows by one with each block the loop passes, so it
    // ends at the number of the last block whose top is not below the viewport. With first block
    // 40 and three blocks fitting, it runs 39, 40, 41, 42.
    int iLast = iFirst - 1;
    // The heights add up from the first block down, as the plain editor draws them.
    const int iHeight = viewport()->height();
    for (qreal dTop = contentOffset().y(); clBlock.isValid() && dTop <= iHeight; clBlock = clBlock.next(), ++iLast)
        dTop += blockBoundingRect(clBlock).height();
    // Must come before the base class paints: blocks outside the last shown range carry scanner
    // states but no colours, and text scrolled into view would otherwise be drawn plain.
    m_pclHighlighter->vShowBlocks(iFirst, iLast);
    QPlainTextEdit::paintEvent(pclEvent);
}

// Accepting a ShortcutOverride tells Qt to deliver the key as an ordinary key press instead of
// triggering a shortcut. The key then arrives in keyPressEvent, which does the work; nothing is
// run here.
bool CHtmlCodeView::event(QEvent* pclEvent)
{
    // The editor's keys come before the shortcuts of the window it sits in,
    // and Escape stays with the editor instead of closing a host dialog.
    if (pclEvent->type() == QEvent::ShortcutOverride) {
        const auto* pclKey = static_cast<QKeyEvent*>(pclEvent);
        // The keypad bit is masked out so that Ctrl+1 on the number pad finds the same entry as on
        // the main keys. keyPressEvent builds the same value.
        const int iKey = int(pclKey->modifiers().toInt() & ~Qt::KeypadModifier) | pclKey->key();
        if (clAccelerators().count(iKey) || pclKey->key() == Qt::Key_Escape) {
            pclEvent->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(pclEvent);
}

// Tries Escape, then the accelerator table, then the platform's undo and redo keys, and leaves the
// rest to the plain editor. Keys handled here are accepted even if their command is disabled, so
// they do not travel on to the parent widget.
void CHtmlCodeView::keyPressEvent(QKeyEvent* pclEvent)
{
    if (pclEvent->key() == Qt::Key_Escape) {
        pclEvent->accept();
        return;
    }
    const int iKey = int(pclEvent->modifiers().toInt() & ~Qt::KeypadModifier) | pclEvent->key();
    const auto it = clAccelerators().find(iKey);
    if (it != clAccelerators().end()) {
        vRunCommand(it->second);
        pclEvent->accept();
        return;
    }
    // Undo and redo go through the log, so it knows which step is next.
    if (pclEvent->matches(QKeySequence::Undo) || pclEvent->matches(QKeySequence::Redo)) {
        // In a read-only view the key is swallowed without effect.
        if (!isReadOnly())
            vRunCommand(pclEvent->matches(QKeySequence::Undo) ? ID_EDIT_UNDO : ID_EDIT_REDO);
        pclEvent->accept();
        return;
    }
    // The scope has to stay open while the base class handles the key, so that the resulting text
    // change is logged under this action. The selection is asked for first, because the key may
    // remove it.
    const CUndoActionLog::CScope clAction(m_clDoc.clUndoLog(), iUndoActionOfKey(*pclEvent, textCursor().hasSelection()));
    QPlainTextEdit::keyPressEvent(pclEvent);
}

void CHtmlCodeView::resizeEvent(QResizeEvent* pclEvent)
{
    QPlainTextEdit::resizeEvent(pclEvent);
    // The margin is a child of the editor, not of the viewport, and is placed by hand in the strip
    // reserved by setViewportMargins. Taking the viewport's height keeps it clear of a horizontal
    // scroll bar.
    const QRect clContents = contentsRect();
    m_pclMargin->setGeometry(clContents.left(), clContents.top(), CSelectionMargin::s_iWidth, viewport()->height());
}

// Selects whole lines from an anchor line to the line at height iY of the viewport. Without
// fExtend the line hit becomes the new anchor; with it the earlier anchor stays, so a drag or an
// extended click can grow the selection in either direction.
void CHtmlCodeView::vSelectLinesTo(int iY, bool fExtend)
{
    const QTextBlock clLine = cursorForPosition(QPoint(0, iY)).block();
    if (!fExtend)
        m_iMarginAnchorLine = clLine.blockNumber();
    const QTextBlock clAnchor = document()->findBlockByNumber(m_iMarginAnchorLine);
    const bool fDown = clLine.blockNumber() >= clAnchor.blockNumber();
    const QTextBlock clFirst = fDown ? clAnchor : clLine;
    const QTextBlock clLast = fDown ? clLine : clAnchor;
    // A whole line is selected with its line end, where it has one.
    const int iStart = clFirst.position();
    // The last line of the document has no following block, so the end is its own last position: a
    // block's length counts its separator, hence the minus one.
    const int iEnd = clLast.next().isValid() ? clLast.next().position() : clLast.position() + clLast.length() - 1;
    QTextCursor clCursor(document());
    clCursor.setPosition(fDown ? iStart : iEnd);
    clCursor.setPosition(fDown ? iEnd : iStart, QTextCursor::KeepAnchor);
    setTextCursor(clCursor);
}

void CHtmlCodeView::dropEvent(QDropEvent* pclEvent)
{
    // Covers the whole drop with the action code 7, so the text it inserts is logged as one kind
    // of change.
    const CUndoActionLog::CScope clAction(m_clDoc.clUndoLog(), 7);
    QPlainTextEdit::dropEvent(pclEvent);
}

void CHtmlCodeView::contextMenuEvent(QContextMenuEvent* pclEvent)
{
    if (!m_fContextMenu)
        return;
    // The menu is built anew for each request, so enabled states, check marks and the undo texts
    // fit the moment. It has the view as its parent, but the unique_ptr deletes it on return
    // instead of leaving it there until the view goes.
    std::unique_ptr<QMenu> pclMenu(pclCreateContextMenu());
    // exec returns null when the menu is closed without a choice. Otherwise the command number is
    // read back from the action's data.
    QAction* pclChosen = pclMenu->exec(pclEvent->globalPos());
    if (pclChosen)
        vRunCommand(pclChosen->data().toInt());
}

// Builds the menu without running anything; the caller owns the result. The key names after the
// tab are display text, and the keys themselves work through clAccelerators, so a changed binding
// has to be changed in both places.
QMenu* CHtmlCodeView::pclCreateContextMenu()
{
    auto* pclMenu = new QMenu(this);
    pclMenu->setObjectName(QStringLiteral("129"));
    // Puts the command number into the action's data, where contextMenuEvent finds it. Just the
    // two on/off commands get a check mark.
    const auto vItem = [this](QMenu* pclPopup, const QString& clStrText, int iCommand) {
        QAction* pclAction = pclPopup->addAction(clStrText);
        pclAction->setData(iCommand);
        pclAction->setEnabled(fIsCommandEnabled(iCommand));
        if (iCommand == ID_EDIT_READ_ONLY || iCommand == ID_VIEW_SYNTAX_COLORING) {
            pclAction->setCheckable(true);
            pclAction->setChecked(fIsCommandChecked(iCommand));
        }
    };
    QMenu* pclFile = pclMenu->addMenu(QStringLiteral("Datei"));
    vItem(pclFile, QStringLiteral("Neu\tStrg+Shift+N"), ID_FILE_NEW_TEXT);
    vItem(pclFile, QStringLiteral("Quelltext importieren...\tStrg+Shift+I"), ID_FILE_IMPORT);
    vItem(pclFile, QStringLiteral("Quelltext exportieren...\tStrg+Shift+E"), ID_FILE_EXPORT);
    pclFile->addSeparator();
    vItem(pclFile, QStringLiteral("schreibgeschützt"), ID_EDIT_READ_ONLY);
    QMenu* pclEdit = pclMenu->addMenu(QStringLiteral("Bearbeiten"));
    vItem(pclEdit, m_clDoc.clUndoLog().clStrUndoText(), ID_EDIT_UNDO);
    vItem(pclEdit, m_clDoc.clUndoLog().clStrRedoText(), ID_EDIT_REDO);
    pclEdit->addSeparator();
    vItem(pclEdit, QStringLiteral("Ausschneiden\tStrg+X"), ID_EDIT_CUT);
    vItem(pclEdit, QStringLiteral("Kopieren\tStrg+C"), ID_EDIT_COPY);
    vItem(pclEdit, QStringLiteral("Einfügen\tStrg+V"), ID_EDIT_PASTE);
    vItem(pclEdit, QStringLiteral("HTML-formatiert kopieren\tStrg+Alt+C"), ID_EDIT_COPY_FORMATTED);
    pclEdit->addSeparator();
    vItem(pclEdit, QStringLiteral("Alles auswählen\tStrg+A"), ID_EDIT_SELECT_ALL);
    pclEdit->addSeparator();
    vItem(pclEdit, QStringLiteral("Suchen\tStrg+F"), ID_EDIT_FIND);
    vItem(pclEdit, QStringLiteral("Ersetzen\tStrg+H"), ID_EDIT_REPLACE);
    vItem(pclEdit, QStringLiteral("Vorheriges suchen\tShift+F3"), ID_EDIT_FIND_PREVIOUS);
    vItem(pclEdit, QStringLiteral("Nächstes suchen\tF3"), ID_EDIT_REPEAT);
    vItem(pclEdit, QStringLiteral("Suche Auswahl\tStrg+F3"), ID_EDIT_FIND_SELECTION);
    vItem(pclEdit, QStringLiteral("Suche Auswahl rückwärts\tStrg+Shift+F3"), ID_EDIT_FIND_SELECTION_BACK);
    vItem(pclEdit, QStringLiteral("Gehe zu Zeile...\tStrg+G"), ID_EDIT_GOTO_LINE);
    pclEdit->addSeparator();
    vItem(pclEdit, QStringLiteral("Block mehr einrücken\tTAB"), ID_EDIT_INDENT);
    vItem(pclEdit, QStringLiteral("Block weniger einrücken\tShift+TAB"), ID_EDIT_UNINDENT);
    pclEdit->addSeparator();
    vItem(pclEdit, QStringLiteral("Von HTML dekodieren\tStrg+D"), ID_EDIT_HTML_DECODE);
    vItem(pclEdit, QStringLiteral("Nach HTML kodieren\tStrg+E"), ID_EDIT_HTML_ENCODE);
    pclEdit->addSeparator();
    int iStart = 0, iEnd = 0;
    // The entry's wording depends on where the caret is: inside an existing label tag it offers to
    // edit, elsewhere to insert. vActionLabel makes the same test again when the command runs.
    vItem(pclEdit,
          fFindActionLabel(iStart, iEnd) ? QStringLiteral("Aktionsmarke bearbeiten...\tStrg+M")
                                         : QStringLiteral("Aktionsmarke einfügen...\tStrg+M"),
          ID_EDIT_ACTION_LABEL);
    // Without a handler, or with one that has no scripts, the script menu is left out.
    const int iScripts = m_pclExtProgHandler ? m_pclExtProgHandler->iGetCount() : 0;
    if (iScripts > 0) {
        QMenu* pclScripts = pclMenu->addMenu(QStringLiteral("Skripte"));
        // Scripts beyond the reserved range of command numbers are not listed, as their numbers
        // would run into other commands.
        for (int i = 0; i < iScripts && ID_SCRIPT_FIRST + i <= ID_SCRIPT_LAST; ++i) {
            QString clStrText = m_pclExtProgHandler->cStrGetName(i);
            // The first ten scripts have a key: index 0 shows Strg+1, index 8 Strg+9, and index 9
            // gives (9 + 1) % 10 = 0, so Strg+0.
            if (i < 10)
                clStrText += QStringLiteral("\tStrg+%1").arg(QChar(u'0' + (i + 1) % 10));
            vItem(pclScripts, clStrText, ID_SCRIPT_FIRST + i);
        }
    }
    QMenu* pclSettings = pclMenu->addMenu(QStringLiteral("Einstellungen"));
    vItem(pclSettings, QStringLiteral("farbige Syntaxhervorhebung\tStrg+Shift+S"), ID_VIEW_SYNTAX_COLORING);
    pclSettings->addSeparator();
    vItem(pclSettings, QStringLiteral("Farben konfigurieren...\tStrg+Shift+C"), ID_VIEW_COLORS);
    vItem(pclSettings, QStringLiteral("Font konfigurieren...\tStrg+Shift+F"), ID_VIEW_FONT);
    return pclMenu;
}

// Used both to grey out menu entries and as the gate in vRunCommand, so a key cannot start what
// the menu would refuse. A command not listed counts as enabled; a new one that changes text must
// be added here to respect the write protection.
bool CHtmlCodeView::fIsCommandEnabled(int iCommand) const
{
    switch (iCommand) {
    case ID_FILE_NEW_TEXT:
    case ID_FILE_IMPORT:
    case ID_EDIT_INDENT:
    case ID_EDIT_UNINDENT:
    case ID_EDIT_REPLACE:
    case ID_EDIT_HTML_ENCODE:
    case ID_EDIT_HTML_DECODE:
    case ID_EDIT_PASTE: return !isReadOnly();
    // Cutting nothing would do nothing: like "Kopieren" it needs a selection.
    case ID_EDIT_CUT: return !isReadOnly() && textCursor().hasSelection();
    case ID_EDIT_UNDO: return !isReadOnly() && document()->isUndoAvailable();
    case ID_EDIT_REDO: return !isReadOnly() && document()->isRedoAvailable();
    // m_fNoWriteDisable locks the write protection in its present state: the user can then switch
    // it neither on nor off.
    case ID_EDIT_READ_ONLY: return !m_fNoWriteDisable;
    case ID_EDIT_ACTION_LABEL: return m_pfnEditActionLabel != nullptr && !isReadOnly();
    case ID_EDIT_COPY_FORMATTED:
    case ID_EDIT_COPY: return textCursor().hasSelection();
    default: return true;
    }
}

bool CHtmlCodeView::fIsCommandChecked(int iCommand) const
{
    if (iCommand == ID_EDIT_READ_ONLY)
        return isReadOnly();
    if (iCommand == ID_VIEW_SYNTAX_COLORING)
        return m_clColors.fColoring();
    return false;
}

// The common way in for keys and menu. The undo scope lives until the handler returns, so text
// changed by a handler, including from within a modal dialog it runs, happens while the scope is
// open.
void CHtmlCodeView::vRunCommand(int iCommand)
{
    // Script commands skip the enabled test because vRunScript checks the handler, the index and
    // the write protection itself.
    if (iCommand >= ID_SCRIPT_FIRST && iCommand <= ID_SCRIPT_LAST) {
        const CUndoActionLog::CScope clAction(m_clDoc.clUndoLog(), iUndoActionOfCommand(iCommand));
        vRunScript(iCommand - ID_SCRIPT_FIRST);
        return;
    }
    if (!fIsCommandEnabled(iCommand))
        return;
    const CUndoActionLog::CScope clAction(m_clDoc.clUndoLog(), iUndoActionOfCommand(iCommand));
    switch (iCommand) {
    case ID_FILE_NEW_TEXT: vNewText(); break;
    case ID_FILE_IMPORT: vImport(); break;
    case ID_FILE_EXPORT: vExport(); break;
    case ID_EDIT_READ_ONLY: vSetWriteProtected(!isReadOnly()); break;
    case ID_EDIT_UNDO: m_clDoc.clUndoLog().vUndo(); break;
    case ID_EDIT_REDO: m_clDoc.clUndoLog().vRedo(); break;
    case ID_EDIT_CUT: cut(); break;
    case ID_EDIT_COPY: copy(); break;
    case ID_EDIT_PASTE: paste(); break;
    case ID_EDIT_COPY_FORMATTED: vFormattedCopy(); break;
    case ID_EDIT_SELECT_ALL: selectAll(); break;
    case ID_EDIT_FIND: vFindDialog(); break;
    case ID_EDIT_REPLACE: vReplaceDialog(); break;
    case ID_EDIT_REPEAT: vFindAgain(false); break;
    case ID_EDIT_FIND_PREVIOUS: vFindAgain(true); break;
    case ID_EDIT_FIND_SELECTION: FindSelection(false); break;
    case ID_EDIT_FIND_SELECTION_BACK: FindSelection(true); break;
    case ID_EDIT_GOTO_LINE: vGotoLineDialog(); break;
    case ID_EDIT_INDENT: vIndent(true); break;
    case ID_EDIT_UNINDENT: vIndent(false); break;
    case ID_EDIT_HTML_DECODE: vEncodeSelection(false); break;
    case ID_EDIT_HTML_ENCODE: vEncodeSelection(true); break;
    case ID_EDIT_ACTION_LABEL: vActionLabel(); break;
    case ID_VIEW_SYNTAX_COLORING: vSetSyntaxColoring(!m_clColors.fColoring()); break;
    case ID_VIEW_COLORS: vColorDialog(); break;
    case ID_VIEW_FONT: vFontDialog(); break;
    case ID_EDIT_JUMP_TAG:
        CInteraction::instance().iMessageBox(QStringLiteral("Jump matching tag not yet implemented"),
                                             MB_OK | MB_ICONHAND, QStringLiteral("Error"));
        break;
    default: break;
    }
}

// Replaces the text between two document positions in one edit block, so removing the old text and
// inserting the new are undone together. The caret ends up behind the new text. With fSelectResult
// the new text is selected, the anchor at its end and the caret at iStart. It does not check the
// write protection; that is up to the callers.
void CHtmlCodeView::vReplaceRange(int iStart, int iEnd, const QString& clStrText, bool fSelectResult)
{
    QTextCursor clCursor(document());
    clCursor.setPosition(iStart);
    clCursor.setPosition(iEnd, QTextCursor::KeepAnchor);
    clCursor.beginEditBlock();
    clCursor.insertText(clStrText);
    clCursor.endEditBlock();
    if (fSelectResult)
        clCursor.setPosition(iStart, QTextCursor::KeepAnchor);
    setTextCursor(clCursor);
}

void CHtmlCodeView::vNewText()
{
    // characterCount includes the final block separator, which cannot be removed, so the last
    // valid position is one less. An empty document has a count of 1 and gives the range 0 to 0.
    // Emptying the text this way keeps it undoable.
    vReplaceRange(0, document()->characterCount() - 1, QString(), false);
}

QString CHtmlCodeView::clStrFileFilter() const
{
    // Each entry is a description and its patterns, separated by a bar. Joining the entries with
    // bars and ending with two gives the filter string the file choice takes.
    const QStringList aclStrFilters = {
        QStringLiteral("HTML-Dateien (*.htm; *.html; *.hta)|*.htm;*.html;*.hta"),
        QStringLiteral("Skript-Dateien (*.asp; *.js;*.php;*.cgi)|*.asp;*.js;*.php;*.cgi"),
        QStringLiteral("Alle Dateien (*.*)|*.*"),
    };
    // The filter that fits the export name comes first.
    QStringList aclStrOrdered = aclStrFilters;
    // iFirstFilter counts from 1 and move from 0. For an export name ending in php it returns 2,
    // so the script entry moves from index 1 to 0 and the HTML entry becomes the second.
    aclStrOrdered.move(iFirstFilter() - 1, 0);
    return aclStrOrdered.join(u'|') + QStringLiteral("||");
}

// Gives the filter's position counting from 1, in the order of the list in clStrFileFilter; the
// two have to be changed together. A name without an extension gets 3, the entry for all files.
int CHtmlCodeView::iFirstFilter() const
{
    const QString clStrExtension = CPathTools::cStrGetExtension(m_clStrExportName).toLower();
    if (clStrExtension == QLatin1String("htm") || clStrExtension == QLatin1String("html")
        || clStrExtension == QLatin1String("hta"))
        return 1;
    if (clStrExtension == QLatin1String("asp") || clStrExtension == QLatin1String("js")
        || clStrExtension == QLatin1String("php") || clStrExtension == QLatin1String("cgi"))
        return 2;
    return 3;
}

// Replaces the whole text by a file's as an undoable edit, unlike opening a document, which clears
// the history. Everything that can fail comes before the replacement, so a cancelled choice or a
// read error leaves the text as it was.
void CHtmlCodeView::vImport()
{
    CInteraction::CFileChoice clChoice;
    clChoice.clStrTitle = QStringLiteral("Quelltext importieren");
    clChoice.clStrFilter = clStrFileFilter();
    if (!CInteraction::instance().fChooseFile(clChoice, this))
        return;
    QFile clFile(clChoice.clStrChosen);
    QByteArray baBytes;
    if (clFile.open(QIODevice::ReadOnly))
        baBytes = clFile.readAll();
    // Fewer bytes than the file's size means the read broke off; a part of the file must not
    // replace the whole text.
    if (!clFile.isOpen() || baBytes.size() < clFile.size()) {
        vReportFileError(CFileException(CFileException::hardIO, -1, clChoice.clStrChosen));
        return;
    }
    // The text ends at the first zero byte, and the cut comes before the detection so that what
    // follows has no influence on it.
    const qsizetype iZero = baBytes.indexOf('\0');
    if (iZero >= 0)
        baBytes.truncate(iZero);
    const CSourceEncoding clImported = CSourceEncoding::clDetect(baBytes);
    // The imported encoding serves to decode the bytes. The document takes over just its line ends
    // and keeps its own encoding for saving.
    vReplaceRange(0, document()->characterCount() - 1, clImported.clStrDecode(baBytes), false);
    m_clDoc.vSetLineEnd(clImported.m_eLineEnd);
    // vReplaceRange leaves the caret behind the inserted text, so the view would otherwise stand
    // at the end of the import.
    moveCursor(QTextCursor::Start);
}

void CHtmlCodeView::vExport()
{
    CInteraction::CFileChoice clChoice;
    clChoice.fSave = true;
    clChoice.clStrTitle = QStringLiteral("Quelltext exportieren");
    clChoice.clStrFilter = clStrFileFilter();
    clChoice.clStrFileName = m_clStrExportName;
    const QString clStrExtension = CPathTools::cStrGetExtension(m_clStrExportName);
    // The default extension is passed with its dot, and is left unset if the export name has none.
    if (!clStrExtension.isEmpty())
        clChoice.clStrDefaultExtension = u'.' + clStrExtension;
    // The result is not needed here, because OnSaveDocument reports a file error to the user
    // itself.
    if (CInteraction::instance().fChooseFile(clChoice, this))
        m_clDoc.OnSaveDocument(clChoice.clStrChosen);
    setFocus();
}

// Converts a copy of the selected text and puts it back. The result is selected again, so encoding
// can be followed directly by decoding, even though the length has changed.
void CHtmlCodeView::vEncodeSelection(bool fEncode)
{
    const QTextCursor clCursor = textCursor();
    if (!clCursor.hasSelection())
        return;
    QString clStrText = clStrSelectionText(clCursor);
    if (fEncode)
        vEncodeHtmlEntities(clStrText);
    else
        vDecodeHtmlEntities(clStrText);
    vReplaceRange(clCursor.selectionStart(), clCursor.selectionEnd(), clStrText, true);
}

// Copies the selected lines as HTML source in the current colours. The selection is first widened
// to whole lines and shown that way, so the user sees what was copied.
void CHtmlCodeView::vFormattedCopy()
{
    QTextCursor clCursor = textCursor();
    if (!clCursor.hasSelection())
        return;
    // Whole lines: an end in column 0 belongs to the line before.
    const QTextBlock clFirst = document()->findBlock(clCursor.selectionStart());
    QTextBlock clLast = document()->findBlock(clCursor.selectionEnd());
    if (clLast != clFirst && clCursor.selectionEnd() == clLast.position())
        clLast = clLast.previous();
    clCursor.setPosition(clFirst.position());
    clCursor.setPosition(clLast.position() + clLast.length() - 1, QTextCursor::KeepAnchor);
    setTextCursor(clCursor);
    QStringList aclStrLines;
    for (QTextBlock cl = clFirst; cl.isValid(); cl = cl.next()) {
        aclStrLines.append(cl.text());
        if (cl == clLast)
            break;
    }
    // The scanner must start in the state the line before hands on, or a selection that begins
    // inside a comment or script would be coloured wrongly. The first line has none before it and
    // starts with 0; -1 is Qt's value for a block without a state and is read as 0 too, as the
    // highlighter does.
    const int iBefore = clFirst.previous().isValid() ? clFirst.previous().userState() : 0;
    const SFormattedCopy clCopy = clFormattedCopy(m_clScanner, m_clColors, iBefore == -1 ? 0 : quint32(iBefore),
                                                  aclStrLines, clFirst.blockNumber());
    // One message for each line that was too long; the clipboard is filled regardless.
    for (const int iLine : clCopy.aiTooLongLines)
        CInteraction::instance().iMessageBox(
            QStringLiteral("Die Zeile %1 ist zu lang zum formatierten Kopieren").arg(iLine), MB_OK | MB_ICONHAND,
            QStringLiteral("Fehler"));
    // Set as plain text, so pasting gives the markup itself rather than rendered text.
    QGuiApplication::clipboard()->setText(clCopy.clStrHtml);
}

// Picks an attribute's value out of a tag. The search runs on an upper-case copy, so clStrName
// must be given in capitals, while the value is cut from the original and keeps its case. For
// VALUE in <INPUT VALUE="Start" ID="ATV_1"> it gives Start. A missing name, equals sign or end
// mark gives an empty string.
QString CHtmlCodeView::cStrGetParamValue(const QString& clStrTag, const QString& clStrName)
{
    const QString clStrUpper = clStrTag.toUpper();
    const qsizetype iName = clStrUpper.indexOf(clStrName);
    if (iName < 0)
        return QString();
    const qsizetype iEquals = clStrUpper.indexOf(u'=', iName);
    if (iEquals < 0)
        return QString();
    qsizetype iEnd;
    // A quoted value runs to the next quote and may contain blanks; an unquoted one ends at the
    // nearer of blank and tab. If one of these two is missing, its -1 must not win the minimum, so
    // the other is taken.
    if (iEquals + 1 < clStrTag.size() && clStrTag[iEquals + 1] == u'"') {
        iEnd = clStrTag.indexOf(u'"', iEquals + 2);
    } else {
        const qsizetype iBlank = clStrTag.indexOf(u' ', iEquals + 1);
        const qsizetype iTab = clStrTag.indexOf(u'\t', iEquals + 1);
        iEnd = iBlank < 0 ? iTab : iTab < 0 ? iBlank : qMin(iBlank, iTab);
    }
    if (iEnd < 0)
        return QString();
    // The cut begins right after the equals sign and so still holds the opening quote, which
    // remove takes out.
    return clStrTag.mid(iEquals + 1, iEnd - iEquals - 1).remove(u'"');
}

// The same for one entry of a style value, with clStrName again in capitals: HEIGHT in
// {WIDTH:50;HEIGHT:30} gives 30. A missing name or colon gives an empty string, and the end of the
// text also ends a value.
QString CHtmlCodeView::cStrGetStyleParamValue(const QString& clStrStyle, const QString& clStrName)
{
    const qsizetype iName = clStrStyle.toUpper().indexOf(clStrName);
    if (iName < 0)
        return QString();
    const qsizetype iColon = clStrStyle.indexOf(u':', iName);
    if (iColon < 0)
        return QString();
    // The label dialog writes the style in braces: the last value ends at the brace.
    qsizetype iEnd = iColon + 1;
    while (iEnd < clStrStyle.size() && clStrStyle[iEnd] != u';' && clStrStyle[iEnd] != u'}')
        ++iEnd;
    return clStrStyle.mid(iColon + 1, iEnd - iColon - 1).trimmed();
}

// Tells whether the caret is in an action label's tag and gives the tag's range. The range counts
// only when the result is true, since iStart and iEnd may be written before a later test fails.
bool CHtmlCodeView::fFindActionLabel(int& iStart, int& iEnd) const
{
    const QTextCursor clCaret = textCursor();
    const QString clStrLine = clCaret.block().text();
    const int iColumn = clCaret.positionInBlock();
    const int iCaret = clCaret.position();
    // The backward search looks before the caret, so a tag that starts right at the caret has to
    // be recognised separately.
    if (iColumn + 1 < clStrLine.size() && clStrLine[iColumn] == u'<') {
        iStart = iCaret;
    } else {
        const QTextCursor clOpen = document()->find(QStringLiteral("<"), iCaret, QTextDocument::FindBackward);
        if (clOpen.isNull())
            return false;
        iStart = clOpen.selectionStart();
    }
    const QTextCursor clClose = document()->find(QStringLiteral(">"), iCaret);
    if (clClose.isNull())
        return false;
    iEnd = clClose.selectionEnd();
    if (iEnd <= iStart)
        return false;
    QTextCursor clTag(document());
    clTag.setPosition(iStart);
    clTag.setPosition(iEnd, QTextCursor::KeepAnchor);
    const QString clStrTag = clStrSelectionText(clTag).toUpper();
    // The nearest brackets on either side need not belong to one tag. With the caret in text
    // between two labels the range would cover both; the first closing bracket is then not at the
    // end, and the range is refused.
    return clStrTag.startsWith(QLatin1String("<INPUT")) && clStrTag.contains(QLatin1String("ID=\"ATV_"))
        && clStrTag.indexOf(u'>') == clStrTag.size() - 1 && clStrTag.lastIndexOf(u'<') == 0;
}

// Collects the values, lets the callback edit them and then writes the tag. A new label starts
// with the defaults below; an existing one is read from its tag, where a missing value becomes
// empty instead of falling back to a default.
void CHtmlCodeView::vActionLabel()
{
    if (!m_pfnEditActionLabel)
        return;
    int iStart = 0, iEnd = 0;
    const bool fEdit = fFindActionLabel(iStart, iEnd);
    QString clStrName = QStringLiteral("NeueMarke"), clStrBinding, clStrDefaultAction;
    QString clStrWidth = QStringLiteral("50"), clStrHeight = QStringLiteral("30");
    QString clStrColor = QStringLiteral("#ffffff"), clStrBackground = QStringLiteral("#0000ff"), clStrTag;
    QString clStrTitle = QStringLiteral("Aktionsmarke einfügen");
    if (fEdit) {
        QTextCursor clTag(document());
        clTag.setPosition(iStart);
        clTag.setPosition(iEnd, QTextCursor::KeepAnchor);
        clStrTag = clStrSelectionText(clTag);
        clStrTitle = QStringLiteral("Aktionsmarke bearbeiten");
        clStrName = cStrGetParamValue(clStrTag, QStringLiteral("VALUE"));
        clStrBinding = cStrGetParamValue(clStrTag, QStringLiteral("ACTIONLABELBINDING"));
        clStrDefaultAction = cStrGetParamValue(clStrTag, QStringLiteral("DEFAULTACTION"));
        const QString clStrStyle = cStrGetParamValue(clStrTag, QStringLiteral("STYLE"));
        clStrWidth = clStrHeight = clStrColor = clStrBackground = QString();
        if (!clStrStyle.isEmpty()) {
            clStrWidth = cStrGetStyleParamValue(clStrStyle, QStringLiteral("WIDTH"));
            clStrHeight = cStrGetStyleParamValue(clStrStyle, QStringLiteral("HEIGHT"));
            clStrColor = cStrGetStyleParamValue(clStrStyle, QStringLiteral("COLOR"));
            clStrBackground = cStrGetStyleParamValue(clStrStyle, QStringLiteral("BACKGROUND"));
        }
    }
    // The callback gets the values along with its context pointer and leaves the finished tag in
    // clStrTag. If it returns false the text stays untouched.
    if (m_pfnEditActionLabel(m_pvActionLabelContext, clStrTitle, clStrName, clStrBinding, clStrDefaultAction,
                             clStrWidth, clStrHeight, clStrColor, clStrBackground, clStrTag)) {
        // Opened after the callback has returned, because the action code depends on the case: 15
        // for a changed label, 16 for a new one.
        const CUndoActionLog::CScope clAction(m_clDoc.clUndoLog(), fEdit ? 15 : 16);
        if (fEdit)
            vReplaceRange(iStart, iEnd, clStrTag, false);
        else
            insertPlainText(clStrTag);
    }
    setFocus();
}

// Lets the handler run a script and takes its result as the new text. The checks belong here, as
// vRunCommand passes script commands on without testing them.
void CHtmlCodeView::vRunScript(int iIndex)
{
    if (!m_pclExtProgHandler || iIndex >= m_pclExtProgHandler->iGetCount() || isReadOnly())
        return;
    QString clStrResult;
    if (!m_pclExtProgHandler->fRun(iIndex, clStrResult))
        return;
    // An unchanged result is not written back, which would add an empty undo step and move the
    // caret. The comparison uses the text with the document's own line ends.
    if (clStrResult != m_clDoc.clStrGetText())
        vReplaceRange(0, document()->characterCount() - 1, clStrResult, false);
}

// The dialog works on the view's own colour table, so accepting it needs no copying back, just a
// refresh.
void CHtmlCodeView::vColorDialog()
{
    CSyntaxColorDlg clDialog(m_clColors, this);
    if (clDialog.exec() == QDialog::Accepted)
        vRefresh();
    setFocus();
}

// Builds the font dialog, preset to the font in use, without showing it. Native dialogs are
// switched off, so it is Qt's own one on each platform.
std::unique_ptr<QFontDialog> CHtmlCodeView::pclCreateFontDialog()
{
    auto pclDialog = std::make_unique<QFontDialog>(this);
    pclDialog->setObjectName(QStringLiteral("SyntaxpaneFontDialog"));
    pclDialog->setOptions(QFontDialog::MonospacedFonts | QFontDialog::ScalableFonts | QFontDialog::DontUseNativeDialog);
    // The face the configured name resolved to, so the list shows it selected.
    const QString clStrFamily = QFontInfo(font()).family();
    QFont clCurrent(clStrFamily);
    clCurrent.setPointSizeF(QFontInfo(font()).pointSizeF());
    // Looks for the family's upright style of normal weight, since its name differs from font to
    // font. The size 10 merely serves to get a font whose slant can be asked; if no style fits,
    // none is preset.
    for (const QString& clStrStyle : QFontDatabase::styles(clStrFamily))
        if (QFontDatabase::font(clStrFamily, clStrStyle, 10).style() == QFont::StyleNormal
            && QFontDatabase::weight(clStrFamily, clStrStyle) == QFont::Normal) {
            clCurrent.setStyleName(clStrStyle);
            break;
        }
    pclDialog->setCurrentFont(clCurrent);
    return pclDialog;
}

void CHtmlCodeView::vFontDialog()
{
    const std::unique_ptr<QFontDialog> pclDialog = pclCreateFontDialog();
    if (pclDialog->exec() == QDialog::Accepted) {
        QFont clFont = pclDialog->selectedFont();
        // Only face and height are stored, so weight and slant are reset; otherwise the view would
        // look different after the next start.
        clFont.setWeight(QFont::Normal);
        clFont.setItalic(false);
        const int iPixels = QFontInfo(clFont).pixelSize();
        // A failed write is reported, but the chosen font is still applied to the view below.
        try {
            CSyntaxpaneProfile clProfile;
            clProfile.vWrite(s_clStrFontSection, QStringLiteral("FontFace"), clFont.family());
            // Stored in the form vLoadFont reads: 16 pixels become -16.
            clProfile.vWrite(s_clStrFontSection, QStringLiteral("FontHeight"), QString::number(-iPixels));
        } catch (const CProfileException& e) {
            vReportFileError(e);
        }
        clFont.setPixelSize(iPixels);
        setFont(clFont);
        setTabStopDistance(4 * fontMetrics().horizontalAdvance(u' '));
        viewport()->update();
    }
    setFocus();
}

// Takes a line number counting from 0. A number past the end goes to the last line: with 10 lines,
// 50 becomes 9. A negative one is refused and leaves the caret where it is.
bool CHtmlCodeView::GoToLine(int iLine)
{
    if (iLine < 0)
        return false;
    const QTextBlock clBlock = document()->findBlockByNumber(qMin(iLine, document()->blockCount() - 1));
    QTextCursor clCursor(clBlock);
    setTextCursor(clCursor);
    ensureCursorVisible();
    return true;
}

void CHtmlCodeView::vGotoLineDialog()
{
    CGotoLineDlg clDialog(this);
    // The dialog counts lines from 1 and GoToLine from 0, hence the plus one here and the minus
    // one on the way back.
    clDialog.vSetLineNumber(textCursor().blockNumber() + 1);
    if (clDialog.exec() == QDialog::Accepted)
        GoToLine(clDialog.iGetLineNumber() - 1);
    setFocus();
}

void CHtmlCodeView::vSelectWordAtCaret()
{
    QTextCursor clCursor = textCursor();
    clCursor.select(QTextCursor::WordUnderCursor);
    setTextCursor(clCursor);
}

// Searches for the selected text, or for the word at the caret if nothing is selected. It shows no
// message when it finds nothing, and returns false if the selection is empty or spans several
// lines.
bool CHtmlCodeView::FindSelection(bool fBackward)
{
    if (!textCursor().hasSelection())
        vSelectWordAtCaret();
    const QTextCursor clCursor = textCursor();
    const bool fOneLine = document()->findBlock(clCursor.selectionStart()) == document()->findBlock(clCursor.selectionEnd());
    const QString clStrText = fOneLine ? clCursor.selectedText() : QString();
    if (clStrText.isEmpty())
        return false;
    SFindOptions clOptions = m_clLastFind;
    clOptions.clStrFindWhat = clStrText;
    clOptions.fBackward = fBackward;
    CSyntaxpaneProfile clProfile;
    // Case and whole-word settings are read afresh from the profile, so they may differ from those
    // of this view's last search.
    clOptions.fMatchCase = clProfile.iReadInt(s_clStrFindSection, QStringLiteral("MatchCase"), 0, 0, 1) != 0;
    clOptions.fWholeWord = clProfile.iReadInt(s_clStrFindSection, QStringLiteral("WholeWord"), 0, 0, 1) != 0;
    // Given a cursor with a selection, Qt starts behind it, or before it when searching backwards,
    // so the selected text does not find itself straight away.
    QTextCursor clFound = document()->find(clStrText, clCursor, eFindFlags(clOptions));
    if (clFound.isNull()) {
        QTextCursor clWrap(document());
        if (fBackward)
            clWrap.movePosition(QTextCursor::End);
        // The second search starts from the other end of the document. If the text occurs just
        // once, it comes back to the same place, and that counts as found.
        clFound = document()->find(clStrText, clWrap, eFindFlags(clOptions));
    }
    if (clFound.isNull())
        return false;
    vRememberFind(clOptions);
    setTextCursor(clFound);
    ensureCursorVisible();
    return true;
}

// Works like the word choice in FindSelection but on a copy of the cursor, so asking for help does
// not change the visible selection. Text across several lines gives an empty string.
QString CHtmlCodeView::cStrGetTextForHelpContext() const
{
    QTextCursor clCursor = textCursor();
    if (!clCursor.hasSelection())
        clCursor.select(QTextCursor::WordUnderCursor);
    if (document()->findBlock(clCursor.selectionStart()) != document()->findBlock(clCursor.selectionEnd()))
        return QString();
    return clCursor.selectedText();
}

// Keeps the options for the next search in the view and in the profile. The view's copy is set
// first, so repeating a search works even if the profile cannot be written.
void CHtmlCodeView::vRememberFind(const SFindOptions& clOptions)
{
    m_clLastFind = clOptions;
    try {
        CSyntaxpaneProfile clProfile;
        clProfile.vWrite(s_clStrFindSection, QStringLiteral("FindWhat"), clOptions.clStrFindWhat);
        clProfile.vWrite(s_clStrFindSection, QStringLiteral("MatchCase"), QString::number(int(clOptions.fMatchCase)));
        clProfile.vWrite(s_clStrFindSection, QStringLiteral("WholeWord"), QString::number(int(clOptions.fWholeWord)));
        // An empty replacement is not written, so the one stored earlier stays in the profile.
        if (!clOptions.clStrReplaceWith.isEmpty())
            clProfile.vWrite(s_clStrReplaceSection, QStringLiteral("ReplaceWith"), clOptions.clStrReplaceWith);
    } catch (const CProfileException& e) {
        // Searches come through here again and again, so a profile that cannot be written is
        // reported once per view and then passed over in silence.
        if (!m_fProfileWriteReported)
            vReportFileError(e);
        m_fProfileWriteReported = true;
    }
}

// Searches from the caret in the chosen direction, goes on once from the other end, and selects
// what it finds. The options are remembered before the search, so a text that was not found is
// still offered next time.
bool CHtmlCodeView::fFindText(const SFindOptions& clOptions)
{
    if (clOptions.clStrFindWhat.isEmpty())
        return false;
    vRememberFind(clOptions);
    const QTextDocument::FindFlags eFlags = eFindFlags(clOptions);
    QTextCursor clFound = document()->find(clOptions.clStrFindWhat, textCursor(), eFlags);
    if (clFound.isNull()) {
        QTextCursor clWrap(document());
        if (clOptions.fBackward)
            clWrap.movePosition(QTextCursor::End);
        clFound = document()->find(clOptions.clStrFindWhat, clWrap, eFlags);
    }
    if (clFound.isNull()) {
        CInteraction::instance().iMessageBox(
            QStringLiteral("Kann Text \"%1\" nicht finden").arg(clOptions.clStrFindWhat), MB_OK | MB_ICONASTERISK);
        return false;
    }
    setTextCursor(clFound);
    ensureCursorVisible();
    return true;
}

// Replaces only if the selection is the search text itself, compared by the same case rule as the
// search. The first call therefore usually just finds a place, and the next one replaces it and
// moves on. A selection of something else is left alone.
bool CHtmlCodeView::fReplaceAndFindNext(const SFindOptions& clOptions)
{
    const QTextCursor clCursor = textCursor();
    const Qt::CaseSensitivity eCase = clOptions.fMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (clCursor.hasSelection() && !isReadOnly()
        && clCursor.selectedText().compare(clOptions.clStrFindWhat, eCase) == 0) {
        const CUndoActionLog::CScope clAction(m_clDoc.clUndoLog(), 8);
        vReplaceRange(clCursor.selectionStart(), clCursor.selectionEnd(), clOptions.clStrReplaceWith, false);
    }
    return fFindText(clOptions);
}

// Replaces from top to bottom in the selection or the whole document and returns the number of
// replacements. All of them form one undo step. When nothing was replaced, the user is told so.
int CHtmlCodeView::iReplaceAll(const SFindOptions& clOptions, bool fInSelection)
{
    if (clOptions.clStrFindWhat.isEmpty() || isReadOnly())
        return 0;
    vRememberFind(clOptions);
    const QTextCursor clSelection = textCursor();
    const bool fScoped = fInSelection && clSelection.hasSelection();
    // The end is kept as a cursor and not as a number, because Qt moves cursors along with edits.
    // If a replacement makes the text three characters longer, the end moves by three and still
    // marks the same place.
    QTextCursor clEnd(document());
    clEnd.setPosition(fScoped ? clSelection.selectionEnd() : document()->characterCount() - 1);
    QTextCursor clAt(document());
    clAt.setPosition(fScoped ? clSelection.selectionStart() : 0);
    const CUndoActionLog::CScope clAction(m_clDoc.clUndoLog(), 8);
    QTextCursor clEdit(document());
    // The edit block belongs to the document, so the insertions made through the other cursor in
    // the loop fall into it as well.
    clEdit.beginEditBlock();
    int iCount = 0;
    SFindOptions clForward = clOptions;
    // The loop works its way towards the end, so the direction set in the dialog must not apply
    // here.
    clForward.fBackward = false;
    for (;;) {
        QTextCursor clFound = document()->find(clOptions.clStrFindWhat, clAt, eFindFlags(clForward));
        // A match that begins inside the selection but reaches past its end is not replaced.
        if (clFound.isNull() || clFound.selectionEnd() > clEnd.position())
            break;
        clFound.insertText(clOptions.clStrReplaceWith);
        // The cursor now stands behind the inserted text, so replacements are not searched again.
        // Replacing a by aa would otherwise not come to an end.
        clAt = clFound;
        ++iCount;
    }
    clEdit.endEditBlock();
    if (iCount == 0)
        CInteraction::instance().iMessageBox(
            QStringLiteral("Kann Text \"%1\" nicht finden").arg(clOptions.clStrFindWhat), MB_OK | MB_ICONASTERISK);
    return iCount;
}

// True as soon as the two ends lie in different lines, even if the second end is in column 0 of
// the next line.
bool CHtmlCodeView::fHasMultiLineSelection() const
{
    const QTextCursor cl = textCursor();
    return cl.hasSelection() && document()->findBlock(cl.selectionStart()) != document()->findBlock(cl.selectionEnd());
}

void CHtmlCodeView::vFindDialog()
{
    SFindOptions clOptions = m_clLastFind;
    const QTextCursor clCursor = textCursor();
    // A selection within one line is offered as the search text; one over several lines is not,
    // and the last search text stays.
    if (clCursor.hasSelection() && !fHasMultiLineSelection())
        clOptions.clStrFindWhat = clCursor.selectedText();
    CFindTextDlg clDialog(*this, clOptions, this);
    clDialog.exec();
    setFocus();
}

void CHtmlCodeView::vReplaceDialog()
{
    SFindOptions clOptions = m_clLastFind;
    const QTextCursor clCursor = textCursor();
    if (clCursor.hasSelection() && !fHasMultiLineSelection())
        clOptions.clStrFindWhat = clCursor.selectedText();
    CReplaceTextDlg clDialog(*this, clOptions, this);
    clDialog.exec();
    setFocus();
}

void CHtmlCodeView::vFindAgain(bool fBackward)
{
    // With no earlier search there is nothing to repeat, so the dialog asks for a text. The
    // direction it was called with is then dropped.
    if (m_clLastFind.clStrFindWhat.isEmpty()) {
        vFindDialog();
        return;
    }
    SFindOptions clOptions = m_clLastFind;
    // The direction comes from the command, so F3 searches forward even after a backward search.
    clOptions.fBackward = fBackward;
    fFindText(clOptions);
}

// With a selection over several lines, shifts those lines by one step. Otherwise Tab inserts a tab
// character, replacing a selection within the line, and the opposite direction does nothing.
void CHtmlCodeView::vIndent(bool fMore)
{
    if (!fHasMultiLineSelection()) {
        if (fMore)
            insertPlainText(QStringLiteral("\t"));
        return;
    }
    const QTextCursor clSelection = textCursor();
    const QTextBlock clFirst = document()->findBlock(clSelection.selectionStart());
    QTextBlock clLast = document()->findBlock(clSelection.selectionEnd());
    // An end in column 0 does not include that line. There is a line before it, because the
    // selection covers more than one.
    if (clSelection.selectionEnd() == clLast.position())
        clLast = clLast.previous();
    QTextCursor clEdit(document());
    // Groups the changes to the single lines, so one undo takes back the whole shift.
    clEdit.beginEditBlock();
    for (QTextBlock cl = clFirst; cl.isValid(); cl = cl.next()) {
        QTextCursor clLine(cl);
        if (fMore) {
            clLine.insertText(QStringLiteral("\t"));
        } else {
            const QString clStrText = cl.text();
            // Takes away one tab or up to four blanks: six leading blanks leave two, two blanks
            // before a tab leave the tab. A line without indentation gives 0, so nothing is
            // selected and nothing removed.
            int iRemove = 0;
            if (clStrText.startsWith(u'\t'))
                iRemove = 1;
            else
                while (iRemove < 4 && iRemove < clStrText.size() && clStrText[iRemove] == u' ')
                    ++iRemove;
            clLine.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, iRemove);
            clLine.removeSelectedText();
        }
        if (cl == clLast)
            break;
    }
    clEdit.endEditBlock();
    // Selects the shifted lines in full, from the start of the first to the end of the last
    // without its line end. The positions are taken after the edits, when the blocks already have
    // their new places and lengths.
    QTextCursor clNew(document());
    clNew.setPosition(clFirst.position());
    clNew.setPosition(clLast.position() + clLast.length() - 1, QTextCursor::KeepAnchor);
    setTextCursor(clNew);
}
