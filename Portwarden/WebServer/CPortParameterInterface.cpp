// The port request record's block, field by field.
#include "Portwarden/WebServer/CPortParameterInterface.h"

#include <QtEndian>

#include <type_traits>

// These assertions tie the offsets to the sizes the field classes write: a list takes 0x0A34 bytes
// (0x0004 to 0x0A38), a text 0x010C, and the last field ends at 0x18C4 + 4 = 6344. A change of
// either size stops the build here.
static_assert(CPortParameterInterface::eOffRoutingFilter == CPortParameterInterface::eOffRootDirectorys + CFixStringArray::s_iWireSize);
static_assert(CPortParameterInterface::eOffName == CPortParameterInterface::eOffRoutingFilter + CFixStringArray::s_iWireSize);
static_assert(CPortParameterInterface::eOffAppletRootIndex == CPortParameterInterface::eOffRoutingUrl + CFixString::s_iWireSize);
static_assert(CPortParameterInterface::eOffRequester + 4 == CPortParameterInterface::s_iRecordSize);

// Hands every field with its offset to fn, so writing and reading walk the
// same list. The object header and the padding behind the routing byte are
// no fields: they stay 0 on the wire and are ignored when read.
template <typename Record, typename Fn>
void CPortParameterInterface::vVisitFields(Record& clRecord, Fn fn)
{
    fn(eOffRootDirectorys, clRecord.m_clStrAryRootDirectorys);
    fn(eOffRoutingFilter, clRecord.m_clStrAryRoutingFilter);
    fn(eOffName, clRecord.m_clStrName);
    fn(eOffIconFolder, clRecord.m_clStrIconFolder);
    fn(eOffRoutingServer, clRecord.m_clStrRoutingServer);
    fn(eOffRoutingUrl, clRecord.m_clStrRoutingUrl);
    fn(eOffAppletRootIndex, clRecord.m_iAppletRootIndex);
    fn(eOffPortId, clRecord.m_uiPortId);
    fn(eOffFolderListing, clRecord.m_fFolderListing);
    fn(eOffListingIcons, clRecord.m_fListingIcons);
    fn(eOffIconsViaPort, clRecord.m_fIconsViaPort);
    fn(eOffBytesPerSecond, clRecord.m_dwBytesPerSecond);
    fn(eOffReserved, clRecord.m_uiReserved);
    // The one field of a single byte. The next starts at 0x18BC, so 0x18B9 to 0x18BB are the
    // padding.
    fn(eOffRouting, clRecord.m_bRouting);
    fn(eOffRoutingPort, clRecord.m_uiRoutingPort);
    fn(eOffRoutingTimeout, clRecord.m_iRoutingTimeout);
    fn(eOffRequester, clRecord.m_hwndRequester);
}

QByteArray CPortParameterInterface::baToBytes() const
{
    QByteArray baBlock(s_iRecordSize, '\0');
    char* pc = baBlock.data();
    vVisitFields(*this, [pc](int iOffset, const auto& field) {
        using T = std::decay_t<decltype(field)>;
        // The member's own type sets the width on the wire, so giving a member another integer
        // type changes the block for both sides.
        if constexpr (std::is_integral_v<T>)
            qToLittleEndian<T>(field, pc + iOffset);
        else
            field.vWrite(pc + iOffset);
    });
    return baBlock;
}

bool CPortParameterInterface::fFromBytes(const QByteArray& baBlock)
{
    // Tested before any field is touched: a refused block leaves the record as it was, and no
    // offset can reach past the end. Field values are not checked after this.
    if (baBlock.size() != s_iRecordSize)
        return false;
    const char* pc = baBlock.constData();
    // Here the record is not const, so the same visit hands out fields that can be written.
    vVisitFields(*this, [pc](int iOffset, auto& field) {
        using T = std::decay_t<decltype(field)>;
        if constexpr (std::is_integral_v<T>)
            field = qFromLittleEndian<T>(pc + iOffset);
        else
            field.vRead(pc + iOffset);
    });
    return true;
}
