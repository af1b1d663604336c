// The protocol of long operations and consistency checks. Running code writes
// it line by line; it keeps the text (bounded) and shows it in an attached
// view, or, after fOpenLogFile, appends it to a log file as Windows-1252 bytes.
#pragma once

#include <QFile>
#include <QString>

class CTextOutView;

class CTextOutEdit {
public:
    static constexpr qsizetype s_iMaxProtocol = 32767;
    static constexpr qsizetype s_iMaxFormatted = 64000;

    CTextOutEdit() = default;
    CTextOutEdit(const CTextOutEdit&) = delete;
    CTextOutEdit& operator=(const CTextOutEdit&) = delete;
    ~CTextOutEdit() = default;

    // The view is not owned; it detaches (null) before it goes.
    void vAttachView(CTextOutView* pclView);

    // Switches to file mode and opens the file for appending, creating it
    // when missing and never truncating it. File mode stays on when the open
    // fails; the first text written then raises the failure as an exception,
    // so a protocol is never dropped unnoticed.
    bool fOpenLogFile(const QString& clStrPath);
    bool fIsFileMode() const { return m_fFileMode; }

    // File mode: appends the start line with the current date and time;
    // window mode: empties the protocol.
    void vStartProtocol();
    // Writes the text as it is; callers end their lines with "\r\n".
    void vAddText(const QString& clStrText);
    // printf-style (%s takes UTF-8 text); the result is cut to 64000 characters.
    void vAddFormattedText(const char* pszFormat, ...) Q_ATTRIBUTE_FORMAT_PRINTF(2, 3);

    const QString& cStrGetProtocol() const { return m_clStrProtocol; }

private:
    void vWriteToFile(const QString& clStrText);

    QString m_clStrProtocol;
    QFile m_clFileLog;
    bool m_fFileMode = false;
    int m_iOpenError = 0;      // the system's error of a failed open
    CTextOutView* m_pclView = nullptr;
};
