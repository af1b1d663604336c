// The editor view: a plain-text editor over the document with the syntax
// colouring, the editor's font and colours from the profile, its context
// menu, keys and dialogs (find and replace, go to line, colours, font), and
// the suite's own commands (import, export, entity coding, formatted copy,
// action labels, host scripts).
#pragma once

#include "Syntaxpane/CExtProgHandler.h"
#include "Syntaxpane/CHtmlSyntaxScanner.h"
#include "Syntaxpane/CSyntaxColors.h"
#include "Syntaxpane/CSyntaxKeywords.h"
#include "Syntaxpane/SFindOptions.h"

#include <QPlainTextEdit>

#include <memory>

class CHtmlCodeDoc;
class CHtmlCodeHighlighter;
class CSelectionMargin;
class CSyntaxpaneProfile;
class QFontDialog;
class QMenu;

class CHtmlCodeView : public QPlainTextEdit {
    Q_OBJECT
public:
    CHtmlCodeView(CHtmlCodeDoc& clDoc, QWidget* pclParent = nullptr);
    ~CHtmlCodeView() override;

    CHtmlCodeDoc& clDoc() { return m_clDoc; }

    // Font and colours from the profile, then the keyword file.
    void OnInitialUpdate();
    // Font and colours again from the profile.
    void vReadSettings();
    void ReadKeywords();

    // Settings the facade hands over.
    QString m_clStrKeywordPath = QStringLiteral("Keywords.txt");
    QString m_clStrExportName = QStringLiteral("default.html");
    bool m_fReportCaret = false;
    bool m_fContextMenu = false;
    bool m_fNoWriteDisable = false;
    CExtProgHandler* m_pclExtProgHandler = nullptr;
    PFNEDITACTIONLABEL m_pfnEditActionLabel = nullptr;
    void* m_pvActionLabelContext = nullptr;
    void vSetAlwaysScript(bool fOn);
    void vSetKts(bool fOn);
    void vSetParameterMarker(const QString& clStrMarker);
    void vSetSyntaxColoring(bool fOn);
    bool fSyntaxColoring() const { return m_clColors.fColoring(); }
    void vSetWriteProtected(bool fOn);
    bool fWriteProtected() const { return isReadOnly(); }

    const CHtmlSyntaxScanner& clScanner() const { return m_clScanner; }
    CSyntaxColors& clColors() { return m_clColors; }
    const CSyntaxKeywords& clKeywords() const { return m_clKeywords; }
    // The colours changed: formats again and all blocks recoloured.
    void vRefresh();

    // Runs one command of the context menu or the keys.
    void vRunCommand(int iCommand);
    // Whether the command can run now, and its check mark.
    bool fIsCommandEnabled(int iCommand) const;
    bool fIsCommandChecked(int iCommand) const;
    // The context menu with the states of this moment (and the "Skripte" pop-up).
    QMenu* pclCreateContextMenu();

    // Selects whole lines from the line clicked first in the selection margin
    // (or, without extending, from this one) to the line at the height.
    void vSelectLinesTo(int iY, bool fExtend);

    // The font dialog of the font command, started with the view's font.
    std::unique_ptr<QFontDialog> pclCreateFontDialog();

    // The caret to column 0 of line n (beyond the end: the last line); false for a negative n.
    bool GoToLine(int iLine);
    // Searches the selection (or the word at the caret) forwards or backwards, wrapping around.
    bool FindSelection(bool fBackward);
    QString cStrGetTextForHelpContext() const;

    // The searches of the find and replace dialogs; a search without a match says so.
    bool fFindText(const SFindOptions& clOptions);
    bool fReplaceAndFindNext(const SFindOptions& clOptions);
    int iReplaceAll(const SFindOptions& clOptions, bool fInSelection);
    bool fHasMultiLineSelection() const;
    const SFindOptions& clLastFind() const { return m_clLastFind; }

    // The action label at the caret (an INPUT element with an ID starting ATV_): its start and end.
    bool fFindActionLabel(int& iStart, int& iEnd) const;
    static QString cStrGetParamValue(const QString& clStrTag, const QString& clStrName);
    static QString cStrGetStyleParamValue(const QString& clStrStyle, const QString& clStrName);

signals:
    // The caret's column and line (from 0), while the caret report is on.
    void vCaretReported(int iColumn, int iLine);

protected:
    bool event(QEvent* pclEvent) override;
    void paintEvent(QPaintEvent* pclEvent) override;
    void keyPressEvent(QKeyEvent* pclEvent) override;
    void contextMenuEvent(QContextMenuEvent* pclEvent) override;
    void dropEvent(QDropEvent* pclEvent) override;
    void resizeEvent(QResizeEvent* pclEvent) override;

private:
    void vLoadFont(CSyntaxpaneProfile& clProfile);
    void vReportProfileProblems(const QString& clStrReport);
    void vReplaceRange(int iStart, int iEnd, const QString& clStrText, bool fSelectResult);
    void vNewText();
    void vImport();
    void vExport();
    void vEncodeSelection(bool fEncode);
    void vFormattedCopy();
    void vActionLabel();
    void vRunScript(int iIndex);
    void vColorDialog();
    void vFontDialog();
    void vGotoLineDialog();
    void vFindDialog();
    void vReplaceDialog();
    void vFindAgain(bool fBackward);
    void vIndent(bool fMore);
    void vSelectWordAtCaret();
    void vRememberFind(const SFindOptions& clOptions);
    QString clStrFileFilter() const;
    int iFirstFilter() const;

    CHtmlCodeDoc& m_clDoc;
    CHtmlSyntaxScanner m_clScanner;
    CSyntaxKeywords m_clKeywords;
    CSyntaxColors m_clColors;
    CHtmlCodeHighlighter* m_pclHighlighter;
    SFindOptions m_clLastFind;
    CSelectionMargin* m_pclMargin;
    int m_iMarginAnchorLine = 0;
    // A profile that cannot be written is reported once, not at every search.
    bool m_fProfileWriteReported = false;
};
