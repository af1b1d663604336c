// The base of the system's exception family: a German message and an owned
// cause chain, down to the position record naming the source file and line.
// Members of the family are told apart from framework exceptions by the help
// context their GetErrorMessage reports: 1111 for a message, 2222 for a position.
#pragma once

#include "Platform/System/CException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QString>

#include <memory>

class CPellmoorException : public CException {
public:
    static constexpr unsigned s_uiMessageMarker = 1111;
    static constexpr unsigned s_uiPositionMarker = 2222;

    CPellmoorException() = default;
    explicit CPellmoorException(const CException& clCause);
    explicit CPellmoorException(const QString& clStrMessage);
    CPellmoorException(const QString& clStrMessage, const CException& clCause);
    CPellmoorException(const QString& clStrMessage, std::unique_ptr<CException> pclCause);
    CPellmoorException(const CPellmoorException& other);
    CPellmoorException& operator=(const CPellmoorException& other);
    CPellmoorException(CPellmoorException&&) noexcept = default;
    CPellmoorException& operator=(CPellmoorException&&) noexcept = default;
    ~CPellmoorException() override = default;

    void vSetMessage(const QString& clStrMessage) { m_clStrMessage = clStrMessage; }
    const QString& cStrGetMessage() const { return m_clStrMessage; }
    void vAddPosition(const QString& clStrFile, int iLine);
    void vSetMessageAndPosition(const QString& clStrMessage, const QString& clStrFile, int iLine);

    const CException* pclGetCause() const { return m_pclCause.get(); }
    void vSetCause(std::unique_ptr<CException> pclCause) { m_pclCause = std::move(pclCause); }

    bool GetErrorMessage(QString& clStrOut, int iCapacity, unsigned* puiHelpContext = nullptr) const override;

    // Shows the exception in the message dialog; returns the IDOK-style answer.
    virtual int ReportError(unsigned uiType = MB_OK, unsigned uiMessageId = 0) const;

    // The texts of the chain, each followed by "\r\n", at most 1024 characters
    // per member; the chain is followed only through members of the family.
    QString cStrGetFullText() const;
    // The same split in two for the message dialog. What the user reads:
    // the non-empty messages of the chain, each followed by "\r\n", without
    // a source position.
    QString cStrGetMessageText() const;
    // The details: the source positions of the chain ("[ file#line ]"),
    // each followed by "\r\n".
    QString cStrGetSourceDetails() const;

    static unsigned iGetMarker(const CException* pclException);

    BORVANE_EXCEPTION_CLASS(CPellmoorException)

protected:
    QString m_clStrMessage;
    std::unique_ptr<CException> m_pclCause;
};

// A cause that names the source file and line where an error arose.
class CExceptionPosition : public CPellmoorException {
public:
    CExceptionPosition(const QString& clStrFile, int iLine);
    CExceptionPosition(std::unique_ptr<CException> pclNext, const QString& clStrFile, int iLine);

    bool GetErrorMessage(QString& clStrOut, int iCapacity, unsigned* puiHelpContext = nullptr) const override;
    BORVANE_EXCEPTION_CLASS(CExceptionPosition)

private:
    // Cut to the name after the last folder at the first message request.
    mutable QString m_clStrSourceFile;
    int m_iSourceLine;
};

// True when the exception is a member of the family (message or position).
bool fIsFamilyException(const CException* pclException);

// The position record of the place where the macro stands.
#define BORVANE_POSITION CExceptionPosition(QStringLiteral(__FILE__), __LINE__)
