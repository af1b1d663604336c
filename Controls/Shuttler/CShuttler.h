// The file copier: copies the entries of an update list from a source base
// folder to a destination base folder on a worker thread, behind a modal
// progress dialog with a cancel button. Subclasses open the file of one entry
// (pcFGetNewFile) on the source or the destination side.
#pragma once

#include "Exception/CKestrumException.h"

#include <QString>

#include <atomic>
#include <memory>

class CFile;
struct CFileStatus;
class CFileInfoList;
class CShuttlerDlg;
class QWidget;

enum E_CopyOrder {
    CO_Plain = 1,   // plain files on both sides
};

class CShuttler {
public:
    CShuttler();
    explicit CShuttler(CFileInfoList* pclList);
    virtual ~CShuttler();
    CShuttler(const CShuttler&) = delete;
    CShuttler& operator=(const CShuttler&) = delete;

    // Opens the entry's file (name may change to the name really used); the
    // caller owns the file. Failures raise CFileException.
    virtual std::unique_ptr<CFile> pcFGetNewFile(QString& clStrName, unsigned uFlags, bool fSource) = 0;

    void vSetFileInfoList(CFileInfoList* pclList) { m_pclList = pclList; }
    // A flat side takes every file straight into its base folder, without the entry's folder.
    void vSetSrcPath(const QString& clStrPath, bool fFlat);
    void vSetDestPath(const QString& clStrPath, bool fFlat);
    void vSetCopyOrder(E_CopyOrder eOrder) { m_eCopyOrder = eOrder; }
    E_CopyOrder eGetCopyOrder() const { return m_eCopyOrder; }

    // Copies the entries iFirst..iLast (-1 for the first means 0, -1 for the
    // last means the last entry) behind the progress dialog; true when the
    // run ended with OK. A copy error goes to *ppclError when one is given,
    // otherwise it is reported on the user-interface thread.
    bool fStartCopying(const QString& clStrTitle, QWidget* pclParent, int iFirst, int iLast,
                       std::unique_ptr<CKestrumException>* ppclError = nullptr);
    // The worker's body, reporting to the run's dialog.
    void vCopyAllFiles(CShuttlerDlg& clDialog);

    static bool fIsComprFile(const QString& clStrName);
    // Appends the divider of the text unless it ends with it, then the name.
    static void vPathAdd(QString& clStrPath, const QString& clStrName);
    // The text before the last divider (empty without one), and after it (all without one).
    static void vPathRemoveFile(QString& clStrPath);
    static void vPathRemovePath(QString& clStrPath);
    static QString cStrPathCombine(const QString& clStrBase, const QString& clStrFolder, const QString& clStrName, bool fFlat);

protected:
    // '/' when the first '/' stands at index 2 or later (c:/x, a server's
    // //host/…), else '\'.
    static QChar cGetDivider(const QString& clStrPath);
    // Copies block by block; with a progress dialog the bytes count and its cancel stops it.
    void vCopyFile(CFile& clFrom, CFile& clTo, CShuttlerDlg* pclProgress);
    // Gives the file the last-write time of the status.
    static void vSetFileStatus(const QString& clStrFile, const CFileStatus& clTimes);

private:
    void vCopyEntry(int i, CShuttlerDlg& clDialog, std::unique_ptr<CFile>& pclSource, std::unique_ptr<CFile>& pclDestination);

    CFileInfoList* m_pclList = nullptr;
    QString m_clStrSrcPath;
    QString m_clStrDestPath;
    bool m_fSrcFlat = false;
    bool m_fDestFlat = false;
    E_CopyOrder m_eCopyOrder = CO_Plain;
    int m_iFirst = -1;
    int m_iLast = -1;
    qint64 m_llTotal = 0;
    std::unique_ptr<CKestrumException>* m_ppclError = nullptr;
    std::unique_ptr<char[]> m_pcBuffer;
    // Last, so that it goes first: it waits for a worker still using the rest.
    std::unique_ptr<CShuttlerDlg> m_pclDialog;
};
