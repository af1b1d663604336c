// fuzz-link: Platform Qt6::Core
// Feeds arbitrary bytes, in pieces of the sizes the first byte chooses, to the
// message channel's frame reader: every frame it hands out must encode back to
// exactly the bytes it consumed, and it must never read past what it was given.
#include "Platform/System/CChannelFrame.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pucData, std::size_t iSize)
{
    if (iSize == 0)
        return 0;
    const qsizetype iPiece = qsizetype(pucData[0] % 64) + 1;
    const QByteArray baInput(reinterpret_cast<const char*>(pucData + 1), qsizetype(iSize - 1));
    CChannelFrameReader clReader;
    QByteArray baEncoded;
    for (qsizetype i = 0; i < baInput.size(); i += iPiece) {
        clReader.vAppend(baInput.mid(i, iPiece));
        CChannelFrame clFrame;
        while (clReader.fTakeFrame(clFrame))
            baEncoded += CChannelFrame::baEncode(clFrame.eKind, clFrame.clMessage);
    }
    // The frames cover a prefix of the input; the reserved bytes of a header
    // are not kept, so compare with them cleared.
    QByteArray baPrefix = baInput.left(baEncoded.size());
    for (qsizetype iAt = 0; iAt + 36 <= baPrefix.size();) {
        const quint32 uiLength = quint32(quint8(baPrefix[iAt])) | quint32(quint8(baPrefix[iAt + 1])) << 8
            | quint32(quint8(baPrefix[iAt + 2])) << 16 | quint32(quint8(baPrefix[iAt + 3])) << 24;
        for (int i : {5, 6, 7, 32, 33, 34, 35})
            baPrefix[iAt + i] = '\0';
        iAt += 4 + qsizetype(uiLength);
    }
    if (baEncoded != baPrefix)
        std::abort();
    return 0;
}
