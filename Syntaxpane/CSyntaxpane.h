// The source editor as hosts use it: one facade per editor, set up with the
// keyword file, the profile and options, then put into a placeholder of the
// host's dialog. Text passes in and out as a whole; files load and save with
// their own encoding and line ends.
#pragma once

#include "Syntaxpane/CExtProgHandler.h"

#include <QObject>
#include <QString>

#include <memory>

class CHtmlCodeDoc;
class CHtmlCodeView;
class QWidget;

class CSyntaxpane : public QObject {
    Q_OBJECT
public:
    CSyntaxpane();
    ~CSyntaxpane() override;

    // The profile file of every editor in the process, from now on.
    void SetIniPath(const QString& clStrPath);
    void SetKeywordPath(const QString& clStrPath);
    // Font and colours again from the profile (after creation only).
    void ReadSettings();
    void SetExportName(const QString& clStrName);
    // Takes effect at SubClassViewPosStatic only.
    void SetReportTextPos(bool fReport);
    void SetEditActionLabelFunction(PFNEDITACTIONLABEL pfnFunction, void* pvContext);
    void SetKTS(bool fOn);
    void SetAlwaysScript(bool fOn);
    void SetNoWriteDisable(bool fOn);
    void vEnableContextmenu(bool fOn);
    void vSetExtProgHandler(CExtProgHandler* pclHandler);
    // Need the view; ignored before creation.
    void SetParameterMarker(const QString& clStrMarker);
    void SetSyntaxColoring(bool fOn);

    // Puts the editor into the parent's child widget of that objectName;
    // false when there is none or the editor exists already.
    bool SubClassViewPosStatic(const QString& clStrControlId, QWidget* pclParent);

    // Replaces the whole text: not modified, no undo history.
    void SetText(const QString& clStrText);
    // The whole text; the editor counts as not modified afterwards.
    void GetText(QString& clStrText);
    // Loads the file when it exists; false otherwise (a read error is reported).
    bool fLoadHtml(const QString& clStrPath);
    // True when the text was written (or the user chose to drop it at a
    // write-protected file); false after a reported write failure.
    bool SaveHtml(const QString& clStrPath);
    void SetReadOnly(bool fReadOnly);
    bool IsModified() const;
    void vSetModified(bool fModified);
    QString cStrGetTextForHelpContext() const;
    void Activate() {}

    // The editor once created, else null.
    CHtmlCodeView* pclGetView() const { return m_pclView; }

    const QString& clStrGetExportName() const { return m_clStrExportName; }
    bool fGetKts() const { return m_fKts; }
    bool fGetContextMenu() const { return m_fContextMenu; }
    CExtProgHandler* pclGetExtProgHandler() const { return m_pclExtProgHandler; }
    PFNEDITACTIONLABEL pfnGetEditActionLabel() const { return m_pfnEditActionLabel; }

signals:
    // The caret's column and line (from 0) after every move, when asked for
    // by SetReportTextPos before creation.
    void vCaretPosition(int iColumn, int iLine);

private:
    std::unique_ptr<CHtmlCodeDoc> m_pclDoc;
    CHtmlCodeView* m_pclView = nullptr;
    QString m_clStrKeywordPath;
    QString m_clStrExportName = QStringLiteral("default.html");
    bool m_fCreated = false;
    bool m_fReportTextPos = false;
    bool m_fAlwaysScript = false;
    bool m_fContextMenu = false;
    bool m_fKts = true;
    bool m_fNoWriteDisable = false;
    bool m_fReadOnly = false;
    CExtProgHandler* m_pclExtProgHandler = nullptr;
    PFNEDITACTIONLABEL m_pfnEditActionLabel = nullptr;
    void* m_pvCallbackContext = nullptr;
};
