/*
 * Builds the message texts of the exceptions and translates operating-system errors into causes.
 * what and cStrGetErrorMessage both rest on the virtual GetErrorMessage, so a concrete class
 * supplies its text there, and vCopyMessage cuts it to the caller's capacity. On the file side
 * ThrowOsError maps the number through OsErrorToException and throws a CFileException that keeps
 * both number and cause.
 */
#include "Platform/System/CException.h"

#include <cerrno>
#include <climits>

QString CException::cStrGetErrorMessage() const
{
    QString clStr;
    GetErrorMessage(clStr, INT_MAX);
    return clStr;
}

const char* CException::what() const noexcept
{
    try {
        // Kept in the object because the returned pointer must outlive this call; the next what()
        // on the same exception rebuilds the text, so an earlier pointer must not be used after
        // it.
        m_strWhat = cStrGetErrorMessage().toStdString();
    } catch (...) {
        // An exception leaving a noexcept function would end the program, so a failed conversion
        // gives a literal that needs no memory.
        return "CException";
    }
    return m_strWhat.c_str();
}

void vCopyMessage(QString& clStrOut, const QString& clStrText, int iCapacity)
{
    // left takes a negative length as the whole string, so a negative capacity is handled apart.
    clStrOut = iCapacity < 0 ? QString() : clStrText.left(iCapacity);
}

CStdException::CStdException(const std::exception& e)
    : m_clStrText(QString::fromLocal8Bit(e.what()))
{
}

bool CStdException::GetErrorMessage(QString& clStrOut, int iCapacity, unsigned* puiHelpContext) const
{
    vCopyMessage(clStrOut, m_clStrText, iCapacity);
    if (puiHelpContext)
        *puiHelpContext = 0;
    return true;
}

CFileException::CFileException(int iCause, long lOsError, const QString& clStrFileName)
    : m_cause(iCause), m_lOsError(lOsError), m_strFileName(clStrFileName)
{
}

bool CFileException::GetErrorMessage(QString& clStrOut, int iCapacity, unsigned* puiHelpContext) const
{
    QString clStrText;
    switch (m_cause) {
    case fileNotFound: clStrText = QStringLiteral("%1 wurde nicht gefunden."); break;
    case badPath: clStrText = QStringLiteral("%1 enthält einen ungültigen Pfad."); break;
    case accessDenied: clStrText = QStringLiteral("Der Zugriff auf %1 wurde verweigert."); break;
    case sharingViolation: clStrText = QStringLiteral("Verletzung der gemeinsamen Nutzung bei %1."); break;
    case diskFull: clStrText = QStringLiteral("Der Datenträger ist voll beim Zugriff auf %1."); break;
    case endOfFile: clStrText = QStringLiteral("Unerwartetes Dateiende beim Lesen von %1."); break;
    default: clStrText = QStringLiteral("Beim Zugriff auf %1 ist ein unbekannter Fehler aufgetreten."); break;
    }
    // The name goes in before the cut, so iCapacity counts the finished sentence.
    vCopyMessage(clStrOut, clStrText.arg(m_strFileName.isEmpty() ? QStringLiteral("eine unbenannte Datei") : m_strFileName), iCapacity);
    if (puiHelpContext)
        *puiHelpContext = 0;
    return true;
}

int CFileException::OsErrorToException(long lOsError)
{
    switch (lOsError) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case EISDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS: return accessDenied;
    case EBUSY:
    case ETXTBSY: return sharingViolation;
    case EDEADLK:
    case ENOLCK: return lockViolation;
    case ENOSPC:
    case EDQUOT: return diskFull;
    case EIO: return hardIO;
    default: return genericException;
    }
}

void CFileException::ThrowOsError(long lOsError, const QString& clStrFileName)
{
    throw CFileException(OsErrorToException(lOsError), lOsError, clStrFileName);
}
