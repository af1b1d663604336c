// CGI/1.1 program runs.
#include "Portwarden/WebServer/CProgramRun.h"

#include "Portwarden/WebServer/CAsyncSocketBody.h"
#include "Portwarden/WebServer/CPortRecord.h"
#include "Portwarden/WebServer/CRequestInfo.h"
#include "Portwarden/WebServer/CRequestParser.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString cStrEnvText(const QByteArray& clBytes)
{
    return QString::fromLocal8Bit(clBytes);
}

} // namespace

CProgramRun::CProgramRun(CAsyncSocketBody& clClient, int iTimeoutMs)
    : m_pclClient(&clClient)
{
    m_clTimeout.setSingleShot(true);
    m_clTimeout.setInterval(iTimeoutMs);
    connect(&m_clTimeout, &QTimer::timeout, this, [this] {
        m_fTimedOut = true;
        m_clProcess.kill();
    });
    connect(&m_clProcess, &QProcess::finished, this, [this] { vFinish(!m_fTimedOut); });
    connect(&m_clProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError eError) {
        if (eError == QProcess::FailedToStart)
            vFinish(false);
    });
}

CProgramRun::~CProgramRun()
{
    if (m_clProcess.state() != QProcess::NotRunning) {
        m_clProcess.kill();
        m_clProcess.waitForFinished(1000);
    }
}

bool CProgramRun::fIsValidHeaderName(const QByteArray& clName)
{
    if (clName.isEmpty())
        return false;
    for (const char c : clName) {
        const bool fToken = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
                            || c == '_';
        if (!fToken)
            return false;
    }
    return true;
}

bool CProgramRun::fIsValidHeaderValue(const QByteArray& clValue)
{
    for (const char c : clValue) {
        const auto uc = static_cast<unsigned char>(c);
        if ((uc < 0x20 && uc != '\t') || uc == 0x7F)
            return false;
    }
    return true;
}

QProcessEnvironment CProgramRun::clEnvironment(const CRequestInfo& clRequest, const CPortRecord& clRecord)
{
    QProcessEnvironment clEnv;
    clEnv.insert("SERVER_SOFTWARE", "MS-MFC-HttpSvr/1.0");
    clEnv.insert("SERVER_NAME", clRecord.m_clStrServerName);
    clEnv.insert("GATEWAY_INTERFACE", "CGI/1.1");
    clEnv.insert("SERVER_PROTOCOL", "HTTP/1.0");
    clEnv.insert("SERVER_PORT", QString::number(clRecord.m_uiPortId));
    clEnv.insert("REQUEST_METHOD", cStrEnvText(clRequest.m_clMethod));
    clEnv.insert("SCRIPT_NAME", clRequest.m_clStrRequestPath);
    clEnv.insert("QUERY_STRING", cStrEnvText(clRequest.m_clQuery));
    clEnv.insert("REMOTE_ADDR", clRequest.m_clStrClientAddress);
    if (!clRequest.m_clBody.isEmpty()) {
        clEnv.insert("CONTENT_LENGTH", cStrEnvText(clRequest.clGetHeader("content-length")));
        clEnv.insert("CONTENT_TYPE", cStrEnvText(clRequest.clGetHeader("content-type")));
    }
    if (!clRequest.m_clStrPathInfo.isEmpty()) {
        clEnv.insert("PATH_INFO", clRequest.m_clStrPathInfo);
        clEnv.insert("PATH_TRANSLATED", clRequest.m_clStrPathTranslated);
    }
    for (auto it = clRequest.m_clHeaders.cbegin(); it != clRequest.m_clHeaders.cend(); ++it) {
        QByteArray clName = it.key().toUpper();
        clName.replace('-', '_');
        // HTTP_PROXY would be taken by the program's own HTTP clients as their proxy.
        if (clName == "PROXY")
            continue;
        clEnv.insert("HTTP_" + QString::fromLatin1(clName), cStrEnvText(it.value()));
    }
    return clEnv;
}

QStringList CProgramRun::clStrAryArguments(const QByteArray& clQuery)
{
    QStringList clStrAryArgs;
    if (clQuery.isEmpty() || clQuery.contains('='))
        return clStrAryArgs;
    for (const QByteArray& clWord : clQuery.split('+'))
        clStrAryArgs.append(QString::fromLocal8Bit(CRequestParser::clUrlDecodeBytes(clWord)));
    return clStrAryArgs;
}

void CProgramRun::vStart()
{
    const CRequestInfo& clRequest = *m_pclClient->pclGetRequest();
    m_pclOutput = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/CGIXXXXXX");
    if (!m_pclOutput->open()) {
        QMetaObject::invokeMethod(this, [this] { vFinish(false); }, Qt::QueuedConnection);
        return;
    }
    const QString clStrProgram = clRequest.m_clStrFilePath;
    m_clProcess.setProgram(clStrProgram);
    m_clProcess.setArguments(clStrAryArguments(clRequest.m_clQuery));
    m_clProcess.setWorkingDirectory(QFileInfo(clStrProgram).absolutePath());
    m_clProcess.setProcessEnvironment(clEnvironment(clRequest, m_pclClient->clGetRecord()));
    m_clProcess.setProcessChannelMode(QProcess::MergedChannels);
    m_clProcess.setStandardOutputFile(m_pclOutput->fileName());
    m_clTimeout.start();
    m_clProcess.start(QIODevice::ReadWrite);
    // The body goes through the process's write buffer: written as the program reads it.
    m_clProcess.write(clRequest.m_clBody);
    m_clProcess.closeWriteChannel();
}

void CProgramRun::vDetach()
{
    m_pclClient = nullptr;
    if (m_fDone || m_clProcess.state() == QProcess::NotRunning)
        deleteLater();
}

void CProgramRun::vFinish(bool fOk)
{
    if (m_fDone)
        return;
    m_fDone = true;
    m_clTimeout.stop();
    if (m_pclClient) {
        std::unique_ptr<QIODevice> pclOutput;
        if (fOk && m_pclOutput) {
            m_pclOutput->seek(0);
            pclOutput = std::move(m_pclOutput);
        }
        m_pclClient->vProgramDone(std::move(pclOutput));
    }
    deleteLater();
}
