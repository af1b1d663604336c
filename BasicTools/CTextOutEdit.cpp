#include "BasicTools/CTextOutEdit.h"

#include "BasicTools/CTextOutView.h"
#include "Exception/CGetLastErrorException.h"
#include "Platform/System/CCodePage.h"

#include <QDateTime>

#include <cerrno>
#include <cstdarg>

void CTextOutEdit::vAttachView(CTextOutView* pclView)
{
    m_pclView = pclView;
    if (m_pclView)
        m_pclView->vShowProtocol(m_clStrProtocol);
}

bool CTextOutEdit::fOpenLogFile(const QString& clStrPath)
{
    m_fFileMode = true;
    m_clFileLog.close();
    m_clFileLog.setFileName(clStrPath);
    // Unbuffered, so a write error surfaces at the write that caused it.
    errno = 0;
    if (m_clFileLog.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        m_iOpenError = 0;
        return true;
    }
    m_iOpenError = errno != 0 ? errno : EIO;
    return false;
}

void CTextOutEdit::vStartProtocol()
{
    if (m_fFileMode) {
        const QString clStrNow = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM. yyyy - HH:mm:ss"));
        vAddFormattedText("*** Protokoll-Start (%s) ***\r\n", clStrNow.toUtf8().constData());
        return;
    }
    m_clStrProtocol.clear();
    if (m_pclView)
        m_pclView->vShowProtocol(m_clStrProtocol);
}

void CTextOutEdit::vAddText(const QString& clStrText)
{
    if (m_fFileMode) {
        vWriteToFile(clStrText);
        return;
    }
    m_clStrProtocol += clStrText;
    // The cut may fall inside a line: the bound matters more than the line.
    if (m_clStrProtocol.size() > s_iMaxProtocol)
        m_clStrProtocol.remove(0, m_clStrProtocol.size() - s_iMaxProtocol);
    if (m_pclView)
        m_pclView->vShowProtocol(m_clStrProtocol);
}

void CTextOutEdit::vAddFormattedText(const char* pszFormat, ...)
{
    va_list ap;
    va_start(ap, pszFormat);
    const QString clStrText = QString::vasprintf(pszFormat, ap);
    va_end(ap);
    vAddText(clStrText.left(s_iMaxFormatted));
}

void CTextOutEdit::vWriteToFile(const QString& clStrText)
{
    if (!m_clFileLog.isOpen())
        throw CGetLastErrorException(m_clFileLog.fileName(),
                                     std::make_unique<CExceptionPosition>(QStringLiteral(__FILE__), __LINE__),
                                     static_cast<unsigned long>(m_iOpenError));
    const QByteArray baBytes = CCodePage::baToAnsi(clStrText);
    errno = 0;
    if (m_clFileLog.write(baBytes) != baBytes.size()) {
        const int iError = errno != 0 ? errno : EIO;
        throw CFileException(iError == ENOSPC ? CFileException::diskFull : CFileException::genericException,
                             iError, m_clFileLog.fileName());
    }
}
