// Remembers which action made each undo step of a text document, so the undo
// and redo menu items can say what they would undo ("&Rückgängig: Eingabe").
// The view names the action before it changes the text; the document's own
// undo levels decide what counts as one step, and the view reports every
// undo and redo it runs.
#pragma once

#include <QObject>
#include <QString>

#include <vector>

class QTextDocument;

class CUndoActionLog : public QObject {
    Q_OBJECT
public:
    explicit CUndoActionLog(QTextDocument& clDocument);

    // The text of an action code; empty for a code without one.
    static QString GetActionDescription(int iAction);

    // The action the next undo step belongs to, while the object lives.
    class CScope {
    public:
        CScope(CUndoActionLog& clLog, int iAction) : m_clLog(clLog) { m_clLog.m_iPending = iAction; }
        ~CScope() { m_clLog.m_iPending = 0; }
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;

    private:
        CUndoActionLog& m_clLog;
    };

    QString clStrUndoText() const;
    QString clStrRedoText() const;

    // Undoes or redoes one step of the document.
    void vUndo();
    void vRedo();
    // The document's undo history was cleared.
    void vClear();

private:
    QTextDocument& m_clDocument;
    std::vector<int> m_aiActions;
    // How many of the actions can be undone; the rest can be redone.
    size_t m_iUndoable = 0;
    int m_iPending = 0;
};
