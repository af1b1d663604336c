// The error of the record-set layer: a DAO error number with its German text,
// the engine's own message where the engine raised it, and the statement that
// failed. Thrown by value like every framework exception; callers that want
// the details read m_pErrorInfo (the first, usually the only, error).
#pragma once

#include "Platform/System/CException.h"

#include <QString>

#include <vector>

// One error of the engine, as DAO reports it.
struct CDaoErrorInfo {
    long m_lErrorCode = 0;
    QString m_strSource;
    QString m_strDescription;
    QString m_strHelpFile;
    long m_lHelpContext = 0;
};

class CDaoException : public CException {
public:
    // DAO error numbers the system tests for.
    enum : long {
        eNoCurrentRecord = 3021,
        eDuplicateKey = 3022,
        eItemNotFound = 3265
    };

    CDaoException() = default;
    // The German text of the error number, with %1 filled from clStrArgument.
    CDaoException(long lErrorCode, const QString& clStrArgument = QString(), const QString& clStrStatement = QString(),
                  const QString& clStrEngineMessage = QString());
    CDaoException(const CDaoException& other);
    CDaoException& operator=(const CDaoException& other);
    ~CDaoException() override = default;

    short GetErrorCount() const { return static_cast<short>(m_clErrors.size()); }
    // Points m_pErrorInfo to the error of that index (nothing for a bad index).
    void GetErrorInfo(int iIndex);

    long lGetErrorCode() const { return m_pErrorInfo ? m_pErrorInfo->m_lErrorCode : 0; }
    const QString& cStrGetStatement() const { return m_strStatement; }
    const QString& cStrGetEngineMessage() const { return m_strEngineMessage; }

    // The description, then the engine's message and the statement on lines of their own.
    bool GetErrorMessage(QString& clStrOut, int iCapacity, unsigned* puiHelpContext = nullptr) const override;
    // From now on the message leaves the engine's own text out (the engine
    // speaks English; the description says the same in the system's words).
    // cStrGetEngineMessage still answers it.
    void vLeaveOutEngineMessage() { m_fShowEngineMessage = false; }

    BORVANE_EXCEPTION_CLASS(CDaoException)

    // Framework members kept for the callers that read or clear them.
    long m_scode = 0;
    int m_nAfxDaoError = 0;
    CDaoErrorInfo* m_pErrorInfo = nullptr;

private:
    std::vector<CDaoErrorInfo> m_clErrors;
    QString m_strStatement;
    QString m_strEngineMessage;
    bool m_fShowEngineMessage = true;
};

// Throws the DAO error of that number (the usual way the layer fails).
[[noreturn]] void vThrowDao(long lErrorCode, const QString& clStrArgument = QString(), const QString& clStrStatement = QString(),
                            const QString& clStrEngineMessage = QString());
