// The editor's document: the text as a plain-text document, with the
// encoding and line-end style it was read in, so that saving writes the file
// back the way it came (undecodable bytes included).
#pragma once

#include "Syntaxpane/CSourceEncoding.h"
#include "Syntaxpane/CUndoActionLog.h"

#include <QString>

#include <memory>

class QTextDocument;

class CHtmlCodeDoc {
public:
    CHtmlCodeDoc();
    ~CHtmlCodeDoc();
    CHtmlCodeDoc(const CHtmlCodeDoc&) = delete;
    CHtmlCodeDoc& operator=(const CHtmlCodeDoc&) = delete;

    QTextDocument& clDocument() { return *m_pclDocument; }
    const CSourceEncoding& clEncoding() const { return m_clEncoding; }
    // A whole text taken from another file is saved with that file's line ends.
    void vSetLineEnd(CSourceEncoding::LineEnd eLineEnd) { m_clEncoding.m_eLineEnd = eLineEnd; }
    CUndoActionLog& clUndoLog() { return *m_pclUndoLog; }

    // An empty text with CR LF line ends, not modified.
    void OnNewDocument();
    // Replaces the text by the file's (encoding and line ends detected); the
    // undo history and the modified flag are cleared. Throws CFileException.
    void OnOpenDocument(const QString& clStrPath);
    // The same for a text handed over in memory.
    void vSetText(const QString& clStrText);
    // The whole text with the document's line ends.
    QString clStrGetText() const;
    // Writes the text in its encoding and line-end style, replacing the file
    // atomically. A write-protected file is overwritten only when the user
    // agrees; otherwise the changes are dropped, as the question says. True
    // and not modified unless a file error was reported.
    bool OnSaveDocument(const QString& clStrPath);

    bool IsModified() const;
    void SetModified(bool fModified);

private:
    void vReplaceText(const QString& clStrText);

    std::unique_ptr<QTextDocument> m_pclDocument;
    std::unique_ptr<CUndoActionLog> m_pclUndoLog;
    CSourceEncoding m_clEncoding;
};
