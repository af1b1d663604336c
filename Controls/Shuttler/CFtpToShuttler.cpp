/*
 * Pairs a file read from an FTP server with a local destination for each list entry. On the server
 * side it changes into the entry's folder when needed, tries the packed form first if the order
 * asks for it, and falls back to the plain one. On the local side it creates the target folder if
 * it is not there and stores the bytes as received. The connection belongs to the caller and must
 * outlive the copying.
 */
#include "Controls/Shuttler/CFtpToShuttler.h"

#include "BasicTools/CPathTools.h"
#include "Controls/Shuttler/CFtpSourceFile.h"
#include "Platform/Internet/CFtpConnection.h"
#include "Platform/Internet/CGetInternetException.h"
#include "Platform/Internet/CInternetFile.h"
#include "Platform/Internet/InternetErrors.h"

#include <QDir>

CFtpToShuttler::CFtpToShuttler(CFtpConnection* pclConnection, CFileInfoList* pclList)
    : CShuttler(pclList)
    , m_pclConnection(pclConnection)
{
}

std::unique_ptr<CFile> CFtpToShuttler::pcFGetNewFile(QString& clStrName, unsigned, bool fSource)
{
    return fSource ? pclOpenOnServer(clStrName) : pclOpenLocal(clStrName);
}

std::unique_ptr<CFile> CFtpToShuttler::pclOpenOnServer(QString& clStrName)
{
    // A server path is divided with "/", also where the name goes into a message.
    clStrName.replace(u'\\', u'/');
    if (!m_pclConnection)
        throw CGetInternetException(clStrName, nullptr, 12018);
    QString clStrFolder = clStrName;
    QString clStrFile = clStrName;
    vPathRemoveFile(clStrFolder);
    vPathRemovePath(clStrFile);
    const QString clStrServerFolder = clStrFolder.isEmpty() ? QStringLiteral("/") : clStrFolder;
    // The folder is remembered only after a successful change, so a refused one is asked for again
    // with the next file.
    if (clStrServerFolder != m_clStrServerFolder && m_pclConnection->fSetCurrentDirectory(clStrServerFolder))
        m_clStrServerFolder = clStrServerFolder;
    const bool fFromGz = eGetCopyOrder() == CO_FromGz || eGetCopyOrder() == CO_FromGzDelete;
    if (fFromGz && !fIsComprFile(clStrFile)) {
        try {
            // The list vouches for the size, so a cut download fails here already.
            const QString clStrGz = clStrFile + QStringLiteral(".gz");
            // The name gets its ".gz" only after the open has succeeded. If the server refuses,
            // clStrName is still the plain name that the fallback below uses.
            auto pclFile = m_pclConnection->pclOpenFile(clStrGz, llListedGzSize(clStrGz));
            clStrName += QStringLiteral(".gz");
            return std::make_unique<CFtpSourceFile>(std::move(pclFile), clStrName);
        } catch (const CGetInternetException& e) {
            // Refused: the server holds the file only as it is. A transfer
            // that failed otherwise (cut, too long) fails the copy.
            if (e.ulGetCode() != InternetErrors::ulExtendedError)
                throw;
        }
    }
    return std::make_unique<CFtpSourceFile>(m_pclConnection->pclOpenFile(clStrFile, llListedGzSize(clStrFile)), clStrName);
}

std::unique_ptr<CFile> CFtpToShuttler::pclOpenLocal(QString& clStrName)
{
    QString clStrFolder = QDir::cleanPath(CPathTools::cStrWithSlashes(clStrName));
    vPathRemoveFile(clStrFolder);
    if (!clStrFolder.isEmpty() && !clFolders().fFindPathIgnoringCase(clStrFolder)) {
        // mkdir makes a single level, so the parent folder must exist already.
        if (!QDir().mkdir(clStrFolder))
            throw CKestrumException(QStringLiteral("Fehler beim Erzeugen eines neuen relativen Pfades"));
        // Without this note, a cached parent folder would not show the new folder to later lookups
        // that differ in case.
        clFolders().vNoteAdded(clStrFolder);
    }
    const bool fFromGz = eGetCopyOrder() == CO_FromGz || eGetCopyOrder() == CO_FromGzDelete;
    // For the gzip orders the target gets ".gz" even if the server had only the plain file;
    // CFileToShuttler's reader passes unpacked data through.
    return pclNewLocalDestination(clStrName, fFromGz);
}
