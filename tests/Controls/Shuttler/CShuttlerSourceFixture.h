// The copier tests' temporary folder with a listed source tree: source files
// "Quelle/<folder>/<name>" listed in order as entries "..\<folder>" of
// "Quelle/Container", each dated 2005, and a copy from there into
// "Ziel/Container".
#pragma once

#include "BasicTools/CFileInfoList.h"
#include "Controls/Shuttler/CShuttler.h"
#include "support/TempDirFixture.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

class CShuttlerSourceFixture : public TempDirFixture {
protected:
    void vAddSource(const QString& clStrFolder, const QString& clStrName, const QByteArray& baContent)
    {
        writeFile("Quelle/" + clStrFolder + "/" + clStrName, baContent);
        QFile clFile(path("Quelle/" + clStrFolder + "/" + clStrName));
        ASSERT_TRUE(clFile.open(QIODevice::ReadWrite));
        ASSERT_TRUE(clFile.setFileTime(QDateTime(QDate(2005, 6, 7), QTime(8, 9, 10)), QFileDevice::FileModificationTime));
        clFile.close();
        m_clList.vAddFile(path("Quelle/Container"), "..\\" + clStrFolder, clStrName);
    }
    bool fCopy(CShuttler& clCopier, const QString& clStrTitle, int iFirst, int iLast,
               std::unique_ptr<CKestrumException>* ppclError)
    {
        clCopier.vSetSrcPath(path("Quelle/Container"), false);
        clCopier.vSetDestPath(path("Ziel/Container"), false);
        return clCopier.fStartCopying(clStrTitle, nullptr, iFirst, iLast, ppclError);
    }

    CFileInfoList m_clList;
};
