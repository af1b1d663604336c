// What the transfer tests share: a host that keeps the protocol and answers
// the error question as scripted, and a small presentation of files on disk
// with its collection and state records.
#pragma once

#include "Applikationen/Kestrum/Manager/Upload/CPubFileList.h"
#include "Applikationen/Kestrum/Manager/Upload/CTransferHost.h"
#include "Applikationen/Kestrum/Manager/Upload/CLocationValues.h"
#include "Applikationen/Kestrum/Manager/Upload/CUploadTransfer.h"
#include "support/TempDirFixture.h"

#include <QStringList>

#include <functional>

class CScriptedTransferHost : public CTransferHost {
public:
    void vStartProtocol() override { m_clStrProtocol.clear(); }
    void vLog(const QString& clStrText) override
    {
        m_clStrProtocol += clStrText;
        if (m_fnOnLog)
            m_fnOnLog(clStrText);
    }
    bool fRetryAfterError(const QString& clStrMessage, bool& fSilence) override
    {
        m_clStrAryQuestions.append(clStrMessage);
        if (m_fnOnQuestion)
            m_fnOnQuestion();
        fSilence = m_fSilence;
        return m_iRetries-- > 0;
    }
    void vFinished() override { ++m_iFinished; }

    QString m_clStrProtocol;
    QStringList m_clStrAryQuestions;
    // The answers: this many retries, then "Ok" with the box as given.
    int m_iRetries = 0;
    bool m_fSilence = false;
    int m_iFinished = 0;
    // Called with every protocol text as it is written (on the worker's thread).
    std::function<void(const QString&)> m_fnOnLog;
    std::function<void()> m_fnOnQuestion;
};

class UploadTransferFixture : public TempDirFixture {
protected:
    // A file of the presentation in the output folder, collected with its times.
    void vAddPage(const QString& clStrName, const QByteArray& baContent);
    // Runs the transfer over every collected file (or the names given) to completion.
    void vPublish(const CLocationValues& clLocation, QStringList clStrAryMarked = {});
    QString cStrOutput() const { return path(QStringLiteral("Ausgabe")); }
    QString cStrStateFile() const { return path(QStringLiteral("Ausgabe/@UPLOADINFO_9")); }
    QStringList clStrAryStateNames() const;

    CPubFileList m_clCollection;
    CPubFileList m_clState;
    CScriptedTransferHost m_clHost;
    std::unique_ptr<CUploadTransfer> m_pclTransfer;
};
