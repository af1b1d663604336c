/*
 * Builds the port handler the server tests run against and plays its requester. SetUp makes the
 * root folder and the handler, clRecord describes a port on that folder, and openPort hands the
 * record to the handler.
 */
#include "Portwarden/support/EngineFixture.h"

#include <QDir>
#include <QTimer>

void CRecordingRequester::vEnsureUptodate(std::uint64_t, const QString& clStrPath, std::function<void()> fnDone)
{
    m_clStrAryEnsured.append(clStrPath);
    if (m_fnOnEnsure)
        m_fnOnEnsure(clStrPath);
    // Read after the hook has run, so the hook can still decide whether this answer is held.
    if (m_fHoldAnswers)
        m_aclHeld.append(std::move(fnDone));
    else
        QTimer::singleShot(0, std::move(fnDone));
}

void CRecordingRequester::vAnswerHeld()
{
    // Queued rather than called, so no answer runs while the list is being walked and cleared.
    for (std::function<void()>& fnDone : m_aclHeld)
        QTimer::singleShot(0, std::move(fnDone));
    m_aclHeld.clear();
}

void EngineFixture::SetUp()
{
    QDir().mkpath(path("root"));
    m_pclHandler = std::make_unique<CPortHandler>(&m_clRequester, m_clLimits);
}

void EngineFixture::TearDown()
{
    // Ends the handler while the requester and the sink it points to still exist.
    m_pclHandler.reset();
}

CPortRecord EngineFixture::clRecord() const
{
    CPortRecord clRecord;
    clRecord.m_clStrAryRootDirectorys = {path("root")};
    clRecord.m_clStrServerName = "testhost";
    clRecord.m_hRequester = 7;
    clRecord.m_pclHitSink = const_cast<CRecordingHitSink*>(&m_clHits);
    clRecord.m_fValid = true;
    return clRecord;
}

unsigned EngineFixture::openPort(const CPortRecord& clRecord)
{
    // A fresh handler per limits change: the limits are read when it is made.
    const unsigned uiPort = m_pclHandler->iRequestPort(clRecord);
    EXPECT_NE(uiPort, 0u);
    return uiPort;
}

QString EngineFixture::url(unsigned uiPort, const QString& clStrPath) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(QString::number(uiPort), clStrPath);
}
