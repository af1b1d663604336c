// The port request record's block, field by field.
#include "Portwarden/WebServer/CPortParameterInterface.h"

#include <QtEndian>

static_assert(CPortParameterInterface::eOffRoutingFilter == CPortParameterInterface::eOffRootDirectorys + CFixStringArray::s_iWireSize);
static_assert(CPortParameterInterface::eOffName == CPortParameterInterface::eOffRoutingFilter + CFixStringArray::s_iWireSize);
static_assert(CPortParameterInterface::eOffAppletRootIndex == CPortParameterInterface::eOffRoutingUrl + CFixString::s_iWireSize);
static_assert(CPortParameterInterface::eOffRequester + 4 == CPortParameterInterface::s_iRecordSize);

QByteArray CPortParameterInterface::baToBytes() const
{
    // Zero-filled, so the object header, the padding behind the routing byte
    // and every unused text byte are 0.
    QByteArray baBlock(s_iRecordSize, '\0');
    char* pc = baBlock.data();
    m_clStrAryRootDirectorys.vWrite(pc + eOffRootDirectorys);
    m_clStrAryRoutingFilter.vWrite(pc + eOffRoutingFilter);
    m_clStrName.vWrite(pc + eOffName);
    m_clStrIconFolder.vWrite(pc + eOffIconFolder);
    m_clStrRoutingServer.vWrite(pc + eOffRoutingServer);
    m_clStrRoutingUrl.vWrite(pc + eOffRoutingUrl);
    qToLittleEndian<qint32>(m_iAppletRootIndex, pc + eOffAppletRootIndex);
    qToLittleEndian<quint32>(m_uiPortId, pc + eOffPortId);
    qToLittleEndian<qint32>(m_fFolderListing, pc + eOffFolderListing);
    qToLittleEndian<qint32>(m_fListingIcons, pc + eOffListingIcons);
    qToLittleEndian<qint32>(m_fIconsViaPort, pc + eOffIconsViaPort);
    qToLittleEndian<quint32>(m_dwBytesPerSecond, pc + eOffBytesPerSecond);
    qToLittleEndian<quint32>(m_uiReserved, pc + eOffReserved);
    pc[eOffRouting] = char(m_bRouting);
    qToLittleEndian<quint32>(m_uiRoutingPort, pc + eOffRoutingPort);
    qToLittleEndian<qint32>(m_iRoutingTimeout, pc + eOffRoutingTimeout);
    qToLittleEndian<quint32>(m_hwndRequester, pc + eOffRequester);
    return baBlock;
}

bool CPortParameterInterface::fFromBytes(const QByteArray& baBlock)
{
    if (baBlock.size() != s_iRecordSize)
        return false;
    const char* pc = baBlock.constData();
    m_clStrAryRootDirectorys.vRead(pc + eOffRootDirectorys);
    m_clStrAryRoutingFilter.vRead(pc + eOffRoutingFilter);
    m_clStrName.vRead(pc + eOffName);
    m_clStrIconFolder.vRead(pc + eOffIconFolder);
    m_clStrRoutingServer.vRead(pc + eOffRoutingServer);
    m_clStrRoutingUrl.vRead(pc + eOffRoutingUrl);
    m_iAppletRootIndex = qFromLittleEndian<qint32>(pc + eOffAppletRootIndex);
    m_uiPortId = qFromLittleEndian<quint32>(pc + eOffPortId);
    m_fFolderListing = qFromLittleEndian<qint32>(pc + eOffFolderListing);
    m_fListingIcons = qFromLittleEndian<qint32>(pc + eOffListingIcons);
    m_fIconsViaPort = qFromLittleEndian<qint32>(pc + eOffIconsViaPort);
    m_dwBytesPerSecond = qFromLittleEndian<quint32>(pc + eOffBytesPerSecond);
    m_uiReserved = qFromLittleEndian<quint32>(pc + eOffReserved);
    m_bRouting = quint8(pc[eOffRouting]);
    m_uiRoutingPort = qFromLittleEndian<quint32>(pc + eOffRoutingPort);
    m_iRoutingTimeout = qFromLittleEndian<qint32>(pc + eOffRoutingTimeout);
    m_hwndRequester = qFromLittleEndian<quint32>(pc + eOffRequester);
    return true;
}
