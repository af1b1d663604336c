// The framework's exception base that every error of the system derives from.
// An exception is thrown by value; a cause travels as an owned copy (pclClone),
// so chains survive being caught, wrapped and rethrown across libraries.
#pragma once

#include <QString>

#include <exception>
#include <memory>
#include <string>

class CException : public std::exception {
public:
    CException() = default;
    CException(const CException&) = default;
    CException& operator=(const CException&) = default;
    ~CException() override = default;

    // Copies at most iCapacity characters of the message into clStrOut and
    // reports the help context (the family uses it to mark its members).
    virtual bool GetErrorMessage(QString& clStrOut, int iCapacity, unsigned* puiHelpContext = nullptr) const = 0;

    // The whole message, without a length limit.
    QString cStrGetErrorMessage() const;

    virtual std::unique_ptr<CException> pclClone() const = 0;
    [[noreturn]] virtual void vThrow() const = 0;

    const char* what() const noexcept override;

private:
    mutable std::string m_strWhat;
};

// Declares the copy and rethrow members of a concrete exception class.
#define BORVANE_EXCEPTION_CLASS(Class)                                                        \
    std::unique_ptr<CException> pclClone() const override { return std::make_unique<Class>(*this); } \
    [[noreturn]] void vThrow() const override { throw *this; }

// Wraps a standard library exception (bad_alloc and the like) as a framework exception.
class CStdException : public CException {
public:
    explicit CStdException(const std::exception& e);
    bool GetErrorMessage(QString& clStrOut, int iCapacity, unsigned* puiHelpContext = nullptr) const override;
    BORVANE_EXCEPTION_CLASS(CStdException)
private:
    QString m_clStrText;
};

// The framework's file exception: a cause code, the operating-system error and
// a file-name text; its message names the file.
class CFileException : public CException {
public:
    enum Cause { none = 0, genericException = 1, fileNotFound = 2, badPath = 3, tooManyOpenFiles = 4,
                 accessDenied = 5, invalidFile = 6, removeCurrentDir = 7, directoryFull = 8,
                 badSeek = 9, hardIO = 10, sharingViolation = 11, lockViolation = 12,
                 diskFull = 13, endOfFile = 14 };

    explicit CFileException(int iCause = none, long lOsError = -1, const QString& clStrFileName = QString());

    bool GetErrorMessage(QString& clStrOut, int iCapacity, unsigned* puiHelpContext = nullptr) const override;
    BORVANE_EXCEPTION_CLASS(CFileException)

    // The cause that an operating-system error number (errno) stands for.
    static int OsErrorToException(long lOsError);
    // Throws the file exception for an operating-system error number.
    [[noreturn]] static void ThrowOsError(long lOsError, const QString& clStrFileName = QString());

    int m_cause;
    long m_lOsError;
    QString m_strFileName;
};

// Copies at most iCapacity characters of clStrText into clStrOut.
void vCopyMessage(QString& clStrOut, const QString& clStrText, int iCapacity);
