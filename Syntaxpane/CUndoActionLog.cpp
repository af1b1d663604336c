/*
 * Keeps a list of action codes in step with a document's undo history, split by m_iUndoable into
 * steps to undo and steps to redo. The document's signal appends codes; vUndo and vRedo only move
 * the border, so undo and redo must run through them. After codes 4 and 3, one undo leaves 4 for
 * the undo text and 3 for the redo text; a new step with code 1 then makes the list 4, 1.
 */
#include "Syntaxpane/CUndoActionLog.h"

#include <QTextDocument>

#include <iterator>

CUndoActionLog::CUndoActionLog(QTextDocument& clDocument) : m_clDocument(clDocument)
{
    connect(&clDocument, &QTextDocument::undoCommandAdded, this, [this] {
        // A new step drops the steps that could have been redone.
        m_aiActions.resize(m_iUndoable);
        // Outside a CScope the pending code is 0, which the menu shows as "Unbekannt".
        m_aiActions.push_back(m_iPending);
        m_iUndoable = m_aiActions.size();
    });
}

void CUndoActionLog::vUndo()
{
    if (!m_clDocument.isUndoAvailable())
        return;
    m_clDocument.undo();
    // Without the test the unsigned count would wrap at 0.
    if (m_iUndoable > 0)
        --m_iUndoable;
}

void CUndoActionLog::vRedo()
{
    if (!m_clDocument.isRedoAvailable())
        return;
    m_clDocument.redo();
    if (m_iUndoable < m_aiActions.size())
        ++m_iUndoable;
}

// Leaves the document itself alone; clearing its history is up to the caller.
void CUndoActionLog::vClear()
{
    m_aiActions.clear();
    m_iUndoable = 0;
}

QString CUndoActionLog::GetActionDescription(int iAction)
{
    // The position in the table is the action code, so the order must stay.
    static const char* const s_apszTexts[] = {
        "Unbekannt", "Einfügen", "Auswahl löschen", "Ausschneiden", "Eingabe", "Zeichen löschen",
        "Einrücken", "Drag And Drop", "Ersetzen", "Löschen", "Automatisches Einrücken", "HTML kodieren",
        "HTML dekodieren", "Neu", "Textimport", "Aktionsmarken bearbeiten", "Aktionsmarke hinzufügen",
        "Externes Programm ausführen",
    };
    if (iAction < 0 || iAction >= int(std::size(s_apszTexts)))
        return QString();
    return QString::fromUtf8(s_apszTexts[iAction]);
}

QString CUndoActionLog::clStrUndoText() const
{
    // The count is one past the last step to undo, which is also the position of the next step to
    // redo.
    const QString clStrAction = m_clDocument.isUndoAvailable() && m_iUndoable > 0
                                    ? GetActionDescription(m_aiActions[m_iUndoable - 1])
                                    : QString();
    return clStrAction.isEmpty() ? QStringLiteral("&Rückgängig\tStrg+Z")
                                 : QStringLiteral("&Rückgängig: %1\tStrg+Z").arg(clStrAction);
}

QString CUndoActionLog::clStrRedoText() const
{
    const QString clStrAction = m_clDocument.isRedoAvailable() && m_iUndoable < m_aiActions.size()
                                    ? GetActionDescription(m_aiActions[m_iUndoable])
                                    : QString();
    return clStrAction.isEmpty() ? QStringLiteral("&Wiederherstellen\tStrg+Shift+Z")
                                 : QStringLiteral("&Wiederherstellen: %1\tStrg+Shift+Z").arg(clStrAction);
}
