// The copier's runs: one progress dialog and one worker thread per run. The
// worker tells the dialog what it does only through the dialog's queued
// calls, and reads the cancel flag under the dialog's lock.
#include "Controls/Shuttler/CShuttler.h"

#include "BasicTools/CFileInfoList.h"
#include "Controls/Shuttler/CShuttlerDlg.h"
#include "Exception/CGetLastErrorException.h"
#include "Platform/System/CFile.h"
#include "Platform/System/CFileStatus.h"


namespace {

constexpr unsigned s_uCopyBlockSize = 16384;

// An open error of one side, named after its file.
[[noreturn]] void vThrowOpenError(const QString& clStrFile, const CFileException& e)
{
    throw CGetLastErrorException(clStrFile, e.pclClone(), static_cast<unsigned long>(std::max(0L, e.m_lOsError)));
}

} // namespace

CShuttler::CShuttler()
    : m_pcBuffer(new char[s_uCopyBlockSize])
{
}

CShuttler::CShuttler(CFileInfoList* pclList)
    : CShuttler()
{
    m_pclList = pclList;
}

CShuttler::~CShuttler() = default;

void CShuttler::vSetSrcPath(const QString& clStrPath, bool fFlat)
{
    m_clStrSrcPath = clStrPath;
    m_fSrcFlat = fFlat;
}

void CShuttler::vSetDestPath(const QString& clStrPath, bool fFlat)
{
    m_clStrDestPath = clStrPath;
    m_fDestFlat = fFlat;
}

bool CShuttler::fStartCopying(const QString& clStrTitle, QWidget* pclParent, int iFirst, int iLast,
                              std::unique_ptr<CKestrumException>* ppclError)
{
    m_ppclError = ppclError;
    if (m_ppclError)
        m_ppclError->reset();
    m_iFirst = iFirst;
    m_iLast = iLast;
    m_pclDialog = std::make_unique<CShuttlerDlg>(*this, clStrTitle, pclParent);
    return m_pclDialog->exec() == QDialog::Accepted;
}

void CShuttler::vCopyAllFiles(CShuttlerDlg& clDialog)
{
    const int iCount = m_pclList ? m_pclList->iGetCount() : 0;
    const int iFirst = m_iFirst == -1 ? 0 : m_iFirst;
    const int iLast = m_iLast == -1 ? iCount - 1 : m_iLast;
    std::unique_ptr<CFile> pclSource;
    std::unique_ptr<CFile> pclDestination;
    try {
        m_llTotal = 0;
        qint64 llSum = 0;
        for (int i = iFirst; i <= iLast && i < iCount; ++i)
            llSum += m_pclList->dwGetComprSize(i) != 0 ? m_pclList->dwGetComprSize(i) : m_pclList->dwGetSize(i);
        clDialog.vSetTotal(llSum);
        for (int i = iFirst; i <= iLast && i < iCount && !clDialog.fIsCancelled(); ++i)
            vCopyEntry(i, clDialog, pclSource, pclDestination);
        if (!clDialog.fIsCancelled())
            clDialog.vPostEnd(true);
    } catch (const CException& e) {
        // The files close first, so that the source is free and the
        // destination complete on disk when the caller learns of the error.
        pclSource.reset();
        pclDestination.reset();
        CKestrumException clError(QStringLiteral("Fehler beim Kopieren der Dateien"), e);
        if (m_ppclError)
            *m_ppclError = std::make_unique<CKestrumException>(std::move(clError));
        else
            clDialog.vPostReport(clError);
        if (!clDialog.fIsCancelled())
            clDialog.vPostEnd(false);
    }
    clDialog.vSetFinished();
}

void CShuttler::vCopyEntry(int i, CShuttlerDlg& clDialog, std::unique_ptr<CFile>& pclSource,
                           std::unique_ptr<CFile>& pclDestination)
{
    const QString clStrFolder = m_pclList->cStrGetPath(i);
    const QString clStrName = m_pclList->cStrGetName(i);
    QString clStrSource = cStrPathCombine(m_clStrSrcPath, clStrFolder, clStrName, m_fSrcFlat);
    QString clStrDestination = cStrPathCombine(m_clStrDestPath, clStrFolder, clStrName, m_fDestFlat);
    try {
        pclSource = pcFGetNewFile(clStrSource, CFile::modeRead | CFile::typeBinary, true);
    } catch (const CFileException& e) {
        vThrowOpenError(clStrSource, e);
    }
    if (!clDialog.fIsCancelled())
        clDialog.vPostFileName(clStrName);
    try {
        pclDestination = pcFGetNewFile(clStrDestination, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, false);
    } catch (const CFileException& e) {
        vThrowOpenError(clStrDestination, e);
    }
    if (!clDialog.fIsCancelled()) {
        QString clStrShown = clStrDestination;
        vPathRemovePath(clStrShown);
        clDialog.vPostFileName(clStrShown);
    }
    vCopyFile(*pclSource, *pclDestination, &clDialog);
    pclSource->Close();
    pclSource.reset();
    pclDestination->Close();
    pclDestination.reset();
    // The entry's date becomes the copy's time of last write.
    CFileStatus clTimes;
    clTimes.m_mtime = cOleDateTimeFromStamp(m_pclList->cStrGetDate(i));
    vSetFileStatus(clStrDestination, clTimes);
}

void CShuttler::vSetFileStatus(const QString& clStrFile, const CFileStatus& clTimes)
{
    CFileStatus clStatus;
    if (!CFileStatus::GetStatus(clStrFile, clStatus))
        throw CKestrumException(QStringLiteral("Kann Status der Datei \"%1\" nicht ermitteln").arg(clStrFile),
                                CGetLastErrorException(clStrFile, nullptr, 0));
    // The creation time cannot be set here; the last access stays.
    clStatus.m_mtime = clTimes.m_mtime;
    try {
        CFileStatus::SetStatus(clStrFile, clStatus);
    } catch (const CFileException& e) {
        vThrowOpenError(clStrFile, e);
    }
}

void CShuttler::vCopyFile(CFile& clFrom, CFile& clTo, CShuttlerDlg* pclProgress)
{
    for (;;) {
        const unsigned uRead = clFrom.Read(m_pcBuffer.get(), s_uCopyBlockSize);
        clTo.Write(m_pcBuffer.get(), uRead);
        if (pclProgress) {
            m_llTotal += uRead;
            if (pclProgress->fIsCancelled())
                break;
            pclProgress->vPostProgress(m_llTotal);
        }
        if (uRead < s_uCopyBlockSize)
            break;
    }
}

bool CShuttler::fIsComprFile(const QString& clStrName)
{
    return CFileInfoList::fIsGzipName(clStrName);
}

QChar CShuttler::cGetDivider(const QString& clStrPath)
{
    return clStrPath.indexOf(u'/') >= 2 ? u'/' : u'\\';
}

void CShuttler::vPathAdd(QString& clStrPath, const QString& clStrName)
{
    const QChar cDivider = cGetDivider(clStrPath);
    if (!clStrPath.endsWith(cDivider))
        clStrPath += cDivider;
    clStrPath += clStrName;
}

namespace {

qsizetype iLastDivider(const QString& clStrPath)
{
    return std::max(clStrPath.lastIndexOf(u'/'), clStrPath.lastIndexOf(u'\\'));
}

} // namespace

void CShuttler::vPathRemoveFile(QString& clStrPath)
{
    const qsizetype i = iLastDivider(clStrPath);
    clStrPath = i < 0 ? QString() : clStrPath.left(i);
}

void CShuttler::vPathRemovePath(QString& clStrPath)
{
    clStrPath = clStrPath.mid(iLastDivider(clStrPath) + 1);
}

QString CShuttler::cStrPathCombine(const QString& clStrBase, const QString& clStrFolder, const QString& clStrName, bool fFlat)
{
    QString clStrPath = clStrBase;
    if (!fFlat)
        vPathAdd(clStrPath, clStrFolder);
    vPathAdd(clStrPath, clStrName);
    return clStrPath;
}
