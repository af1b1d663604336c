// The hit sink: pending requests, the daily hit log.
#include "Portwarden/Dialoge/CHttpSvrDoc.h"

#include "BasicTools/CInteraction.h"
#include "Platform/System/CCodePage.h"
#include "Platform/System/CException.h"
#include "Platform/System/MessageBoxTypes.h"
#include "Portwarden/WebServer/CLineWriter.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPointer>

namespace {

// Collected lines wait this long at most before they are written.
constexpr int s_iFlushDelayMs = 500;

void vReport(const CException& clError)
{
    CInteraction::instance().iReportException(clError, MB_OK, CInteraction::ReportTitle::Pellmoor);
}

} // namespace

CHttpSvrDoc::CHttpSvrDoc(const QString& clStrLogFolder, QObject* pclParent)
    : QObject(pclParent)
    , m_clStrLogFolder(clStrLogFolder)
{
    m_clFlushTimer.setSingleShot(true);
    m_clFlushTimer.setInterval(s_iFlushDelayMs);
    connect(&m_clFlushTimer, &QTimer::timeout, this, &CHttpSvrDoc::vFlushLogReported);
}

CHttpSvrDoc::~CHttpSvrDoc()
{
    fProcessPendingHits();
    vFlushLogReported();
}

void CHttpSvrDoc::vFlushLogReported()
{
    try {
        vFlushLog();
    } catch (const CException& clError) {
        vReport(clError);
    }
}

void CHttpSvrDoc::vAddHit(const CRequestInfoPtr& pclRequest)
{
    emit hitAdded(pclRequest);
    // A request answered at once has ended already: it is logged without waiting.
    if (pclRequest->m_fFinished) {
        vLogHit(*pclRequest);
        return;
    }
    m_aclPending.append(pclRequest);
    QPointer<CHttpSvrDoc> pclSelf(this);
    // Logging only collects the line: it may run inside the connection's end.
    pclRequest->vAddFinishedObserver([pclSelf] {
        if (pclSelf)
            pclSelf->fProcessPendingHits();
    });
}

bool CHttpSvrDoc::fProcessPendingHits()
{
    m_aclPending.removeIf([this](const CRequestInfoPtr& pclRequest) {
        if (!pclRequest->m_fFinished)
            return false;
        vLogHit(*pclRequest);
        return true;
    });
    return !m_aclPending.isEmpty();
}

QString CHttpSvrDoc::cStrLogFile(const QDateTime& clTime) const
{
    return QDir(m_clStrLogFolder).filePath(m_clStrTitle + clTime.toString(" 'Log' yyyyMMdd'.hsl'"));
}

void CHttpSvrDoc::vLogHit(const CRequestInfo& clRequest)
{
    if (!m_fLog)
        return;
    // Many requests share a second, and a day: their texts are made once.
    const qint64 iSecond = clRequest.m_clTime.toSecsSinceEpoch();
    if (iSecond != m_iLogSecond) {
        const QLocale clC = QLocale::c();
        m_iLogSecond = iSecond;
        m_clLogTime = clC.toString(clRequest.m_clTime, "MM/dd/yy HH:mm:ss").toLatin1();
        const QDate clDay = clRequest.m_clTime.date();
        if (clDay != m_clLogDay) {
            m_clLogDay = clDay;
            m_clStrLogFile = cStrLogFile(clRequest.m_clTime);
            m_fNewLogFile = true;
        }
    }
    if (m_aclUnwritten.isEmpty() || m_fNewLogFile) {
        m_fNewLogFile = false;
        m_aclUnwritten.append({m_clStrLogFile,
                               CCodePage::baToAnsi("Hit Log for " + QLocale::c().toString(clRequest.m_clTime, "dddd, MMMM dd, yyyy")
                                                   + "\r\n\r\n"),
                               QByteArray()});
    }
    // The line as the system's text: Windows-1252, ending in CR LF.
    CLineWriter clOut(m_aclUnwritten.last().clLines);
    clOut << " ";
    clOut.vPadded(clRequest.m_iStatus, 3) << "  \t" << m_clLogAddress.clOf(clRequest.m_clStrClientAddress) << "\t"
                                          << m_clLogTime << "\t" << m_clLogPath.clOf(clRequest.m_clStrRequestPath) << " ";
    if (!clRequest.m_clQuery.isEmpty())
        clOut << "? " << CCodePage::baToAnsi(QString::fromLatin1(clRequest.m_clQuery));
    clOut << "\r\n";
    if (!m_clFlushTimer.isActive())
        m_clFlushTimer.start();
}

const QByteArray& CHttpSvrDoc::EncodedText::clOf(const QString& clStrNew)
{
    if (clStrNew != clStrText) {
        clStrText = clStrNew;
        clBytes = CCodePage::baToAnsi(clStrText);
    }
    return clBytes;
}

void CHttpSvrDoc::vFlushLog()
{
    m_clFlushTimer.stop();
    while (!m_aclUnwritten.isEmpty()) {
        const LogChunk& clChunk = m_aclUnwritten.first();
        QFile clLog(clChunk.clStrFile);
        if (!clLog.open(QIODevice::WriteOnly | QIODevice::Append))
            throw CFileException(CFileException::accessDenied, -1, clChunk.clStrFile);
        if (clLog.size() == 0 && clLog.write(clChunk.clHeading) < 0)
            throw CFileException(CFileException::hardIO, -1, clChunk.clStrFile);
        if (clLog.write(clChunk.clLines) < 0)
            throw CFileException(CFileException::hardIO, -1, clChunk.clStrFile);
        m_aclUnwritten.removeFirst();
    }
}
