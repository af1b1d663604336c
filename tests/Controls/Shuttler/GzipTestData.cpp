#include "GzipTestData.h"

#include <zlib.h>

QByteArray baGzip(const QByteArray& baData)
{
    QByteArray baOut(int(compressBound(uLong(baData.size()))) + 64, '\0');
    z_stream clStream{};
    deflateInit2(&clStream, 9, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    clStream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(baData.data()));
    clStream.avail_in = uInt(baData.size());
    clStream.next_out = reinterpret_cast<Bytef*>(baOut.data());
    clStream.avail_out = uInt(baOut.size());
    deflate(&clStream, Z_FINISH);
    baOut.resize(int(clStream.total_out));
    deflateEnd(&clStream);
    return baOut;
}
