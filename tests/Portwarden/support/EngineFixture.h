// A port handler in the test process on 127.0.0.1 with a recording requester:
// the ensure-up-to-date paths it was asked for (answered on the next turn of
// the event loop, as a real requester would, or held until the test lets them
// go), the splash messages, and the windows that count as alive. Root folders
// live in a temporary folder.
#pragma once

#include "Portwarden/WebServer/CHitSink.h"
#include "Portwarden/WebServer/CPortHandler.h"
#include "Portwarden/WebServer/CPortRecord.h"
#include "Portwarden/WebServer/CRequesterLink.h"
#include "support/TempDirFixture.h"

#include <QSet>
#include <QStringList>

#include <memory>

class CRecordingRequester : public CRequesterLink {
public:
    bool fIsWindow(std::uint64_t hWindow) override { return m_clAlive.contains(hWindow); }
    bool fIsGone(std::uint64_t hWindow) override { return !m_clAlive.contains(hWindow); }
    void vKillSplashScreen(std::uint64_t hWindow) override { m_aiSplashKilled.append(hWindow); }
    void vEnsureUptodate(std::uint64_t hWindow, const QString& clStrPath, std::function<void()> fnDone) override;
    // Answers every held request on the next turn of the event loop.
    void vAnswerHeld();

    QSet<std::uint64_t> m_clAlive {7};
    QStringList m_clStrAryEnsured;
    QList<std::uint64_t> m_aiSplashKilled;
    // While set, the requester works until vAnswerHeld.
    bool m_fHoldAnswers = false;
    QList<std::function<void()>> m_aclHeld;
    // Called with each path as it is asked for, before the answer.
    std::function<void(const QString&)> m_fnOnEnsure;
};

class CRecordingHitSink : public CHitSink {
public:
    void vAddHit(const CRequestInfoPtr& pclRequest) override { m_aclHits.append(pclRequest); }
    QList<CRequestInfoPtr> m_aclHits;
};

class EngineFixture : public TempDirFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A record with the root folder "root" of the temporary folder, requester 7.
    CPortRecord clRecord() const;
    // Opens a port for the record and answers it (the test fails on 0).
    unsigned openPort(const CPortRecord& clRecord);
    QString url(unsigned uiPort, const QString& clStrPath) const;

    CServerLimits m_clLimits;
    CRecordingRequester m_clRequester;
    CRecordingHitSink m_clHits;
    std::unique_ptr<CPortHandler> m_pclHandler;
};
