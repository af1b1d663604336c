#include "UploadTransferSupport.h"

#include "Applikationen/Kestrum/Manager/Upload/CPresentationFileCollector.h"

#include <QDir>

void UploadTransferFixture::vAddPage(const QString& clStrName, const QByteArray& baContent)
{
    writeFile(QStringLiteral("Ausgabe/") + clStrName, baContent);
    m_clCollection.vRemove(clStrName);
    CPresentationFileCollector::vAddFolderFiles(cStrOutput(), clStrName, false, m_clCollection);
}

void UploadTransferFixture::vPublish(const CLocationValues& clLocation, QStringList clStrAryMarked)
{
    if (clStrAryMarked.isEmpty()) {
        for (const CPubFile& clFile : m_clCollection)
            clStrAryMarked.append(clFile.cStrName());
        clStrAryMarked.sort();
    }
    m_pclTransfer = std::make_unique<CUploadTransfer>(clLocation, m_clCollection, clStrAryMarked, m_clState, cStrStateFile(), m_clHost);
    m_pclTransfer->vRunStates();
    EXPECT_EQ(m_pclTransfer->iState(), 10);
    // A run ends with its closing line; a cancelled one with the cancel line alone.
    EXPECT_TRUE(m_clHost.m_clStrProtocol.endsWith(QStringLiteral("Übertragung beendet\r\n"))
                || m_clHost.m_clStrProtocol.endsWith(QStringLiteral("Übertragung abgebrochen\r\n")))
        << m_clHost.m_clStrProtocol.toStdString();
}

QStringList UploadTransferFixture::clStrAryStateNames() const
{
    QStringList clStrAryNames;
    for (const CPubFile& clFile : m_clState)
        clStrAryNames.append(clFile.cStrName());
    clStrAryNames.sort();
    return clStrAryNames;
}
